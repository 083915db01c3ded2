#pragma once

#include <string>

#include "net/AuditChangeCommand.h"
#include "net/RpcCommand.h"
#include "proto/state/PlayerState.pb.h"

namespace bramble {

/// Hands the server a whole player state to keep.
class SaveProgress : public AuditChangeCommand {
public:
    explicit SaveProgress(PlayerStateTO playerState) : playerState(std::move(playerState)) {}

protected:
    void executeAndPopulateAuditForRemote(BaseAuditChange& change) override;

private:
    PlayerStateTO playerState;
};

/// Names the player. A refusal is a success whose answer has `hasInappropriateName` set.
class SaveFullnameCommand : public RpcCommand {
public:
    explicit SaveFullnameCommand(std::string fullname) : fullname(std::move(fullname)) {}

    BaseReq buildReq() override;

protected:
    void HandleMocked() override;

private:
    std::string fullname;
};

/// The fields that trigger rows and prompt rows have in common.
struct ActionTemplate {
    std::string setflags;
    std::string showprompt;
    std::string macro;
    std::string trigger;
    std::string highlight;
};

}  // namespace bramble
