/*
 * Holds the last known tournament standing of the player's clan and refreshes it on demand. A
 * reader that finds the cache stale triggers a request; its answer, or an empty one on failure, is
 * stored before listeners are told and the flags are cleared. During a LegendsOfWar tournament a
 * routine marks the cache stale at intervals, and a server alarm sets things going again when the
 * next one starts. All of this state lives in one app-wide StandingCache.
 */
#include "app/GameManager.h"
#include "contests/ServerAlarm.h"
#include "contests/leaderboards/LeaderboardCommands.h"
#include "contests/tournaments/ClanTournamentHelper.h"
#include "profile/UserProfile.h"

namespace bramble {
namespace {

constexpr double kStaleAfterSeconds = 60;

struct StandingCache {
    RespGetClanTournamentLeaderBoardPosition answer;
    bool requestInFlight = false;
    // Starts out stale so that the first reader sends a request.
    bool scoreInvalidated = true;
    Event<> onStatusUpdate;
    ServerAlarm nextTournament;
    RoutineRunner repoll;
};

StandingCache& Cache() { return AppWide<StandingCache>::Get(); }

void OnClanTournamentLeaderBoardPositionError() { Cache().answer = {}; }

// Listeners read the standing while the request still counts as in flight, so they start no second one.
void CompletedRPC() {
    Cache().onStatusUpdate.Raise();
    Cache().scoreInvalidated = false;
    Cache().requestInFlight = false;
}

// It sends nothing itself: the next reader does, so a standing that nobody looks at costs no request.
Routine ScheduleTournamentUpdate() {
    // The condition is tested again after each wait, so the routine ends by itself once the
    // tournament is over.
    while (ClanTournamentHelper::HasActiveLegendsOfWarTournament()) {
        co_await WaitSeconds(kStaleAfterSeconds);
        ClanTournamentHelper::InvalidateScore();
    }
}

void TryScheduleTournamentUpdate() {
    // Stopping the old routine first keeps repeated set-ups from leaving several loops running
    // side by side.
    Cache().repoll.StopAllRoutines();
    Cache().repoll.StartRoutine(ScheduleTournamentUpdate());
}

void StartWaitingForNextTournament() {
    const ClanTournamentTemplate* next = ClanTournamentHelper::GetUpcomingLegendsOfWarTournament();
    if (!next) return;
    // The polling routine ends at once when no tournament runs, so the alarm has to start it
    // again; the same call arms the alarm for the tournament after this one.
    Cache().nextTournament.Set(DateTime::FromUnixMs(next->startTime), [] {
        ClanTournamentHelper::TriggerStatusUpdated();
        ClanTournamentHelper::SetUpNextTournamentTrigger();
    });
}

}  // namespace

Event<>& ClanTournamentHelper::OnStatusUpdate() { return Cache().onStatusUpdate; }

void ClanTournamentHelper::TriggerStatusUpdated() {
    if (Cache().requestInFlight) return;
    const UserProfile* profile = GameManager::profile();
    // Nothing is sent here, and the score stays marked stale, so the next reader tests these
    // conditions again.
    if (!profile || !profile->GetClan() || !HasActiveLegendsOfWarTournament())
        return OnClanTournamentLeaderBoardPositionError();

    // Set before sending, so that a callback that ran during Send would not have its reset
    // overwritten.
    Cache().requestInFlight = true;
    std::make_shared<GetClanTournamentLeaderBoardPositionCommand>(GetActiveClanTournment()->id)
        ->Send(
            [](const BaseResp& answer) {
                Cache().answer = answer.respGetClanTournamentLeaderBoardPosition.OrDefault();
                CompletedRPC();
            },
            [](const BaseResp&) {
                OnClanTournamentLeaderBoardPositionError();
                CompletedRPC();
            });
}

ClanTournamentHelper::Standing ClanTournamentHelper::GetCurrentPositionAndScore() {
    if (Cache().scoreInvalidated) TriggerStatusUpdated();
    const auto& cached = Cache().answer;
    const Tournament active = GetActiveClanTournment();
    const UserProfile* profile = GameManager::profile();
    // The cached answer counts only for the tournament and clan it was fetched for. After a change
    // of either, readers get position 0 and 0 points until a new answer arrives.
    if (!active || active->id.Text() != cached.clanTournamentId || !profile || !profile->GetClan()) return {};
    if (profile->GetClanId() != cached.currentPlayerClanId) return {};
    return {cached.currentPlayerClanPosition, cached.currentPlayerClanScore};
}

void ClanTournamentHelper::InvalidateScore() { Cache().scoreInvalidated = true; }

void ClanTournamentHelper::ForgetRequestInFlight() { Cache().requestInFlight = false; }

void ClanTournamentHelper::SetUpNextTournamentTrigger() {
    StartWaitingForNextTournament();
    TryScheduleTournamentUpdate();
}

}  // namespace bramble
