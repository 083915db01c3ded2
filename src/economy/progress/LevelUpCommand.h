/*
 * Declares the command that levels up a profile, held by reference, so the profile must outlive
 * it.
 */
#pragma once

#include "net/AuditChangeCommand.h"

namespace bramble {

class LevelUpCommand : public AuditChangeCommand {
public:
    explicit LevelUpCommand(UserProfile& profile) : profile(profile) {}

protected:
    void executeAndPopulateAuditForRemote(BaseAuditChange& change) override;

private:
    UserProfile& profile;
};

}  // namespace bramble
