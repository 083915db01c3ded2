#pragma once

#include "net/AuditChangeCommand.h"

namespace bramble {

struct ProfileSettingsTO;

/// Tells the server about settings that the settings panel has already applied.
class UpdateProfileSettingsCommand : public AuditChangeCommand {
public:
    explicit UpdateProfileSettingsCommand(const ProfileSettingsTO& settings) : settings(settings) {}

protected:
    void executeAndPopulateAuditForRemote(BaseAuditChange& change) override;

private:
    const ProfileSettingsTO& settings;
};

/// Sends the whole set of persistent flags, not just the new ones.
class SaveOnboardingFlagsCommand : public AuditChangeCommand {
public:
    explicit SaveOnboardingFlagsCommand(const UserProfile& profile) : profile(profile) {}

protected:
    void executeAndPopulateAuditForRemote(BaseAuditChange& change) override;

private:
    const UserProfile& profile;
};

}  // namespace bramble
