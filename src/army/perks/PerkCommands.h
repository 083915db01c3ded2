#pragma once

#include "economy/Cost.h"
#include "foundation/Ref.h"
#include "net/AuditChangeCommand.h"
#include "net/RpcCommand.h"

#include <string>

namespace bramble {

// Buys one level of a perk. The caller has made sure that the content has it.
class GainPerkCommand : public AuditChangeCommand {
public:
    GainPerkCommand(UserProfile& profile, std::string perkType, int perkLevel)
        : profile(profile), perkType(std::move(perkType)), perkLevel(perkLevel) {}

protected:
    void executeAndPopulateAuditForRemote(BaseAuditChange& change) override;

private:
    UserProfile& profile;
    std::string perkType;
    int perkLevel;
};

// Resets every perk for premium. The server decides whether the player can pay, so nothing changes before its answer.
class ClearPersonalPerksCommand : public RpcCommand {
public:
    ClearPersonalPerksCommand(Cost costToResetAllPerks, UserProfile& profile);
    BaseReq buildReq() override;

protected:
    void onResponseSuccess(const BaseResp& envelope) override;
    void HandleMocked() override;

private:
    Cost costToResetAllPerks;
    Ref<UserProfile> profile;
};

}  // namespace bramble
