#pragma once

#include "foundation/DateTime.h"
#include "net/transport/INetwork.h"

#include <memory>
#include <mutex>
#include <string>

namespace bramble {

class Externalizer;
struct BaseResp;

// The base of everything that reaches the server. Derive from RpcCommand for a request that has an answer, and from
// AuditChangeCommand for a player action that is applied at once and recorded.
class ServerCommand : public INetworkResponseListener {
public:
    static int& COMMAND_TIMEOUT();

    virtual void execute() = 0;
    // Turns the answer into an envelope. The threaded transport calls this on its own thread.
    void OnNetworkResponse(const NetworkResponse& message) override;
    virtual std::string getToService() const { return "gameservice"; }
    virtual DateTime calculateExpiryAt() const;
    virtual std::string ToString() const { return ClassName(); }

    // Null until the answer has come.
    std::shared_ptr<const BaseResp> response() const;

protected:
    // The envelope together with what the gateway's header said about it.
    struct Answer;
    std::shared_ptr<const Answer> answer() const;

private:
    friend class RequestManager;
    friend class GameManager;

    // Given to the command as it is sent, so that reading the answer touches nothing that the main thread owns.
    std::shared_ptr<const Externalizer> externalizer;
    std::function<void(const struct VersionInfoTO&)> onNewVersion;

    mutable std::mutex answerLock;
    std::shared_ptr<const Answer> received;
};

}  // namespace bramble
