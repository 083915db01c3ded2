/*
 * Works out what a clan can buy from its war chest and whether a weapon may go on a node, then
 * sends the placement and pays for it. FindObjection joins the three placement rules into one
 * answer. Place does not repeat those checks and needs a current war, so ask first; the chest is
 * charged only once the server confirms.
 */
#include "wars/chest/WarWeaponRules.h"

#include "app/GameManager.h"
#include "config/GameConfig.h"
#include "economy/Cost.h"
#include "economy/ResourceTypes.h"
#include "economy/ResourceTypesUtil.h"
#include "net/RpcCommand.h"
#include "profile/UserProfile.h"
#include "proto/content/Wars.pb.h"
#include "proto/messages/BaseResp.pb.h"
#include "proto/messages/Wars.pb.h"
#include "proto/state/ClanWars.pb.h"
#include "telemetry/Analytics.h"
#include "telemetry/AnalyticsParams.h"
#include "wars/ClanWar.h"
#include "wars/TerritoryWarHelper.h"
#include "wars/WarCommands.h"
#include "wars/chest/WarchestHelper.h"
#include "wars/territory/TerritoryNode.h"

namespace bramble {
namespace {

const ClanWarRivalTO* OurRecord() {
    return TerritoryWarHelper::GetClanFromWarAndClanId(TerritoryWarHelper::PlayersWar(),
                                                       GameManager::profile()->GetClanId());
}

AnalyticsParams ParamsOf(const WarWeaponTemplate& weapon, const std::string& nodeId) {
    AnalyticsParams parameters = TerritoryWarHelper::GetAnalyticParams({.energy = true,
                                                                        .nodeId = nodeId,
                                                                        .nodeContested = true,
                                                                        .warStartTime = true,
                                                                        .clanNames = true,
                                                                        .clanScores = true});
    parameters["purchase_category"] = weapon.weaponType;
    return parameters;
}

void PayForPlacement(const BaseResp& response, const Cost& price) {
    const auto& placement = response.respPlaceWarWeapon;
    // The call can succeed while the placement itself is refused, so the result is tested before
    // the chest is touched.
    if (placement && placement->placementResult == WarWeaponPlaceResult::success)
        WarchestHelper::SpendFromMyWarchest(price);
}

}  // namespace

WarWeaponRules::Stock WarWeaponRules::CountAffordable(ResourceTypes resource, std::int64_t amount, bool warActive) {
    std::vector<const WarWeaponTemplate*> weapons;
    for (const WarWeaponTemplate& weapon : GameManager::gameConfig()->warWeapons()) {
        if (weapon.countedOnWcUi && ResourceTypesUtil::ResourceFromString(weapon.purchaseResource) == resource)
            weapons.push_back(&weapon);
    }
    Stock stock{.counted = static_cast<int>(weapons.size())};
    if (weapons.empty()) return stock;

    // A resource buys one type of weapon, so the first speaks for all.
    const int used =
        warActive ? TerritoryWarHelper::GetNumTimesWeaponTypeUsedByClan(OurRecord(), weapons.front()->weaponType) : 0;
    // Going from cheap to dear buys the largest number of weapons for the amount, and puts the
    // cheapest at the front.
    std::ranges::stable_sort(weapons, {}, &WarWeaponTemplate::purchasePrice);
    stock.cheapest = weapons.front();
    for (const WarWeaponTemplate* weapon : weapons) {
        // The usage test comes first so that a spent tier takes nothing from the amount. With
        // amount 100, one use so far, and prices 30, 50 and 60 for usageNumber 0, 1 and 2, the
        // first is skipped, the second leaves 50 and the third fails, so afford is 1. Once the
        // amount drops below zero it stays there, as later weapons cost no less.
        if (weapon->usageNumber >= used && (amount -= weapon->purchasePrice) >= 0) ++stock.afford;
    }
    return stock;
}

Cost WarWeaponRules::PriceOf(const WarWeaponTemplate& weapon) {
    return {static_cast<int>(weapon.purchasePrice), ResourceTypesUtil::ResourceFromString(weapon.purchaseResource)};
}

// A null weapon, or no record of our clan in the war, counts as exceeded. A usageNumber of 0
// permits the first use, and after one use the weapon is blocked.
bool WarWeaponRules::HasExceededMaxUsagesOfWeapon(const WarWeaponTemplate* weapon) {
    return !weapon || !OurRecord() ||
           TerritoryWarHelper::GetNumTimesWeaponTypeUsedByClan(OurRecord(), weapon->weaponType) > weapon->usageNumber;
}

// An exclusive weapon is blocked by one of its type from any clan, other weapons just by our own
// clan's. Placed weapons whose template is not found are ignored.
bool WarWeaponRules::WeaponTypeExistsOnNode(const WarWeaponTemplate& weapon, const TerritoryNode& node) {
    return std::ranges::any_of(
        TerritoryWarHelper::GetAllWeaponsOnNode(&node, TerritoryWarHelper::PlayersWar()),
        [&](const ActiveWarWeaponTO& placed) {
            const WarWeaponTemplate* other = TerritoryWarHelper::FindWarWeaponById(placed.weaponId);
            return other && other->weaponType == weapon.weaponType &&
                   (weapon.exclusivePerNode || placed.ownerClanId == GameManager::profile()->GetClanId());
        });
}

bool WarWeaponRules::NodeNotReachable(const WarWeaponTemplate& weapon, TerritoryNode& node) {
    return weapon.onlyAdjacentTerritories && GameManager::profile()->GetClan() &&
           !node.CanClanAttack(GameManager::profile()->GetClanId());
}

const char* WarWeaponRules::FindObjection(const WarWeaponTemplate& weapon, TerritoryNode& node) {
    // The order decides which text the player sees when several rules forbid the weapon. The usage
    // test leads, and it also catches a missing clan record.
    if (HasExceededMaxUsagesOfWeapon(&weapon)) return "TW_WeaponExceededMaxUses";
    if (WeaponTypeExistsOnNode(weapon, node)) return "TW_WeaponAlreadyOnNode";
    return NodeNotReachable(weapon, node) ? "TW_WeaponOutOfReach" : nullptr;
}

void WarWeaponRules::TrackPlacement(const WarWeaponTemplate& weapon, const TerritoryNode& node) {
    const std::string& nodeId = node.Template.id;
    AnalyticsParams parameters = ParamsOf(weapon, nodeId);
    parameters["cost"] = weapon.purchasePrice;
    parameters["currency"] = weapon.purchaseResource;
    Analytics::TrackEvent("Clan.ItemUsed", std::move(parameters));
    // Reads the war as it stands now, so the old weapon must still be recorded when this runs for
    // its node to be reported.
    if (const auto replaced = TerritoryWarHelper::GetNodeWherePlayerClanHasPlacedWeaponOfType(weapon.weaponType))
        Analytics::TrackEvent("Clan.ItemCancelled", ParamsOf(weapon, *replaced));
}

void WarWeaponRules::Place(const WarWeaponTemplate& weapon, const TerritoryNode& node,
                           RpcCommand::onSuccessDelegate onAnswer, RpcCommand::onErrorDelegate onError) {
    // The price is copied into the callback, so paying does not depend on the weapon still
    // existing when the answer comes.
    const auto pay = [price = PriceOf(weapon)](const BaseResp& response) { PayForPlacement(response, price); };
    std::make_shared<PlaceWarWeaponCommand>(weapon.id, node.Template.id, TerritoryWarHelper::PlayersWar()->id)
        ->Send(RpcCommand::Combine(std::move(onAnswer), pay), std::move(onError));
}

}  // namespace bramble
