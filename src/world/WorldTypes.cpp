/*
 * Turns owner and entity enumerators into their own spelling as text. The returned views point at
 * string literals, so callers may keep them for as long as they like and nothing is allocated.
 */
#include "world/WorldTypes.h"

#include <array>

namespace bramble {

// Every value other than Owner_Defence reads as Owner_Offence, so a third owner would need a
// branch of its own here.
std::string_view NameOf(OwnerType owner) { return owner == Owner_Defence ? "Owner_Defence" : "Owner_Offence"; }

std::string_view NameOf(EntityType type) {
    // Indexed by the enumerator's value, so the order must match EntityType exactly:
    // EntityType_Wall is 4 and finds the fifth entry. A type inserted in the enum has to be
    // inserted here at the same place.
    static constexpr std::array<std::string_view, 17> names = {"EntityType_ResourceBuilding",
                                                               "EntityType_DefensiveBuilding",
                                                               "EntityType_OtherBuilding",
                                                               "EntityType_AnyNonWallBuilding",
                                                               "EntityType_Wall",
                                                               "EntityType_AnyBuilding",
                                                               "EntityType_BuildingIgnoredByAttackers",
                                                               "EntityType_Decoration",
                                                               "EntityType_Trap",
                                                               "EntityType_FakeDecoration",
                                                               "EntityType_Obstacle",
                                                               "EntityType_Unit",
                                                               "EntityType_Projectile",
                                                               "EntityType_Spell",
                                                               "EntityType_Villager",
                                                               "EntityType_None",
                                                               "EntityType_TroopGenerator"};
    const auto index = static_cast<std::size_t>(type);
    // A value cast from outside the enum gives "?" instead of reading past the table; a negative
    // one becomes a huge index and ends up here too.
    return index < names.size() ? names[index] : "?";
}

}  // namespace bramble
