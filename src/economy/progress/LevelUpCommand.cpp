/*
 * Levels the profile up and fills in the audit change; XP is read after LevelUp, which has by then
 * deducted the cost.
 */
#include "economy/progress/LevelUpCommand.h"

#include "economy/progress/UserXPLevel.h"
#include "profile/UserProfile.h"
#include "proto/messages/BaseAuditChange.pb.h"

namespace bramble {

void LevelUpCommand::executeAndPopulateAuditForRemote(BaseAuditChange& change) {
    profile.Level().LevelUp();
    change.type = AuditChangeType::LevelUpType;
    // What the new level starts with.
    change.levelUp.Ensure().initialXP = profile.Level().XP;
}

}  // namespace bramble
