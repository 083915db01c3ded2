/*
 * Fills the audit message for two profile commands, setting the change type together with its
 * matching payload.
 */
#include "profile/ProfileCommands.h"

#include "profile/UserProfile.h"
#include "proto/messages/BaseAuditChange.pb.h"

namespace bramble {

void UpdateProfileSettingsCommand::executeAndPopulateAuditForRemote(BaseAuditChange& change) {
    change.type = AuditChangeType::UpdateProfileSettingType;
    change.updateProfileSetting.Ensure().settings = settings;
}

void SaveOnboardingFlagsCommand::executeAndPopulateAuditForRemote(BaseAuditChange& change) {
    change.type = AuditChangeType::SaveOnboardingFlagsType;
    // Read when the message is filled, so flags added after the command was made are included.
    change.SaveOnboardingFlags.Ensure().flags = profile.GetPersistentOnboardingFlags();
}

}  // namespace bramble
