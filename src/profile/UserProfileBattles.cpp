/*
 * Applies finished battles to the player's profile. An attack runs through
 * ProcessBattleOutcomeAsAttacker, which pays out loot first, then takes away the spent troops and
 * camps, and then settles honour, XP, the stolen prize, hero damage and the league streak. A
 * defence comes in through synchronizeDefendedBattles, which rebuilds the stored list of battles
 * and passes newly ruined buildings to the map. Both paths change the profile in place, so handing
 * the same attack outcome in twice would count it twice.
 */
#include <algorithm>

#include "app/AppPresenter.h"
#include "army/perks/UserSkillPoints.h"
#include "battle/BattleOutcome.h"
#include "clans/Clan.h"
#include "config/GameConfigHelper.h"
#include "config/Lang.h"
#include "contests/leagues/LeagueHelper.h"
#include "economy/ResourceTypesUtil.h"
#include "economy/progress/UserXPLevel.h"
#include "economy/progress/XPGainConversions.h"
#include "economy/shop/CollectableRewardPicker.h"
#include "economy/shop/UserCollectables.h"
#include "foundation/Containers.h"
#include "foundation/Presenter.h"
#include "profile/UserProfile.h"
#include "proto/state/BattleResults.pb.h"
#include "telemetry/Analytics.h"
#include "world/TileMap.h"

namespace bramble {
namespace {

// The bound is inclusive and here only picks the analytics event: 50 percent reports WonBattle, 49
// reports LostBattle.
constexpr int kWinningPercentage = 50;

}  // namespace

void UserProfile::ProcessBattleOutcomeAsAttacker(BattleOutcome& outcome) {
    CollectLoot(outcome);
    for (const auto& [id, count] : outcome.troopsSpent) {
        // Heroes are not used up like troops; what the battle did to them arrives separately
        // through ApplyHeroDamage.
        if (config().IsHeroTemplate(id)) continue;
        if (const TroopTemplate* troop = config().getTroopTemplate(id)) RemoveTroop(troop->type, count, false);
    }
    // The map key is not needed, because SpendBonusCamp reads the building id from the camp record
    // itself.
    for (const auto& [buildingId, camp] : outcome.spentBonusCamps) SpendBonusCamp(camp);

    honour += outcome.attackTrophiesEarned;
    // The clan is called between the addition and the clamp, so it gets the full trophy change and
    // sees honour before it is raised to zero. With honour 10 and a change of -25, honour is -15
    // during this call and 0 after the next line.
    if (clan) clan->AddPointsFromOwnBattle(outcome.attackTrophiesEarned, outcome.attackWarPointsEarned, *this);
    honour = std::max(honour, 0);

    if (outcome.spentDonatedAttackingTroops) SpendDonatedTroops();
    if (const int xp = XPGainConversions::GetXPGainForBattleOutcome(outcome); xp != 0) level->AddXP(xp);
    CollectStolenCollectable(outcome);
    Analytics::TrackEvent(outcome.percentageComplete >= kWinningPercentage ? "WonBattle" : "LostBattle");
    // League enrolment depends on stars, not on the percentage used for the analytics event above.
    if (outcome.stars >= 1) LeagueHelper::EnrollIfRequired();
    ApplyHeroDamage(outcome.heroDamageAttack);

    if (IsInActiveLeagueThatContributesToStreak()) {
        // The streak cannot drop below zero, and the best value is taken after the update. With
        // both at 4, a change of -6 leaves the streak at 0 and the best at 4.
        LeagueStreak = std::max(LeagueStreak + outcome.attackWarPointsEarned, 0);
        BestLeagueStreak = std::max(BestLeagueStreak, LeagueStreak);
    }
    if (config().FeatureEnabled(FeatureFlags::EarningSkillXP)) SkillPoints().ProcessBattleOutcomeAsAttacker(outcome);
}

void UserProfile::CollectLoot(const BattleOutcome& outcome) {
    using enum ResourceTypes;
    // The event for each kind is sent even when nothing was stolen. Its balances are read after
    // that kind was added but before the later ones, so the Solid event still shows Gas without
    // this battle's gas.
    for (const ResourceTypes kind : {Solid, Liquid, Premium, Gas, Gold}) {
        const int stolen = outcome.GetTotalResourceStolen(kind);
        AddResource(kind, stolen);
        Analytics::TrackEvent("ResourceCollect", {{"currency", ResourceTypesUtil::GetSoundName(kind)},
                                                  {"amount", static_cast<float>(stolen)},
                                                  {"currency_given_category", "StealResource"},
                                                  {"ige_essence_balance", GetResource(Liquid)},
                                                  {"ige_jade_balance", GetResource(Solid)},
                                                  {"ige_gas_balance", GetResource(Gas)},
                                                  {"ige_gold_balance", GetResource(Gold)}});
    }
}

void UserProfile::CollectStolenCollectable(const BattleOutcome& outcome) {
    const Collectable* prize = outcome.stolenCollectable ? outcome.stolenCollectable->collectable : nullptr;
    // Stops when nothing was stolen or the prize is already owned, so a duplicate triggers neither
    // the toast nor the completion event.
    if (!prize || collectables->OwnsCollectable(*prize)) return;
    collectables->AddCollectable(*prize);

    const CollectableGroup* group = config().GetCollectableGroupById(prize->group);
    // This check has to follow AddCollectable, so that it sees the profile with the new prize in
    // it.
    if (!group || !GameConfigHelper::CanClaimRewardByProfile(*group, *this)) return;
    Presenter<AppPresenter>().ShowToast(
        Lang::GetString("claim_collection_reward", {{"name", GameConfigHelper::GetLocalName(*group)}}));
    Analytics::TrackEvent("Collection.Complete", {{"item_id", std::string(group->id)}});
}

void UserProfile::synchronizeDefendedBattles(const std::vector<BattleResultTO>& battleResults) {
    defendedBattles.clear();
    // Set even for an empty list, which keeps "no defences" distinct from "not synchronized yet".
    hasDefendedBattles = true;
    std::vector<int> ruins;
    for (const BattleResultTO& result : battleResults) {
        defendedBattles.emplace_back(std::make_shared<BattleOutcome>())->PopulateFromTransferObject(result);
        // Battles up to and including lastAuditEndTime still go into the list, but their destroyed
        // buildings are not applied to the map again.
        if (result.attackTime <= lastAuditEndTime) continue;
        for (const int buildingId : result.buildingsDestroyed) {
            // A building destroyed in several battles is listed once.
            if (!Contains(ruins, buildingId)) ruins.push_back(buildingId);
        }
    }
    if (!ruins.empty()) Map().SetBuildingsToOneHealth(ruins);
}

void UserProfile::SpendBonusCamp(const SpentCampTO& camp) { Map().SpendCampTroops(camp.buildingId); }

void UserProfile::SpendBonusCamps(const std::vector<SpentCampTO>& camps) {
    for (const SpentCampTO& camp : camps) SpendBonusCamp(camp);
}

void UserProfile::SpendDonatedTroops() {
    // The list must be emptied first, because the parity call builds its picture from
    // donatedTroops.
    donatedTroops.clear();
    EnsureVisualDonatedTroopParity();
}

void UserProfile::ApplyHeroDamage(const std::vector<HeroDamageTO>& damage) {
    for (const HeroDamageTO& record : damage) SetHeroDamage(record);
}

}  // namespace bramble
