#pragma once

#include <vector>

#include "contests/PositionRange.h"
#include "economy/ResourceTypes.h"
#include "proto/RecordsFwd.h"
#include "telemetry/AnalyticsParams.h"

namespace bramble {

class UserProfile;

/// Leagues: timed rooms of players, whose final ranks decide a reward and the next league.
struct LeagueHelper {
    using Rewards = std::vector<const LeagueRewardTemplate*>;

    /// After a raid that won a star. The room comes later, with the server's start notice.
    static void EnrollIfRequired();
    static void DoEnrollAttempt(UserProfile& profile);

    /// Where the content lists a league twice, its last row decides.
    static const LeagueTemplate* FindLeague(const std::string& leagueId);
    static PositionRange GetPositionRange(const LeagueRewardTemplate& reward);
    static const LeagueRewardTemplate* GetRewardForRank(int rank, const Rewards& rewards);
    static const LeagueRewardTemplate* GetRewardById(const std::string& rewardId);

    static AnalyticsParams GetStandardLeagueAnalyticParams();
    static void PostAnalyticEventForRewardId(const std::string& rewardId, int score, int position);
    static void PostAnalyticEventForRewardCurrency(int amount, ResourceTypes resource, int score, int position);
};

}  // namespace bramble
