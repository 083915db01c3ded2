/*
 * Turns one battle into analytics events and the parameters sent with them. GetPreBattleParams
 * describes a battle before it is fought and feeds TrackBattleOpened and TrackBattleStarted;
 * GetBattleParams describes the result, and the caller hands it to TrackBattleResult. Both branch
 * on GetNodeTemplate: a campaign node adds node keys, a raid adds opponent and league keys. The
 * result methods read their scores from the outcome, so BuildOutcome has to run before them.
 */
#include "app/GameManager.h"
#include "army/perks/UserSkillPoints.h"
#include "battle/BattleManager.h"
#include "campaign/NodeProgression.h"
#include "campaign/NodeTemplateHelper.h"
#include "config/GameConfig.h"
#include "economy/progress/Achievements.h"
#include "profile/UserProfile.h"
#include "wars/TerritoryWarHelper.h"
#include "world/GameWorld.h"

namespace bramble {
namespace {

/// A loss with no more troops than this counts as dropping honour on purpose.
constexpr int tokenArmySize = 5;

// The values come from GameManager's profile, not from attackerProfile. Without a profile the keys
// stay absent rather than being sent as zero.
void AddLeagueParams(AnalyticsParams& params) {
    const UserProfile* player = GameManager::profile();
    if (!player) return;
    params["pv_contest_start_ts"] = player->GetLeagueStartTime();
    params["pv_contest_end_ts"] = player->GetLeagueEndTime();
    params["pv_league_level"] = player->GetLeagueId();
}

void AddSkillParams(AnalyticsParams& params, const UserSkillPoints& skill) {
    params["xp_remain"] = skill.GetRemainingSkillXpUntilNextSkillPoint();
    params["skill_level"] = skill.GetTotalEarnedSkillPoints();
    params["skill_balance"] = skill.SkillPointsAvailable;
}

// The completion flag is read at the moment of the call. SaveOutcome therefore builds its
// parameters before it reports the battle to the node.
void AddNodeParams(AnalyticsParams& params, const NodeTemplate& node) {
    params["pve_node"] = node.id.Text();
    const UserProfile* player = GameManager::profile();
    params["pve_node_has_been_completed_before"] = player && player->NodeProgression().HasCompletedNode(node.id);
}

std::string TroopSpace() {
    const UserProfile* player = GameManager::profile();
    return std::to_string(player ? player->GetTroopCap() : 0);
}

// The node id is appended to the event name, which gives a separate event for each node beside the
// general one. A win also advances the achievement, where a node that IsFakeHonorNode accepts
// counts as PvP instead of PvE.
void TrackNodeResult(const NodeTemplate& node, bool won, const AnalyticsParams& params) {
    Analytics::TrackEvent("PvE", params);
    if (won) {
        Analytics::TrackEvent("PVE.Victory", params);
        Analytics::TrackEvent("PVE.Victory." + node.id, params);
        Achievements::TrackEvent("winBattle", NodeTemplateHelper::IsFakeHonorNode(node) ? "PvP" : "PvE", 1);
    } else {
        Analytics::TrackEvent("PVE.Lost");
        Analytics::TrackEvent("PVE.Lost." + node.id, params);
    }
}

// A raid is a victory from one star up, whatever became of the castle. A loss with 5 troops spent
// raises PVP.HonourDownLost on top of PVP.Lost; with 6 that extra event is left out.
void TrackRaidResult(const BattleOutcome& outcome, const AnalyticsParams& params) {
    Analytics::TrackEvent("PvP", params);
    if (outcome.stars > 0) {
        Analytics::TrackEvent("PVP.Victory", params);
        Achievements::TrackEvent("winBattle", "PvP", 1);
    } else {
        Analytics::TrackEvent("PVP.Lost", params);
        if (outcome.GetNumberOfTroopsSpent() <= tokenArmySize) Analytics::TrackEvent("PVP.HonourDownLost", params);
    }
}

}  // namespace

void BattleManager::AddOpponentParams(AnalyticsParams& params) const {
    const UserProfile* defender = GetDefenderProfile();
    params["opponent_castle_level"] = defenderCastleLevel;
    params["opponent_honor"] = defender ? defender->honour : 0;
    params["opponent_clide"] = outcome->defenderClide;
}

// Opened and started battles share the event name PvE or PvP, so the stage in pve_type or pvp_type
// is what tells them apart there.
AnalyticsParams BattleManager::GetPreBattleParams(bool starting) const {
    const char* stage = starting ? "started" : "opened";
    AnalyticsParams params{{"player_honor", attackerProfile->honour}};
    if (const NodeTemplate* node = GetNodeTemplate()) {
        AddNodeParams(params, *node);
        params["pve_seq"] = node->sortOrder;
        params["pve_type"] = stage;
        params["node_type"] = "battle";
        params["troop_space"] = TroopSpace();
    } else {
        AddOpponentParams(params);
        params["pvp_type"] = stage;
        AddLeagueParams(params);
    }
    return params;
}

// Stars, percentage, honour change and war points are the values BuildOutcome stored, whereas
// return on investment and skill XP are worked out during this call from the outcome. The caller
// decides `won`, which just picks the word for pve_type or pvp_type.
AnalyticsParams BattleManager::GetBattleParams(bool won) const {
    const char* result = won ? "victory" : "loss";
    AnalyticsParams params{
        {"player_honor", attackerProfile->honour},
        {"battle_time", battleTimeTaken},
        {"jade_looted", outcome->GetTotalResourceStolen(ResourceTypes::Solid)},
        {"essence_looted", outcome->GetTotalResourceStolen(ResourceTypes::Liquid)},
        {"troops_deployed", outcome->GetTroopSpaceOfTroopsSpent()},
        {"stars", outcome->stars},
        {"damage_percentage", outcome->percentageComplete},
        {"return_on_investment", CalcReturnOnInvestment()},
        {"pvp_ghost_flag", world->ghost},
    };
    if (const NodeTemplate* node = GetNodeTemplate()) {
        AddNodeParams(params, *node);
        params["pve_type"] = result;
        params["pve_seq"] = node->sortOrder;
        params["troop_space"] = TroopSpace();
    } else {
        AddOpponentParams(params);
        params["pvp_opp_alliance_id"] = GetDefenderProfile() ? GetDefenderProfile()->GetClanId() : "";
        params["honor_change"] = outcome->attackTrophiesEarned;
        if (outcome->attackWarPointsEarned != 0) params["pvp_war_pts"] = outcome->attackWarPointsEarned;
        params["pvp_type"] = result;
        AddLeagueParams(params);
        params["pvp_xp_earnt"] = GetSkillXpEarned();
        AddSkillParams(params, attackerProfile->SkillPoints());
    }
    // The node id below is dereferenced directly, so that return must stay behind this check.
    if (!IsTerritoryBattle()) return params;
    return TerritoryWarHelper::GetAnalyticParams({true, *world->forcedTerritoryNodeId, true, true, true, true, true},
                                                 std::move(params));
}

// Ten troops costing 50 each make a cost of 500; loot of 300 liquid and 450 solid is 750, which
// gives 1.5. With no cost there is nothing to divide by, and the loot itself, 750, is returned.
// Troop ids without a template add nothing to the cost.
float BattleManager::CalcReturnOnInvestment() const {
    int64_t cost = 0;
    for (const auto& [id, count] : outcome->troopsSpent) {
        if (const auto* troop = Content().getTroopTemplate(id, false))
            cost += int64_t{troop->purchaseCost().amount} * count;
    }
    const auto loot = static_cast<float>(int64_t{outcome->GetTotalResourceStolen(ResourceTypes::Liquid)} +
                                         outcome->GetTotalResourceStolen(ResourceTypes::Solid));
    return cost > 0 ? loot / static_cast<float>(cost) : loot;
}

void BattleManager::TrackBattleOpened() const {
    Analytics::TrackEvent(IsPVE() ? "PvE" : "PvP", GetPreBattleParams(false));
}

void BattleManager::TrackBattleStarted() const {
    const AnalyticsParams params = GetPreBattleParams(true);
    if (const NodeTemplate* node = GetNodeTemplate()) {
        Analytics::TrackEvent("PvE", params);
        Analytics::TrackEvent("PVE.Started", params);
        Analytics::TrackEvent("PVE.Started." + node->id, params);
    } else {
        Analytics::TrackEvent("PvP", params);
        Analytics::TrackEvent("PVP.Started", params);
    }
}

void BattleManager::TrackTroopsConsumed() const {
    for (const auto& [id, count] : outcome->troopsSpent) {
        Analytics::TrackEvent("BattleTroopConsumed", {{"item_id", id}, {"quantity", count}});
    }
}

// A node is judged by castleDestroyed and a raid by its stars, so both must be final in the
// outcome by now.
void BattleManager::TrackBattleResult(const AnalyticsParams& params) const {
    if (const NodeTemplate* node = GetNodeTemplate()) {
        TrackNodeResult(*node, outcome->castleDestroyed, params);
    } else {
        TrackRaidResult(*outcome, params);
    }
    if (outcome->stolenCollectable) {
        Analytics::TrackEvent("Collection.ItemGained",
                              {{"type", outcome->stolenCollectable->stolen ? "stolen" : "random"}});
    }
}

}  // namespace bramble
