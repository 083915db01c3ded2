/*
 * Searches the config's clan tournaments and rewards, and decides whether a player may take part
 * and score. Searches by time start from EnabledTournaments, so switching the feature off leaves
 * them nothing to find, while lookups by id and reward queries read the config directly.
 * GetActiveClanTournment is the centre: the eligibility checks and the search for the last
 * tournament go through it, and it remembers its choice in an app-wide id. Tournaments and rewards
 * are returned as pointers to the config's own rows, so nothing here copies or owns them.
 */
#include "contests/tournaments/ClanTournamentHelper.h"

#include "app/GameManager.h"
#include "config/GameConfig.h"
#include "contests/ContestHelper.h"
#include "foundation/Containers.h"
#include "foundation/ServerTime.h"
#include "profile/UserProfile.h"
#include "wars/ClanWar.h"

namespace bramble {
namespace {

using Helper = ClanTournamentHelper;

// By id, so that it survives a replacement of the content.
struct ActiveTournament {
    // Unset until a first tournament is found. An unset optional equals no id, so the first search
    // falls through to the plain scan.
    std::optional<std::string> id;
};

std::span<const ClanTournamentTemplate> EnabledTournaments() {
    const GameConfig& config = *GameManager::gameConfig();
    if (!config.FeatureEnabled(FeatureFlags::ClanTournamentLeaderboards)) return {};
    return config.clanTournaments();
}

// The end is exclusive: with a start of 1000 and an end of 2000, 1000 counts as running and 2000
// does not, so a tournament that starts at 2000 takes over without an overlap.
bool IsRunningAt(const ClanTournamentTemplate& tournament, std::int64_t time) {
    return tournament.startTime <= time && time < tournament.endTime;
}

// An unknown id is logged as an error and still gives null, so callers have to check. The id is
// appended straight to the complaint, which therefore ends in a space.
template <class Row>
const Row* FindOrReport(const std::vector<Row>& rows, const std::string& id, const char* complaint) {
    const Row* row = FindIf(rows, [&id](const Row& candidate) { return candidate.id == id; });
    if (!row) Logger::ErrorCh(LogChannels::Config, ErrorCode::CLAN_TOURNAMENT_ERROR, complaint + id);
    return row;
}

}  // namespace

Helper::Tournament ClanTournamentHelper::GetClanTournamentById(const std::string& id) {
    return FindOrReport(GameManager::gameConfig()->clanTournaments(), id, "Failed to find clan tournament with id ");
}

// Accepts null and answers Unknown, so the result of a search can be passed in unchecked.
ClanTournamentType ClanTournamentHelper::GetClanTournamentType(Tournament tournament) {
    if (tournament && tournament->tournamentType == CLAN_TOURNAMENT) return ClanTournamentType::TieredLeaderboard;
    if (tournament && tournament->tournamentType == LEGENDS_OF_WAR) return ClanTournamentType::LegendsOfWar;
    return ClanTournamentType::Unknown;
}

// Works only on its arguments: neither the feature flag nor the remembered id plays a part.
Helper::Tournament ClanTournamentHelper::GetActiveTournament(std::int64_t currentTime,
                                                             std::span<const ClanTournamentTemplate> tournaments) {
    return FindIf(tournaments, [currentTime](const auto& tournament) { return IsRunningAt(tournament, currentTime); });
}

Helper::Tournament ClanTournamentHelper::GetActiveClanTournment() {
    const auto tournaments = EnabledTournaments();
    const std::int64_t now = ServerTime::NowMs();
    auto& cachedId = AppWide<ActiveTournament>::Get().id;
    // The remembered tournament gets the first chance. If A runs from 0 to 100 and B from 50 to
    // 150, and A was found first, A is still returned at 60 even if B's row comes earlier; at 100
    // A fails the time test and the scan below picks B.
    Tournament active = FindIf(tournaments, [&](const auto& tournament) {
        return cachedId == tournament.id.Text() && IsRunningAt(tournament, now);
    });
    if (!active) active = GetActiveTournament(now, tournaments);
    // Written only on a hit. An id left over from a finished tournament does no harm, as it no
    // longer passes the time test.
    if (active) cachedId = active->id.Text();
    return active;
}

bool ClanTournamentHelper::HasActiveLegendsOfWarTournament() {
    return GetClanTournamentType(GetActiveClanTournment()) == ClanTournamentType::LegendsOfWar;
}

Helper::Tournament ClanTournamentHelper::GetLastClanTournament() {
    if (Tournament active = GetActiveClanTournment()) return active;
    Tournament last = nullptr;
    for (const auto& tournament : EnabledTournaments()) {
        if (tournament.endTime < ServerTime::NowMs() && (!last || tournament.endTime > last->endTime))
            last = &tournament;
    }
    return last;
}

// Keeps the order of the content rather than sorting by start, which is why a caller that wants
// the next one has to compare start times.
std::vector<Helper::Tournament> ClanTournamentHelper::GetUpcomingClanTournments() {
    std::vector<Tournament> upcoming;
    for (const auto& tournament : EnabledTournaments()) {
        if (ServerTime::NowMs() < tournament.startTime) upcoming.push_back(&tournament);
    }
    return upcoming;
}

Helper::Tournament ClanTournamentHelper::GetUpcomingLegendsOfWarTournament() {
    Tournament next = nullptr;
    for (Tournament tournament : GetUpcomingClanTournments()) {
        if (GetClanTournamentType(tournament) != ClanTournamentType::LegendsOfWar) continue;
        if (!next || tournament->startTime < next->startTime) next = tournament;
    }
    return next;
}

const ContestTemplate* ClanTournamentHelper::GetAVETemplate(const UserProfile* profile, const std::string& aveId) {
    // An empty id means that no contest is tracked, so it is answered before the active contest is
    // looked up.
    const ContestTemplate* active = aveId.empty() ? nullptr : ContestHelper::GetActiveContestTemplate(profile);
    return active && active->id == aveId ? active : nullptr;
}

Helper::Reward ClanTournamentHelper::GetClanTournamentRewardById(const std::string& id) {
    return FindOrReport(GameManager::gameConfig()->clanTournamentRewards(), id,
                        "Failed to find clan tournament reward with id ");
}

// Having no rewards is not reported as an error; the list is simply empty.
std::vector<Helper::Reward> ClanTournamentHelper::GetRewardsForClanTournamentId(const std::string& id) {
    std::vector<Reward> rewards;
    for (const auto& reward : GameManager::gameConfig()->clanTournamentRewards()) {
        if (reward.clanTournamentId == id) rewards.push_back(&reward);
    }
    return rewards;
}

Helper::Reward ClanTournamentHelper::GetRewardForRank(int rank, const std::vector<Reward>& rewards) {
    // The rows are pointers, so the search yields a pointer to a pointer, unwrapped below. Each
    // one is dereferenced to parse its range, so the list must not hold null.
    const Reward* found = FindIf(rewards, [rank](Reward reward) { return GetPositionRange(*reward).Holds(rank); });
    return found ? *found : nullptr;
}

PositionRange ClanTournamentHelper::GetPositionRange(const ClanTournamentRewardTemplate& reward) {
    return PositionRange::Parse(reward.leaderboardPositionRange, ErrorCode::CLAN_TOURNAMENT_ERROR,
                                "Failed to get clan tournament position range from range string ");
}

bool ClanTournamentHelper::RewardHasContent(Reward reward) {
    if (!reward) return false;
    // One positive amount is enough: 0, 0, 50, 0, 0 gives 50 and counts as content. Buildings or
    // tokens count even when all the amounts are zero.
    const int largest = std::max(
        {reward->rewardSolid, reward->rewardLiquid, reward->rewardGas, reward->rewardGold, reward->rewardPremium});
    return largest >= 1 || !reward->buildingIds.empty() || !reward->tokenIds.empty();
}

bool ClanTournamentHelper::UserIsElligibleForTournament(const UserProfile* profile) {
    return profile && profile->GetClan() && HasActiveClanTournament();
}

bool ClanTournamentHelper::UserIsElligibleToScorePointsForTournament(const UserProfile* profile) {
    if (!UserIsElligibleForTournament(profile)) return false;
    const ClanTournamentTemplate& tournament = *GetActiveClanTournment();
    const ClanWar* war = profile->GetClanWar();
    // Having no war does not count as a war that is over, which matters for tiered tournaments
    // below. A war with exactly zero time left is not over yet either.
    const bool warIsOver = war && war->GetRemianingTimeSpan() < TimeSpan::Zero();

    if (tournament.tournamentType == LEGENDS_OF_WAR) return war && !warIsOver && !war->IsTerritoryWar();
    // Without a tracked contest, taking part is enough to score, whatever the state of the war.
    if (tournament.tournamentType != CLAN_TOURNAMENT || tournament.trackedAveId.empty()) return true;
    // The order matters: GetActive is dereferenced only after GetAVETemplate has matched an active
    // contest.
    return !warIsOver && GetAVETemplate(profile, tournament.trackedAveId) &&
           ContestHelper::GetActive(profile)->IsBetweenPreAndPost();
}

}  // namespace bramble
