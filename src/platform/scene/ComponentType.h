#pragma once

#include <array>
#include <functional>
#include <map>
#include <typeindex>
#include <unordered_map>

#include "platform/scene/Fields.h"

namespace bramble {

/// Originals to their copies, while a subtree is cloned.
struct CloneMap {
    std::unordered_map<const Node*, Node*> nodes;
    std::unordered_map<const Component*, Component*> components;
};
/// A number, vector or colour on a keyframe track.
using TrackValue = std::array<float, 4>;

struct ComponentField {
    std::string name;
    std::function<void(Component&, std::string_view, const FieldContext&)> parse;
    std::function<void(const Component&, Component&, const CloneMap&)> copy;
    /// Empty for fields that no track can drive.
    std::function<void(Component&, const TrackValue&)> animate;
};

/// What view assets and messages know of one component class. The tables of its registered base classes apply too.
class ComponentTypeInfo {
public:
    using HandlerFunction = std::function<bool(Component&, const MessageArgument&)>;
    using ElementReader = std::function<void(Component&, const DataElement&, const FieldContext&)>;

    static void Register(ComponentTypeInfo info);
    /// By class name or tag.
    static const ComponentTypeInfo* Find(std::string_view tag);
    /// The class that an attribute such as onClick adds to its node.
    static const ComponentTypeInfo* FindByShortcut(std::string_view attribute);
    /// The registered classes that the component is an instance of, the most derived first.
    static const std::vector<const ComponentTypeInfo*>& LineageOf(const Component& component);
    static const ComponentField* FindField(const Component& component, std::string_view field);

    // These look through the base classes too.
    const std::vector<const ComponentTypeInfo*>& Lineage() const;
    const ComponentField* FindField(std::string_view field) const;
    const ElementReader* FindElement(std::string_view tag) const;
    bool NeedsOwnNode() const;

    std::string name;
    std::type_index type = typeid(void);
    std::size_t objectSize = 0;
    std::unique_ptr<Component> (*create)() = nullptr;
    bool (*matches)(const Component&) = nullptr;
    bool ownNode = false;
    /// One of the platform's own classes, which run without a game around them.
    bool isPlatform = false;
    std::vector<std::string> tags;
    /// Attribute to field.
    std::map<std::string, std::string, std::less<>> shortcuts;
    std::vector<ComponentField> fields;
    std::multimap<std::string, HandlerFunction, std::less<>> handlers;
    std::map<std::string, ElementReader, std::less<>> elements;
    std::vector<std::function<void(Component&)>> checks;

private:
    mutable const std::vector<const ComponentTypeInfo*>* lineage = nullptr;
};

namespace detail {

consteval bool IsPlatformFile(std::string_view file) { return file.find("src/platform/") != std::string_view::npos; }

template <class V>
void Remap(V& /*value*/, const CloneMap& /*copies*/) {}
template <class V>
void Remap(Ref<V>& reference, const CloneMap& copies) {
    const auto copy = copies.components.find(dynamic_cast<const Component*>(reference.Get()));
    if (copy != copies.components.end()) PointAt(reference, *copy->second);
}
inline void Remap(Ref<Node>& reference, const CloneMap& copies) {
    const auto copy = copies.nodes.find(reference.Get());
    if (copy != copies.nodes.end()) reference = copy->second;
}
inline void Remap(MessageTarget& target, const CloneMap& copies) { Remap(target.node, copies); }
template <class V>
void Remap(std::vector<Ref<V>>& references, const CloneMap& copies) {
    for (auto& reference : references) Remap(reference, copies);
}

template <class V>
inline constexpr bool isAnimatable =
    std::is_arithmetic_v<V> || std::is_same_v<V, Vector2> || std::is_same_v<V, Vector3> || std::is_same_v<V, Color>;

template <class V>
V FromTrack(const TrackValue& value) {
    if constexpr (std::is_same_v<V, bool>)
        return value[0] >= 1;
    else if constexpr (std::is_arithmetic_v<V>)
        return static_cast<V>(value[0]);
    else if constexpr (std::is_same_v<V, Vector2>)
        return {value[0], value[1]};
    else if constexpr (std::is_same_v<V, Vector3>)
        return {value[0], value[1], value[2]};
    else
        return {value[0], value[1], value[2], value[3]};
}

}  // namespace detail

/// Filled in by `static void T::Describe(ComponentType<T>&)`. A class describes only what it adds to its bases.
template <class T>
class ComponentType {
public:
    explicit ComponentType(ComponentTypeInfo& info) : info(info) {}

    template <class V, class Owner>
    void Field(std::string name, V Owner::*member) {
        Property(
            std::move(name), [member](const T& self) { return self.*member; },
            [member](T& self, V value) { self.*member = std::move(value); });
    }

