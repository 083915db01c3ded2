/*
 * Answers questions about war weapons by joining two sources: the placed weapons in a war, which
 * carry ids for weapon, node and owner, and the templates in the game config, which hold type,
 * usage number and visibility. To find what a clan can buy next, the usage number of its last
 * placed weapon of a type is raised by one and looked up among the templates. The node queries
 * start from a copy of the war's weapons and filter it, so the war stays unchanged.
 */
#include <algorithm>

#include "app/GameManager.h"
#include "clans/Clan.h"
#include "config/GameConfig.h"
#include "config/Lang.h"
#include "foundation/Containers.h"
#include "profile/UserProfile.h"
#include "wars/TerritoryWarHelper.h"
#include "wars/territory/TerritoryNode.h"

namespace bramble {
namespace {

using Weapon = TerritoryWarHelper::Weapon;

// Null stands for an unknown weapon id as well as for another type, so callers need a single test.
Weapon TemplateIfOfType(const ActiveWarWeaponTO& placed, const std::string& weaponType) {
    const Weapon weapon = TerritoryWarHelper::FindWarWeaponById(placed.weaponId);
    return weapon && weapon->weaponType == weaponType ? weapon : nullptr;
}

}  // namespace

Weapon TerritoryWarHelper::FindWarWeaponById(const std::string& weaponId) {
    return FindIf(GameManager::gameConfig()->warWeapons(),
                  [&weaponId](const WarWeaponTemplate& weapon) { return weapon.id == weaponId; });
}

Weapon TerritoryWarHelper::FindWarWeaponWithTypeAndUsage(const std::string& weaponType, int usage) {
    Weapon found = nullptr;
    for (const WarWeaponTemplate& weapon : GameManager::gameConfig()->warWeapons()) {
        // The first template of the type is held as a fallback, and an exact match replaces it.
        // With usage numbers 0, 1 and 2 in that order, asking for 1 gives the second, while asking
        // for 3 leaves the first.
        if (weapon.weaponType == weaponType && (!found || weapon.usageNumber == usage)) found = &weapon;
    }
    return found;
}

// The weapon placed last decides, not the highest.
int TerritoryWarHelper::GetNumTimesWeaponTypeUsedByClan(const ClanWarRivalTO* clan, const std::string& weaponType) {
    if (!clan) return 0;
    int uses = 0;
    for (const ActiveWarWeaponTO& placed : clan->placedWeapons) {
        // This is not a count of the placed weapons. Usage numbers start at zero, so a last weapon
        // with number 1 means two uses; numbers 2 and then 0 give one.
        if (const Weapon weapon = TemplateIfOfType(placed, weaponType)) uses = weapon->usageNumber + 1;
    }
    return uses;
}

Weapon TerritoryWarHelper::GetWeaponAvailableToAlliance(const ClanWarRivalTO* clan, const std::string& weaponType) {
    // Once the highest usage number has been placed, the lookup finds no match and falls back to
    // the first template of the type.
    return clan ? FindWarWeaponWithTypeAndUsage(weaponType, GetNumTimesWeaponTypeUsedByClan(clan, weaponType))
                : nullptr;
}

// The last record with the id, where a clan is listed more than once.
const ClanWarRivalTO* TerritoryWarHelper::GetClanFromWarAndClanId(const ClanWar* war, const std::string& clanId) {
    if (!war) return nullptr;
    const auto& rivals = war->Rivals();
    const auto last = std::ranges::find(rivals.rbegin(), rivals.rend(), clanId, &ClanWarRivalTO::clanId);
    // Points into the war's own list, so do not hold it across a call that sorts the rivals.
    return last == rivals.rend() ? nullptr : &*last;
}

std::string TerritoryWarHelper::GetLocalisedWeaponName(Weapon weapon) {
    return weapon ? Lang::GetString(weapon->nameKey) : "";
}

std::string TerritoryWarHelper::GetUiSpriteForWeapon(Weapon weapon) {
    return weapon ? std::string(weapon->uiSprite) : "";
}

std::vector<ActiveWarWeaponTO> TerritoryWarHelper::GetAllWeaponsOnNode(const TerritoryNode* node, const ClanWar* war) {
    if (!node || !war) return {};
    auto weapons = war->GetAllWeapons();
    std::erase_if(weapons, [node](const ActiveWarWeaponTO& placed) { return placed.nodeId != node->Template.id; });
    return weapons;
}

std::vector<ActiveWarWeaponTO> TerritoryWarHelper::GetWeaponsOnNodeVisibleToClan(const ClanWar* war,
                                                                                 const TerritoryNode* node,
                                                                                 const Clan* clan) {
    auto weapons = GetAllWeaponsOnNode(node, war);
    std::erase_if(weapons, [clan](const ActiveWarWeaponTO& placed) {
        const Weapon weapon = FindWarWeaponById(placed.weaponId);
        // A weapon without a template is left out, as nothing tells whether it is hidden. A hidden
        // one stays for the clan that owns it.
        return !weapon || (weapon->hiddenToOthers && placed.ownerClanId != (clan ? clan->GetId() : ""));
    });
    return weapons;
}

std::optional<std::string> TerritoryWarHelper::GetNodeWherePlayerClanHasPlacedWeaponOfType(
    const std::string& weaponType) {
    const ClanWar* war = PlayersWar();
    if (!war) return std::nullopt;
    // The profile needs no check here, because PlayersWar gives a war just when there is one.
    const std::string ours = GameManager::profile()->GetClanId();
    for (const ClanWarRivalTO& rival : war->Rivals()) {
        if (rival.clanId != ours) continue;
        for (const ActiveWarWeaponTO& placed : rival.placedWeapons) {
            // The type is tested first, so the node is looked up for matching weapons alone. A
            // node that is not on the map is passed over like an owned one, and the search goes on
            // to the next weapon.
            const TerritoryNode* node = TemplateIfOfType(placed, weaponType) ? FindNode(placed.nodeId) : nullptr;
            if (node && !node->HasOwner()) return placed.nodeId;
        }
    }
    return std::nullopt;
}

}  // namespace bramble
