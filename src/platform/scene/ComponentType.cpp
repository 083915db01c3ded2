/*
 * Holds the table of registered component classes and answers lookups by tag, attribute, field or
 * element. Register fills it during static initialisation. Lookups that cover base classes go
 * through a lineage, worked out once for each concrete class by testing an instance against every
 * registered type, then kept.
 */
#include "platform/scene/ComponentType.h"

#include <algorithm>
#include <deque>

namespace bramble {
namespace {

// Filled before main and the same for every application, so it is not application state.
struct Registry {
    // A deque does not move its elements when it grows at the end, so the pointers to them in the
    // maps and lineages stay valid.
    std::deque<ComponentTypeInfo> types;
    std::map<std::string, const ComponentTypeInfo*, std::less<>> byTag;
    std::map<std::string, const ComponentTypeInfo*, std::less<>> byShortcut;
    std::unordered_map<std::type_index, std::vector<const ComponentTypeInfo*>> lineages;
};

Registry& TheRegistry() {
    // Built on first use, so registrations from other source files work in whatever order their
    // statics are initialised.
    static Registry registry;
    return registry;
}

template <class Map>
const ComponentTypeInfo* Lookup(const Map& map, std::string_view key) {
    const auto found = map.find(key);
    return found == map.end() ? nullptr : found->second;
}

const ComponentField* FindIn(const std::vector<const ComponentTypeInfo*>& lineage, std::string_view name) {
    for (const ComponentTypeInfo* type : lineage) {
        for (const ComponentField& field : type->fields) {
            // The lineage starts with the most derived class, so its field hides one of the same
            // name in a base.
            if (field.name == name) return &field;
        }
    }
    return nullptr;
}

}  // namespace

void ComponentTypeInfo::Register(ComponentTypeInfo info) {
    Registry& registry = TheRegistry();
    const ComponentTypeInfo& type = registry.types.emplace_back(std::move(info));
    // Names and tags share one map, and a later registration under the same key replaces the
    // earlier one.
    registry.byTag[type.name] = &type;
    for (const std::string& tag : type.tags) registry.byTag[tag] = &type;
    for (const auto& shortcut : type.shortcuts) registry.byShortcut[shortcut.first] = &type;
}

const ComponentTypeInfo* ComponentTypeInfo::Find(std::string_view tag) { return Lookup(TheRegistry().byTag, tag); }

const ComponentTypeInfo* ComponentTypeInfo::FindByShortcut(std::string_view attribute) {
    return Lookup(TheRegistry().byShortcut, attribute);
}

const std::vector<const ComponentTypeInfo*>& ComponentTypeInfo::LineageOf(const Component& component) {
    Registry& registry = TheRegistry();
    const std::type_index exact = typeid(component);
    // A lineage is kept from its first request, so a class registered after that would be missing
    // from it. References to map values survive rehashing, so callers may hold on to them.
    const auto [entry, isNew] = registry.lineages.try_emplace(exact);
    auto& lineage = entry->second;
    if (!isNew) return lineage;

    for (const ComponentTypeInfo& type : registry.types) {
        if (type.matches(component)) lineage.push_back(&type);
    }
    // A derived class is never smaller than its base.
    std::stable_sort(lineage.begin(), lineage.end(), [exact](const auto* a, const auto* b) {
        // A derived class that adds no members can be as large as its base, so size alone would
        // not put it first; the exact type therefore goes ahead of everything else.
        return std::pair(a->type == exact, a->objectSize) > std::pair(b->type == exact, b->objectSize);
    });
    return lineage;
}

const ComponentField* ComponentTypeInfo::FindField(const Component& component, std::string_view field) {
    return FindIn(LineageOf(component), field);
}

const std::vector<const ComponentTypeInfo*>& ComponentTypeInfo::Lineage() const {
    if (!create) throw FieldError(name + " is abstract");
    // Makes a temporary instance just to learn its dynamic type. It is gone after this statement,
    // while the lineage stays in the registry.
    if (!lineage) lineage = &LineageOf(*create());
    return *lineage;
}

const ComponentField* ComponentTypeInfo::FindField(std::string_view field) const { return FindIn(Lineage(), field); }

const ComponentTypeInfo::ElementReader* ComponentTypeInfo::FindElement(std::string_view tag) const {
    for (const ComponentTypeInfo* each : Lineage()) {
        if (const auto found = each->elements.find(tag); found != each->elements.end()) return &found->second;
    }
    return nullptr;
}

bool ComponentTypeInfo::NeedsOwnNode() const {
    // One class in the lineage that asks for it is enough; a derived class cannot take it back.
    return std::any_of(Lineage().begin(), Lineage().end(), [](const auto* each) { return each->ownNode; });
}

}  // namespace bramble
