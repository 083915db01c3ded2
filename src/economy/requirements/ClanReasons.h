#pragma once

#include "economy/requirements/RequirementFailedReason.h"
#include "foundation/Ref.h"

namespace bramble {

class UserProfile;

// Why the player cannot join a clan, or ask it for troops.

class NoClanReason : public RequirementFailedReason {
public:
    NoClanReason() : RequirementFailedReason({.prefix = "NotInAlliance", .cancelButton = false}) {}
};

class NoAlliancePortalReason : public RequirementFailedReason {
public:
    NoAlliancePortalReason() : RequirementFailedReason({.prefix = "NoAlliancePortal", .cancelButton = false}) {}
};

class AllianceClosedReason : public RequirementFailedReason {
public:
    explicit AllianceClosedReason(std::string clanName)
        : RequirementFailedReason({.prefix = "AllianceClosed", .cancelButton = false}), clanName(std::move(clanName)) {}
    Replacements GetReplacements() const override { return {{"clan", clanName}}; }

private:
    std::string clanName;
};

// Shows a prompt of its own, and afterwards points at the building that clans need.
class CantJoinAllianceReason : public RequirementFailedReason {
public:
    CantJoinAllianceReason(UserProfile& profile, std::string type);
    bool ShowCustomDialog(const RequirementCallbacks& callbacks) override;

private:
    static void OnDialogClose(UserProfile* profile, const std::string& type,
                              const std::function<void()>& breakCallback);

    Ref<UserProfile> profile;
    std::string type;
};

}  // namespace bramble
