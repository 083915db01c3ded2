#pragma once

#include "net/RpcCommand.h"

#include <string>

namespace bramble {

// A request for a prize. Offline there is no server to draw one, so the command does it.
class PrizeClaimCommand : public RpcCommand {
protected:
    void HandleMocked() override;

private:
    static Routine AnswerWithRandomPrize(std::shared_ptr<PrizeClaimCommand> command);
};

class GachaClaimCommand : public PrizeClaimCommand {
public:
    explicit GachaClaimCommand(std::string gachaId) : gachaId(std::move(gachaId)) {}
    BaseReq buildReq() override;

private:
    std::string gachaId;
};

// The prize comes later, as a notification.
class ClaimVideoAdRewardCommand : public PrizeClaimCommand {
public:
    BaseReq buildReq() override;

protected:
    void HandleMocked() override;
};

}  // namespace bramble