    /// A field behind a getter and a setter (member functions, or lambdas that take the component first).
    template <class Getter, class Setter>
    void Property(std::string name, Getter get, Setter set) {
        using V = std::decay_t<std::invoke_result_t<Getter, const T&>>;
        ComponentField& field = AddField<V>(std::move(name), set);
        field.copy = [get, set](const Component& from, Component& to, const CloneMap& copies) {
            V value = std::invoke(get, static_cast<const T&>(from));
            detail::Remap(value, copies);
            std::invoke(set, static_cast<T&>(to), std::move(value));
        };
    }

    /// A member that no asset sets but a clone must keep.
    template <class V, class Owner>
    void State(V Owner::*member) {
        info.fields.emplace_back().copy = [member](const Component& from, Component& to, const CloneMap&) {
            static_cast<T&>(to).*member = static_cast<const T&>(from).*member;
        };
    }

    /// An attribute that is only another way to set other fields, so clones skip it.
    template <class V, class Setter>
    void Attribute(std::string name, Setter set) {
        AddField<V>(std::move(name), set);
    }

    /// A handler may take no parameter, ignoring the argument, or one. One name may have a handler for each type.
    template <class Result, class Owner, class... Parameter>
    void Handler(std::string name, Result (Owner::*method)(Parameter...)) {
        static_assert(sizeof...(Parameter) <= 1, "a message has at most one argument");
        info.handlers.emplace(std::move(name), [method](Component& self, const MessageArgument& argument) {
            return Deliver<Parameter...>(static_cast<T&>(self), method, argument);
        });
    }

    /// Child elements of that tag are data for `read(component, element, context)`, not nodes.
    template <class Reader>
    void Element(std::string tag, Reader read) {
        info.elements[std::move(tag)] = [read](Component& self, const DataElement& data, const FieldContext& context) {
            std::invoke(read, static_cast<T&>(self), data, context);
        };
    }

    /// Run by the test of all view assets: `check(component)` throws FieldError or reports a missing asset.
    template <class Checker>
    void Check(Checker check) {
        info.checks.push_back([check](Component& self) { std::invoke(check, static_cast<T&>(self)); });
    }

    /// A shorter element name for view assets.
    void Tag(std::string tag) { info.tags.push_back(std::move(tag)); }
    /// The element always makes a child node, as widgets and sprites do.
    void OwnNode() { info.ownNode = true; }
    /// `attribute` on any node adds this component to it and sets `field`.
    void Shortcut(std::string attribute, std::string field) { info.shortcuts[std::move(attribute)] = std::move(field); }

private:
    template <class V, class Setter>
    ComponentField& AddField(std::string name, Setter set) {
        ComponentField& field = info.fields.emplace_back();
        field.name = std::move(name);
        field.parse = [set](Component& self, std::string_view text, const FieldContext& context) {
            V value{};
            ParseField(text, context, value);
            std::invoke(set, static_cast<T&>(self), std::move(value));
        };
        if constexpr (detail::isAnimatable<V>) {
            field.animate = [set](Component& self, const TrackValue& value) {
                std::invoke(set, static_cast<T&>(self), detail::FromTrack<V>(value));
            };
        }
        return field;
    }

    template <class... Parameter, class Method>
    static bool Deliver(T& self, Method method, [[maybe_unused]] const MessageArgument& argument) {
        if constexpr (sizeof...(Parameter) == 0) {
            (self.*method)();
            return true;
        } else {
            return DeliverArgument<Parameter...>(self, method, argument);
        }
    }

    template <class Parameter, class Method>
    static bool DeliverArgument(T& self, Method method, const MessageArgument& argument) {
        using Value = std::remove_cvref_t<Parameter>;
        constexpr bool isReference = std::is_reference_v<Parameter>;
        if constexpr (isReference) {
            if (const auto pointer = argument.As<std::remove_reference_t<Parameter>*>(); pointer && *pointer) {
                (self.*method)(**pointer);
                return true;
            }
        }
        if constexpr (!isReference || (std::is_copy_constructible_v<Value> && !std::is_polymorphic_v<Value>)) {
            if (auto value = argument.As<Value>()) {
                (self.*method)(*value);
                return true;
            }
        }
        return false;
    }

    ComponentTypeInfo& info;
};

template <class T>
bool RegisterComponent(std::string name, bool isPlatform) {
    ComponentTypeInfo info;
    info.isPlatform = isPlatform;
    info.name = std::move(name);
    info.type = typeid(T);
    info.objectSize = sizeof(T);
    info.matches = [](const Component& component) { return dynamic_cast<const T*>(&component) != nullptr; };
    if constexpr (std::is_default_constructible_v<T>) {
        info.create = []() -> std::unique_ptr<Component> { return std::make_unique<T>(); };
    }
    ComponentType<T> type(info);
    if constexpr (requires { T::Describe(type); }) T::Describe(type);
    ComponentTypeInfo::Register(std::move(info));
    return true;
}

}  // namespace bramble

/// Makes a component class, abstract or not, known to view assets and messages. Write it once, in its source file.
#define BRAMBLE_COMPONENT(Class)                           \
    [[maybe_unused]] static const bool registered##Class = \
        ::bramble::RegisterComponent<Class>(#Class, ::bramble::detail::IsPlatformFile(__FILE__))
