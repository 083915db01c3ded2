/*
 * Searches the variations of buildings and troops: by id, by type and level, up the chain of
 * levels, and by what an owner may unlock. The shared searches take a list and know nothing of
 * buildings or troops; the public methods near the end choose the list and handle missing owners.
 * Results are pointers into the list they were given, so they are valid only as long as that list
 * is.
 */
#include <algorithm>

#include "config/GameConfigTables.h"
#include "foundation/Rounding.h"
#include "profile/UserProfile.h"

namespace bramble {
namespace {

using Variation = GameConfig::Variation;
using VariationList = GameConfig::VariationList;

// Builds the wrappers on the first call and returns the same list afterwards. Each wrapper is
// given the address of its record, and not a copy, so the records have to stay where they are.
const VariationList& Wrapped(std::optional<VariationList>& wrappers,
                             const std::vector<EntityVariationTemplate>& records) {
    if (!wrappers) {
        wrappers.emplace();
        for (const auto& record : records) {
            // Records without an id get no wrapper, so no search over this list can return them.
            if (!record.id.empty()) wrappers->emplace_back(&record);
        }
    }
    return *wrappers;
}

// Common test for the start of a variation line: level 1, made for this owner type and visible in
// the shop. Higher levels are reached through FindNextVariation instead.
bool IsOfferedFirstLevel(const Variation& variation, const std::string& ownerType) {
    return variation.level() == 1 && variation.BelongsTo(ownerType) && variation.hideInShop() == 0;
}

}  // namespace

const VariationList& GameConfig::buildingVariationConfig() const {
    return Wrapped(tables->buildingVariations, gameConfigTo->buildingVariations);
}

const VariationList& GameConfig::troopVariationConfig() const {
    return Wrapped(tables->troopVariations, gameConfigTo->troopVariations);
}

const Variation* GameConfig::GetVariation(const VariationList& list, const std::string& id) {
    for (const Variation& variation : list) {
        if (variation.id() == id) return &variation;
    }
    return nullptr;
}

// The first match in list order wins. Hidden variations are passed over unless `canReturnHidden`
// is set, and the search then goes on to a visible one of the same type and level.
const Variation* GameConfig::FindVariationByTypeAndLevel(const VariationList& list, const std::string& type, int level,
                                                         bool canReturnHidden) {
    for (const Variation& variation : list) {
        const bool allowed = canReturnHidden || variation.hideInShop() == 0;
        if (variation.type() == type && variation.level() == level && allowed) return &variation;
    }
    return nullptr;
}

// Null in gives null out, which lets callers pass on the result of a failed lookup. A hidden next
// level counts as none.
const Variation* GameConfig::FindNextVariation(const VariationList& list, const Variation* variation) {
    if (!variation) return nullptr;
    // A plain `+ 1` on the highest int would be undefined behaviour in C++, so keep the addition
    // in the helper.
    return FindVariationByTypeAndLevel(list, variation->type(), WrappingAdd(variation->level(), 1), false);
}

const Variation* GameConfig::FindMaxVariation(const VariationList& list, const Variation* variation) {
    while (const Variation* next = FindNextVariation(list, variation)) variation = next;
    // Climbs one level at a time and stops at the first gap or hidden level: with levels 1, 2 and
    // 4, starting from 1 ends at 2. A variation without a successor is returned itself, and null
    // stays null.
    return variation;
}

// Both limits must be met: with owner level 5 and castle level 3, a variation that requires 5 and
// 4 is left out. Types come back in the order of the list.
std::vector<std::string> GameConfig::FindEligibleVariationTypes(const VariationList& list, const std::string& ownerType,
                                                                int ownerLevel, const UserProfile& profile) {
    const int castleLevel = profile.GetCommandCenterLevel();
    std::vector<std::string> types;
    for (const Variation& variation : list) {
        const bool eligible = IsOfferedFirstLevel(variation, ownerType) &&
                              variation.requiredOwnerLevel() <= ownerLevel &&
                              variation.requiredCastleLevel() <= castleLevel;
        // Several level 1 records may share a type, so a type already collected is not added
        // again.
        if (eligible && std::ranges::count(types, variation.type()) == 0) types.push_back(variation.type());
    }
    return types;
}

// Lowest refers to the required owner level, as every candidate here is itself level 1. Castle
// level plays no part, so the result may still be locked for the player. On a tie the earlier
// record stays.
const Variation* GameConfig::FindLowestLevelVariationToUnlock(const VariationList& list, const std::string& ownerType) {
    const Variation* lowest = nullptr;
    for (const Variation& variation : list) {
        if (!IsOfferedFirstLevel(variation, ownerType)) continue;
        if (!lowest || variation.requiredOwnerLevel() < lowest->requiredOwnerLevel()) lowest = &variation;
    }
    return lowest;
}

// Lookup by id also finds variations hidden in the shop, unlike the lookup by type and level.
const Variation* GameConfig::GetBuildingVariation(const std::string& id) const {
    return GetVariation(buildingVariations(), id);
}

const Variation* GameConfig::GetTroopVariationById(const std::string& id) const {
    return GetVariation(troopVariations(), id);
}

const Variation* GameConfig::FindBuildingVariationByTypeAndLevel(const std::string& type, int level) const {
    return FindVariationByTypeAndLevel(buildingVariations(), type, level, false);
}

const Variation* GameConfig::FindTroopVariationByTypeAndLevel(const std::string& type, int level) const {
    return FindVariationByTypeAndLevel(troopVariations(), type, level, false);
}

const Variation* GameConfig::FindNextBuildingVariationLevel(const Variation* variation) const {
    return FindNextVariation(buildingVariations(), variation);
}

const Variation* GameConfig::GetNextLevelTroopVariationById(const std::string& id) const {
    // An unknown id gives null, which FindNextVariation passes through.
    return FindNextVariation(troopVariations(), GetTroopVariationById(id));
}

const Variation* GameConfig::FindTopBuildingVariationLevel(const Variation* variation) const {
    return FindMaxVariation(buildingVariations(), variation);
}

const Variation* GameConfig::FindTopTroopVariationLevel(const Variation* variation) const {
    return FindMaxVariation(troopVariations(), variation);
}

// Counts hidden variations and every level, so true does not mean that the player can unlock one
// now.
bool GameConfig::BuildingTypeHasVariationAtAnyLevel(const std::string& buildingType) const {
    return std::ranges::any_of(buildingVariations(), [&](const Variation& v) { return v.BelongsTo(buildingType); });
}

std::vector<std::string> GameConfig::FindEligibleBuildingVariationTypes(const std::string& ownerType, int ownerLevel,
                                                                        const UserProfile& profile) const {
    return FindEligibleVariationTypes(buildingVariations(), ownerType, ownerLevel, profile);
}

std::vector<std::string> GameConfig::FindEligibleTroopVariationTypes(const TroopTemplate* troop,
                                                                     const UserProfile& profile) const {
    // No troop means no types, and the check must come before its type and level are read.
    if (!troop) return {};
    return FindEligibleVariationTypes(troopVariations(), troop->type, troop->level(), profile);
}

// This overload and the next differ only in the owner they take and the list they search; a null
// owner gives null.
const Variation* GameConfig::FindLowestLevelVariationToUnlock(const BuildingTemplate* building) const {
    return building ? FindLowestLevelVariationToUnlock(buildingVariations(), building->type) : nullptr;
}

const Variation* GameConfig::FindLowestLevelVariationToUnlock(const TroopTemplate* troop) const {
    return troop ? FindLowestLevelVariationToUnlock(troopVariations(), troop->type) : nullptr;
}

}  // namespace bramble
