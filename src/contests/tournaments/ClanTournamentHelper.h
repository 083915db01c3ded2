#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "contests/PositionRange.h"
#include "foundation/Event.h"
#include "proto/RecordsFwd.h"

namespace bramble {

class UserProfile;

enum class ClanTournamentType { TieredLeaderboard, LegendsOfWar, Unknown };

/// Clan tournaments: timed leaderboards of clans, rewarded by final rank. Every search gives null when it finds
/// nothing, and a tie goes to the earlier row of the content.
struct ClanTournamentHelper {
    using Tournament = const ClanTournamentTemplate*;
    using Reward = const ClanTournamentRewardTemplate*;

    struct Standing {
        int position = 0;
        std::int64_t points = 0;
    };

    static constexpr char CLAN_TOURNAMENT[] = "Tier";
    static constexpr char LEGENDS_OF_WAR[] = "LoW";

    // Which tournament
    static Tournament GetClanTournamentById(const std::string& id);
    static ClanTournamentType GetClanTournamentType(Tournament tournament);
    static Tournament GetActiveTournament(std::int64_t currentTime,
                                          std::span<const ClanTournamentTemplate> tournaments);
    /// Once found it stays the active one until it ends, even if another starts meanwhile.
    static Tournament GetActiveClanTournment();
    static bool HasActiveClanTournament() { return GetActiveClanTournment() != nullptr; }
    static bool HasActiveLegendsOfWarTournament();
    /// The active one, else the one that ended last.
    static Tournament GetLastClanTournament();
    static std::vector<Tournament> GetUpcomingClanTournments();
    static Tournament GetUpcomingLegendsOfWarTournament();
    static bool HasUpcomingLegendsOfWarTournament() { return GetUpcomingLegendsOfWarTournament() != nullptr; }
    /// The active contest, if it is the one that a tournament tracks.
    static const ContestTemplate* GetAVETemplate(const UserProfile* profile, const std::string& aveId);

    // Rewards
    static Reward GetClanTournamentRewardById(const std::string& id);
    static std::vector<Reward> GetRewardsForClanTournamentId(const std::string& id);
    static Reward GetRewardForRank(int rank, const std::vector<Reward>& rewards);
    static PositionRange GetPositionRange(const ClanTournamentRewardTemplate& reward);
    static bool RewardHasContent(Reward reward);

    // Taking part
    static bool UserIsElligibleForTournament(const UserProfile* profile);
    static bool UserIsElligibleToScorePointsForTournament(const UserProfile* profile);

    // The clan's standing (ClanTournamentStanding.cpp)
    /// Raised when a request for the standing ends, however it ends.
    static Event<>& OnStatusUpdate();
    /// Asks the server, unless a request is in flight.
    static void TriggerStatusUpdated();
    /// Answers from the cache, and has a stale one refreshed. Cheap enough for every frame.
    static Standing GetCurrentPositionAndScore();
    static void InvalidateScore();
    /// A return to the login abandons the request in flight without a word.
    static void ForgetRequestInFlight();
    /// Waits for the next tournament, and lets the standing go stale every minute while one runs.
    static void SetUpNextTournamentTrigger();
};

}  // namespace bramble
