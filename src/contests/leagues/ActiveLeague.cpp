/*
 * Asks the server to close a league that has run out but still holds the player, at most about
 * once a minute.
 */
#include "contests/leagues/ActiveLeague.h"

#include "app/GameManager.h"
#include "contests/ContestCommands.h"
#include "foundation/Clock.h"
#include "profile/UserProfile.h"

namespace bramble {

bool ActiveLeague::CanNudge() const { return Clock::UtcNow() - lastNudgedRewardTime > std::chrono::minutes(1); }

void ActiveLeague::NudgeServerToFinishLeagueIfRequired() {
    if (!profile.IsInLeague() || profile.GetLeagueTimeRemaining() >= TimeSpan::Zero() || !CanNudge()) return;
    ValidateEndOfLeague().execute();
    // Recorded straight after the request, so CanNudge blocks repeats.
    lastNudgedRewardTime = Clock::UtcNow();
    GameManager::instance().SendCachedAuditChanges();
}

}  // namespace bramble
