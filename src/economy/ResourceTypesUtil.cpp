/*
 * Describes the kinds of resource through one table that ties each to its wire value, names, icon,
 * colour and explanation, and picks the localised texts for them. Lookups by type go through Find,
 * which gives null for a value without a row, or through Get, which throws; the choice decides how
 * a method treats ResourceTypes_Count. Names are turned back into types by TryParse, and
 * ResourceFromString adds a default to it.
 */
#include "economy/ResourceTypesUtil.h"

#include "config/Lang.h"
#include "foundation/Color.h"
#include "foundation/Containers.h"
#include "foundation/Logger.h"
#include "foundation/StringUtils.h"
#include "proto/state/Resources.pb.h"

namespace bramble {
namespace {

struct Kind {
    ResourceTypes type;
    ResourceTypeTO wireType;
    std::string_view name;
    std::string_view lowerCaseName;
    std::string_view icon;
    Color color;
    std::string_view explanationKey;
};

// A new kind needs a row here, or Get throws for it and TryParse does not know its name. Rows are
// found by searching, not by index, and an empty last field means that there is no explanation.
constexpr Kind kKinds[] = {
    {ResourceTypes::Solid, ResourceTypeTO::Solid, "Solid", "solid", "IconJade", Color::Green(),
     "UnlockSolidExplanation"},
    {ResourceTypes::Liquid, ResourceTypeTO::Liquid, "Liquid", "liquid", "Icon_Essence", Color::Blue(),
     "UnlockLiquidExplanation"},
    {ResourceTypes::Premium, ResourceTypeTO::Premium, "Premium", "premium", "IconDiamonds", Color::Red(),
     "UnlockDiamondsExplanation"},
    {ResourceTypes::Gas, ResourceTypeTO::Gas, "Gas", "gas", "IconOnyx", {0.3f, 0.3f, 0.3f}, ""},
    {ResourceTypes::Gold, ResourceTypeTO::Gold, "Gold", "gold", "IconGold", {1.0f, 0.8f, 0.0f}, ""},
};

const Kind* Find(ResourceTypes type) {
    return FindIf(kKinds, [&](const Kind& kind) { return kind.type == type; });
}

const Kind& Get(ResourceTypes type) {
    if (const Kind* kind = Find(type)) return *kind;
    // GetName is built on Find rather than Get, so composing this message cannot throw the same
    // error again and recurse.
    throw std::invalid_argument("Not a kind of resource: " + ResourceTypesUtil::GetName(type));
}

}  // namespace

std::optional<ResourceTypes> ResourceTypesUtil::TryParse(std::string_view name) {
    const Kind* found = FindIf(kKinds, [&](const Kind& kind) { return EqualsIgnoreCase(kind.name, name); });
    return found ? std::optional(found->type) : std::nullopt;
}

ResourceTypes ResourceTypesUtil::ResourceFromString(std::string_view name) {
    if (const auto type = TryParse(name)) return *type;
    Logger::Warn("Could not resolve resource name: " + StringUtils::ToLower(name));
    return ResourceTypes::Solid;
}

// Gives a text for values without a row too: a stray 9 becomes "9", which keeps it usable in error
// messages.
std::string ResourceTypesUtil::GetName(ResourceTypes type) {
    if (const Kind* kind = Find(type)) return std::string(kind->name);
    return type == ResourceTypes::ResourceTypes_Count ? "ResourceTypes_Count" : std::to_string(static_cast<int>(type));
}

std::string ResourceTypesUtil::GetLowerCaseName(ResourceTypes type) { return std::string(Get(type).lowerCaseName); }

ResourceTypeTO ResourceTypesUtil::ToTransferObject(ResourceTypes type) { return Get(type).wireType; }

ResourceTypes ResourceTypesUtil::FromTransferObject(ResourceTypeTO type) {
    if (const Kind* found = FindIf(kKinds, [&](const Kind& kind) { return kind.wireType == type; })) return found->type;
    throw std::invalid_argument("Not a kind of resource on the wire: " + EnumText(type));
}

std::string ResourceTypesUtil::GetLocalizedResourceName(ResourceTypes type) {
    // The key is built from the game's own number, not the wire's: Premium is 2 here and gives
    // "Text_resource_2". Reordering the enumeration would therefore mix up the texts.
    return Lang::GetString("Text_resource_" + std::to_string(static_cast<int>(type)));
}

std::string ResourceTypesUtil::GetLocalizedResourceAmount(ResourceTypes type, int amount) {
    return StringUtils::AddCommasToNumber(amount) + " " + GetLocalizedResourceName(type);
}

std::string ResourceTypesUtil::GetLocalizedResourceNameInDifferentContext(ResourceTypes type) {
    if (type == ResourceTypes::Solid) return Lang::GetString("coinsupgradecontextRU");
    if (type == ResourceTypes::Liquid) return Lang::GetString("essenceupgradecontextRU");
    return GetLocalizedResourceName(type);
}

// Only Premium has forms that depend on the amount: 1 takes the first key, 3 the "2-4" one, and 5
// or more the last.
std::string ResourceTypesUtil::GetLocalizedResourceNameInDifferentContextForAmount(ResourceTypes type, int amount) {
    if (type != ResourceTypes::Premium) return GetLocalizedResourceName(type);
    if (amount == 1) return Lang::GetString("diamondPurchase1");
    return Lang::GetString(amount > 4 ? "diamondPurchase5" : "diamondPurchase2-4");
}

std::string ResourceTypesUtil::GetIconName(ResourceTypes type) {
    if (const Kind* kind = Find(type)) return std::string(kind->icon);
    Logger::Error(ErrorCode::ASSET_ERROR,
                  fmt::format("Resource type '{}' did not have an icon configured.", GetName(type)));
    // This recurses only once, since Liquid has a row in the table.
    return GetIconName(ResourceTypes::Liquid);
}

// There is no fallback colour: a value without a row throws, unlike in GetIconName.
Color ResourceTypesUtil::GetColor(ResourceTypes type) { return Get(type).color; }

bool ResourceTypesUtil::HasExplanationText(ResourceTypes type) {
    const Kind* kind = Find(type);
    return kind && !kind->explanationKey.empty();
}

std::string ResourceTypesUtil::GetExplanationText(ResourceTypes type) {
    // The check comes first so that a value without a row gives an empty text instead of making
    // Get throw.
    return HasExplanationText(type) ? Lang::GetString(std::string(Get(type).explanationKey)) : std::string();
}

std::vector<ResourceTypes> ResourceTypesUtil::CreateResourceTypesList() {
    std::vector<ResourceTypes> types;
    for (const Kind& kind : kKinds) types.push_back(kind.type);
    // The closing marker has no row in the table, so passing it on to GetColor or ToTransferObject
    // throws.
    types.push_back(ResourceTypes::ResourceTypes_Count);
    return types;
}

}  // namespace bramble
