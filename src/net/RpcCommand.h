#pragma once

#include "net/ServerCommand.h"

#include <functional>
#include <memory>
#include <string>

namespace bramble {

class Routine;
struct BaseReq;

// A request with an answer. A concrete command only builds its request:
//
//     BaseReq GetProfileCommand::buildReq() {
//         BaseReq request;
//         request.type = ReqRepType::GetProfile;
//         request.reqGetProfile.Ensure().clide = clide;
//         return request;
//     }
//
// Commands are made with make_shared and then forgotten; the call in flight keeps them alive:
//
//     std::make_shared<GetProfileCommand>(clide)->Send(onSuccess, onError);
//
// In offline mode the answer is an empty envelope, so a success handler must expect its member to be absent.
class RpcCommand : public ServerCommand, public std::enable_shared_from_this<RpcCommand> {
public:
    using onRespondedDelegate = std::function<void(const BaseResp&)>;
    using onSuccessDelegate = std::function<void(const BaseResp&)>;
    using onErrorDelegate = std::function<void(const BaseResp&)>;

    // Runs one handler after the other; either may be empty.
    static onSuccessDelegate Combine(onSuccessDelegate first, onSuccessDelegate second);

    void execute() override;
    // Adds the handlers to those already set, then executes.
    void Send(onSuccessDelegate success = {}, onErrorDelegate error = {});
    void Cancel();
    void OnNetworkResponse(const NetworkResponse& message) override;

    virtual BaseReq buildReq() = 0;

    // Runs for every answer, even one that restarts the game and so reaches neither of the other two.
    onRespondedDelegate onResponded;
    onSuccessDelegate onSuccess;
    onErrorDelegate onError;

protected:
    // The name of the timer that measures the round trip; empty for none.
    virtual std::string analyticsTimer() const { return {}; }
    virtual void onResponse(const BaseResp& envelope);
    virtual void onResponseSuccess(const BaseResp& envelope);
    virtual void onResponseError(const BaseResp& envelope);
    virtual void HandleMocked();
    virtual void SendRequest();

private:
    static Routine waitForAndHandleResponse(std::shared_ptr<RpcCommand> command);
    bool ObeyGatewayVerdict();

    // Weak, because the call owns the command.
    std::weak_ptr<INetworkCall> call;
    bool answeredOnMainThread = true;
};

class UserServiceRpcCommand : public RpcCommand {
public:
    std::string getToService() const override { return "userservice"; }
};

// A request that makes sense only after login.
class AuthRequiredCommand : public RpcCommand {};

}  // namespace bramble
