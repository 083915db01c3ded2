/*
 * Keeps the player's level and the XP gathered within it, and copies both to and from the transfer
 * objects. AddXP only collects; the level rises when LevelUp is called, which checks the
 * requirement again.
 */
#include "economy/progress/UserXPLevel.h"

#include "app/GameManager.h"
#include "config/GameConfig.h"
#include "foundation/Logger.h"
#include "proto/state/Contests.pb.h"
#include "proto/state/Profile.pb.h"
#include "telemetry/Analytics.h"
#include "telemetry/support/SurveyHandler.h"

#include <algorithm>

namespace bramble {

const XPLevel* UserXPLevel::XPLevel() const { return GameManager::gameConfig()->GetXPLevel(Level); }

const XPLevel* UserXPLevel::GetNextXPLevel() const { return GameManager::gameConfig()->GetXPLevel(Level + 1); }

bool UserXPLevel::CanLevelUp() const {
    // Null beyond the last level in the content, which ends levelling.
    const auto* next = GetNextXPLevel();
    return next && XP >= next->xpRequired;
}

void UserXPLevel::LevelUp() {
    if (!CanLevelUp()) {
        Logger::Error(ErrorCode::GAMELOGIC_ERROR,
                      "Trying to level up while you shouldn't be able to. current lvl:", Level, "current xp:", XP);
        return;
    }
    // Must precede the increment, since the cost is looked up from Level. With 130 XP and a cost
    // of 100, 30 carry over.
    XP -= GetNextXPLevel()->xpRequired;
    ++Level;
    OnXPLevelChanged.Raise();
    Analytics::TrackEvent("UserPropChange.Level", {{"level", Level}});
    Analytics::TrackEvent("user_level_" + std::to_string(Level));
    SurveyHandler::GetInstance().ConsiderShowingSurvey(SurveyHandler::LevelUpTrigger, Level);
}

void UserXPLevel::AddXP(int amount) {
    XP += amount;
    if (amount != 0) OnXPLevelChanged.Raise();
}

void UserXPLevel::PopulateFromTransferObject(const ProfileTO& to) {
    // A level of 0 or less is read as 1.
    Level = std::max(1, to.level);
    XP = to.xp;
}

void UserXPLevel::PopulateToTransferObject(ProfileTO& to) const {
    to.level = Level;
    to.xp = XP;
}

void UserXPLevel::PopulateFromPlayerTournamentTO(const PlayerTournamentTO& to) {
    Level = to.level;
    XP = 0;
}

}  // namespace bramble
