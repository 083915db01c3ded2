/*
 * Enrols the player in a league, looks up league content and reports league rewards to analytics.
 * It keeps no state of its own: config and profile are fetched from GameManager on each call, so
 * both must be loaded before the analytics methods run. EnrollIfRequired checks the feature flags
 * and the profile, then hands over to DoEnrollAttempt. On the reward side an id is resolved to its
 * template, which is split into one event per resource, and each event starts from a fresh set of
 * standard parameters.
 */
#include "contests/leagues/LeagueHelper.h"

#include <algorithm>

#include "app/GameManager.h"
#include "clans/Clan.h"
#include "config/GameConfig.h"
#include "contests/ContestCommands.h"
#include "economy/ResourceTypesUtil.h"
#include "foundation/Containers.h"
#include "foundation/StringUtils.h"
#include "profile/UserProfile.h"
#include "telemetry/Analytics.h"

namespace bramble {

// Both flags must be on: with Leagues on and LeagueEnrolling off, no enrolment goes out from here.
// A missing profile, or one already in a league, also ends the call quietly, so it can be repeated
// after any raid.
void LeagueHelper::EnrollIfRequired() {
    const GameConfig& config = *GameManager::gameConfig();
    if (!config.FeatureEnabled(FeatureFlags::Leagues) || !config.FeatureEnabled(FeatureFlags::LeagueEnrolling)) return;
    if (UserProfile* profile = GameManager::profile(); profile && !profile->IsInLeague()) DoEnrollAttempt(*profile);
}

// Marked first, so that further raids send no second enrolment.
void LeagueHelper::DoEnrollAttempt(UserProfile& profile) {
    profile.SetInLeague(true);
    EnrollLeagueCommand().execute();
}

const LeagueTemplate* LeagueHelper::FindLeague(const std::string& leagueId) {
    const auto& leagues = GameManager::gameConfig()->leagues();
    // Searching from the back makes the last of several rows with the same id win. For rows A, B,
    // A the third is returned.
    const auto last = std::find_if(leagues.rbegin(), leagues.rend(),
                                   [&leagueId](const LeagueTemplate& league) { return league.id == leagueId; });
    return last == leagues.rend() ? nullptr : &*last;
}

PositionRange LeagueHelper::GetPositionRange(const LeagueRewardTemplate& reward) {
    return PositionRange::Parse(reward.leaderboardPositionRange, ErrorCode::LEAGUE_TEMPLATE_ERROR,
                                "Failed to get league position range from range string ");
}

const LeagueRewardTemplate* LeagueHelper::GetRewardForRank(int rank, const Rewards& rewards) {
    // The elements are pointers themselves, so FindIf yields a pointer to a pointer, hence the
    // extra dereference below. The range text is parsed again for each band tested.
    const auto* found = FindIf(rewards, [rank](const auto* reward) { return GetPositionRange(*reward).Holds(rank); });
    return found ? *found : nullptr;
}

const LeagueRewardTemplate* LeagueHelper::GetRewardById(const std::string& rewardId) {
    if (rewardId.empty()) return nullptr;
    return FindIf(GameManager::gameConfig()->leagueRewards(),
                  [&rewardId](const auto& reward) { return reward.id == rewardId; });
}

// A league that the content does not know reports the earliest end there is.
AnalyticsParams LeagueHelper::GetStandardLeagueAnalyticParams() {
    const UserProfile& profile = *GameManager::profile();
    AnalyticsParams parameters{
        {"pv_league_level", profile.GetLeagueId()},
        {"pv_contest_start_ts", profile.GetLeagueStartTime()},
        {"pv_contest_end_ts", profile.GetLeagueTemplate() ? profile.GetLeagueEndTime() : DateTime::MinValue()},
        {"player_honor", profile.honour}};
    // The two clan entries are present just for players in a clan; without one the keys are left
    // out rather than sent as zero.
    if (const Clan* clan = profile.GetClan()) {
        parameters["alliance_honor"] = clan->GetClanHonourPoints();
        parameters["alliance_level"] = clan->Level;
    }
    return parameters;
}

// An unknown or empty id posts nothing. Otherwise five events go out, one per resource, and a
// resource of which the reward gives 0 is reported with that 0.
void LeagueHelper::PostAnalyticEventForRewardId(const std::string& rewardId, int score, int position) {
    const LeagueRewardTemplate* reward = GetRewardById(rewardId);
    if (!reward) return;
    using enum ResourceTypes;
    const std::pair<ResourceTypes, int> amounts[] = {{Gas, reward->rewardGas},
                                                     {Gold, reward->rewardGold},
                                                     {Premium, reward->rewardPremium},
                                                     {Solid, reward->rewardSolid},
                                                     {Liquid, reward->rewardLiquid}};
    for (const auto& [resource, amount] : amounts)
        PostAnalyticEventForRewardCurrency(amount, resource, score, position);
}

void LeagueHelper::PostAnalyticEventForRewardCurrency(int amount, ResourceTypes resource, int score, int position) {
    // The parameters are built anew for this event, so the entries added here cannot leak into the
    // next resource's event, and the map can be moved into the tracker at the end.
    AnalyticsParams parameters = GetStandardLeagueAnalyticParams();
    parameters["currency_given_category"] = "indiv_league";
    parameters["amount"] = amount;
    parameters["currency"] = StringUtils::ToLower(ResourceTypesUtil::GetName(resource));
    parameters["pv_contest_score"] = score;
    parameters["pv_contest_rank"] = position;
    Analytics::TrackEvent("indiv_league.reward", std::move(parameters));
}

}  // namespace bramble
