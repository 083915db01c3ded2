/*
 * Gives access to the war of the player's clan and derives values from it: points needed for a
 * node, energy scales, the next declaration time and analytics parameters. The lookups form a
 * chain from profile to war to territory state to node, and a missing link yields null further
 * down. GetAnalyticParams draws on that chain and adds the groups its caller asked for to the
 * parameters passed in.
 */
#include "wars/TerritoryWarHelper.h"

#include "app/GameManager.h"
#include "clans/Clan.h"
#include "config/GameConfig.h"
#include "foundation/Logger.h"
#include "foundation/Rounding.h"
#include "profile/UserProfile.h"
#include "wars/chest/WarchestHelper.h"
#include "wars/territory/TerritoryState.h"

namespace bramble {
namespace {

const char* ContestedText(const TerritoryNode& node) {
    const int required = node.GetPointsRequired();
    // Without a goal there is no siege to measure.
    if (required <= 0) {
        Logger::ErrorCh(LogChannels::Analytics, ErrorCode::TERRITORY_WAR_ERROR, "The node ", node.Template.id,
                        " needs no points to take");
        return "none";
    }
    // The casts keep the fraction that integer division would cut off. The limits are exclusive:
    // 60 of 80 points is exactly 0.75 and still "heavilySieging", 61 is "finalPush", and 20 of 80
    // is "none".
    const float ratio = static_cast<float>(node.GetHighestClanPoints()) / static_cast<float>(required);
    if (ratio > 0.75f) return "finalPush";
    if (ratio > 0.5f) return "heavilySieging";
    return ratio > 0.25f ? "sieging" : "none";
}

void AddPlayerParams(AnalyticsParams& parameters, UserProfile& profile, bool energy) {
    parameters["player_honor"] = profile.honour;
    // Without a clan these two keys are left out, not sent as 0.
    if (const Clan* clan = profile.GetClan()) {
        parameters["alliance_level"] = clan->Level;
        parameters["alliance_honor"] = clan->GetClanHonourPoints();
    }
    if (energy) parameters["energy_balance"] = profile.GetEnergyCountForCurrentWar();
    parameters["ige_gas_balance"] = profile.GetResource(ResourceTypes::Gas);
    parameters["ige_gold_balance"] = profile.GetResource(ResourceTypes::Gold);
}

std::string TerritoryScores(const ClanWar& war) {
    if (!war.TerritoryState) return {};
    std::vector<int> scores;
    // Follows the current order of the rivals, as the clan ids in GetAnalyticParams do, so the two
    // lists can be matched by position. A classic war gives an empty text.
    for (const ClanWarRivalTO& rival : war.Rivals())
        scores.push_back(war.TerritoryState->CalculateTerritoryPointsForClanId(rival.clanId));
    return fmt::format("{}", fmt::join(scores, ","));
}

}  // namespace

ClanWar* TerritoryWarHelper::PlayersWar() {
    return GameManager::profile() ? GameManager::profile()->GetClanWar() : nullptr;
}

TerritoryState* TerritoryWarHelper::PlayersTerritoryState() {
    // The pointer does not own the state, and a forced fill can replace it, so fetch it anew
    // instead of storing it.
    return PlayersWar() ? PlayersWar()->TerritoryState.get() : nullptr;
}

TerritoryNode* TerritoryWarHelper::FindNode(const std::string& nodeId) {
    TerritoryState* state = PlayersTerritoryState();
    return state ? state->GetNode(nodeId, true) : nullptr;
}

int TerritoryWarHelper::GetPointsRequired(const TerritoryNodeTemplate& node, const TerritoryState& state) {
    // Rounds down: 101 points with a multiplier of 0.5 make 50.5 and so require 50.
    return FloorToInt(static_cast<float>(node.pointsRequired) * state.GetPointMultiplier());
}

std::vector<EnergyScaleTemplate> TerritoryWarHelper::GetEnergyScalesForTemplate(
    const TerritoryWarTemplate* warTemplate) {
    if (!warTemplate) return {};
    // This must be a copy, because the scales of other types are erased from it and the config has
    // to keep them.
    auto scales = GameManager::gameConfig()->energyScales();
    std::erase_if(scales, [warTemplate](const EnergyScaleTemplate& scale) {
        return scale.scaleType != warTemplate->energyScaleType;
    });
    return scales;
}

// The cool-down is that of the war on offer now, not of the one that was fought.
std::optional<TerritoryWarHelper::DeclareTimes> TerritoryWarHelper::GetTerritoryWarStartAndNextDeclareTime(
    float extraCooldownTime) {
    const ClanWar* war = PlayersWar();
    // Without a template id the last war was no territory war, and there is no cool-down to
    // report.
    if (!war || war->TerritoryWarTemplateId.empty()) return std::nullopt;
    if (war->Status != ClanWarStatusTO::Finished && war->Status != ClanWarStatusTO::NotInWar) return std::nullopt;
    const GameConfig& config = *GameManager::gameConfig();
    const std::string& activeId = config.globalSettings().activeTerritoryWarTemplateId;
    const TerritoryWarTemplate* active = activeId.empty() ? nullptr : config.GetTerritoryWarTemplate(activeId);
    if (!active) return std::nullopt;
    // The cool-down runs from the start of the war, not from its end. With 60 minutes in the
    // template and 30 extra, the next declaration is possible 90 minutes after the start, which
    // may already have passed.
    return DeclareTimes{war->StartTime,
                        war->StartTime.AddMinutes(static_cast<double>(extraCooldownTime) + active->cooldownMinutes),
                        active};
}

AnalyticsParams TerritoryWarHelper::GetAnalyticParams(const WarAnalytics& wanted, AnalyticsParams existingParams) {
    // The caller's parameters come first, so a key that is set below replaces an entry of the same
    // name.
    AnalyticsParams parameters = std::move(existingParams);
    if (UserProfile* profile = GameManager::profile()) AddPlayerParams(parameters, *profile, wanted.energy);
    parameters["warchest_solid_balance"] = WarchestHelper::GetMyWarchest(ResourceTypes::Solid);
    parameters["warchest_liquid_balance"] = WarchestHelper::GetMyWarchest(ResourceTypes::Liquid);
    if (!wanted.nodeId.empty()) {
        parameters["conquest_node"] = wanted.nodeId;
        // The contested state needs both the flag and a node id. If the node is not on the
        // player's map, its id is still reported, but without this key.
        if (const TerritoryNode* node = wanted.nodeContested ? FindNode(wanted.nodeId) : nullptr)
            parameters["node_contested"] = ContestedText(*node);
    }
    // The groups below depend on a war and are dropped silently without one, even when they were
    // asked for.
    if (const ClanWar* war = PlayersWar()) {
        if (wanted.warStartTime) parameters["start_time"] = war->StartTime;
        if (wanted.endTime) parameters["end_time"] = war->EndTime;
        if (wanted.clanNames) parameters["clan_ids_in_war"] = ClanWar::GetClanIdsString(war->Rivals(), ",");
        if (wanted.clanScores) parameters["scores"] = TerritoryScores(*war);
    }
    return parameters;
}

}  // namespace bramble
