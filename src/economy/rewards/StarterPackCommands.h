/*
 * Declares the commands that change a starter pack's state in the profile. The shared base holds
 * the profile and the pack, and each derived command supplies the step that executes the change
 * and fills in the audit record.
 */
#pragma once

#include "net/AuditChangeCommand.h"

namespace bramble {

struct InAppPurchaseTemplate;

class StarterPackCommand : public AuditChangeCommand {
public:
    StarterPackCommand(UserProfile& profile, const InAppPurchaseTemplate& pack) : profile(profile), pack(pack) {}

protected:
    // Both members are references, so the profile and the pack must outlive the command.
    UserProfile& profile;
    const InAppPurchaseTemplate& pack;
};

class UnlockStarterPackCommand : public StarterPackCommand {
public:
    using StarterPackCommand::StarterPackCommand;

protected:
    void executeAndPopulateAuditForRemote(BaseAuditChange& change) override;
};

// Notes that the last-chance pop-up has shown, so that it never shows twice.
class ExpiryPopPackCommand : public StarterPackCommand {
public:
    using StarterPackCommand::StarterPackCommand;

protected:
    void executeAndPopulateAuditForRemote(BaseAuditChange& change) override;
};

}  // namespace bramble
