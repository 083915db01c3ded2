/*
 * Takes a request from its building to the handlers of its answer. `execute` either answers
 * offline or builds, stamps and sends the request. The base class stores the parsed answer, and
 * `onResponse` then runs directly when the transport works on the main thread, or from a routine
 * that looks for the answer once a frame when it does not. `onResponse` deals with what concerns
 * the whole session first, then with the gateway's verdict, and last with the envelope's status,
 * which picks the success handler, the error handler or a restart.
 */
#include "net/RpcCommand.h"

#include "app/GameManager.h"
#include "config/GameConfig.h"
#include "foundation/Clock.h"
#include "foundation/Logger.h"
#include "foundation/Routine.h"
#include "net/ChecksumAlgorithm.h"
#include "net/MessageHubs.h"
#include "net/RequestManager.h"
#include "net/ServerAnswer.h"
#include "profile/UserProfile.h"
#include "proto/messages/BaseReq.pb.h"
#include "telemetry/AnalyticsTimer.h"

namespace bramble {
namespace {

// Runs after `buildReq`, so it overwrites whatever a command has put in these fields, except that
// `lastLoginTime` is left alone without a profile or a login time above zero.
void Stamp(BaseReq& request, const GameManager& game) {
    const GameConfig* content = GameManager::gameConfig();
    request.contentVersion = content ? content->getVersion() : "nullgameconfig";
    request.contentTimestamp = game.contentTime;
    request.simulateProductionMode = game.outOfSyncTolerable;
    request.timestamp = Clock::UtcNow().ToUnixMs();
    // Computed from the timestamp, which must therefore be set first.
    request.deviceUUID = ChecksumAlgorithm::Checksum(request.timestamp);
    request.lastGlobalChatId = game.GetLastGlobalChatId();
    const UserProfile* profile = GameManager::profile();
    if (profile && profile->lastLoginTime > 0) request.lastLoginTime = profile->lastLoginTime;
}

// The gateway explains a refusal in its first system message.
void RestartWithExplanation(const std::string& reason, ErrorCode code, const std::vector<SystemMessageTO>& messages) {
    ErrorCodeDetails details = code;
    // Without a message the details stay as the error code made them.
    if (!messages.empty()) details.SetOverrideText(messages.front().text);
    GameManager::instance().RestartDueToError(reason, false, details);
}

}  // namespace

// Two empty handlers give an empty one, so the `if (onSuccess)` and `if (onError)` tests keep
// working. If `first` throws, `second` does not run.
RpcCommand::onSuccessDelegate RpcCommand::Combine(onSuccessDelegate first, onSuccessDelegate second) {
    if (!first) return second;
    if (!second) return first;
    return [first = std::move(first), second = std::move(second)](const BaseResp& envelope) {
        first(envelope);
        second(envelope);
    };
}

void RpcCommand::execute() {
    // Handlers may run before this returns and drop the last outside reference. It also means that
    // the command must already be owned by a shared_ptr, or shared_from_this throws.
    const auto keepAlive = shared_from_this();
    if (const auto timer = analyticsTimer(); !timer.empty()) AnalyticsTimer::Start(timer);
    if (GameManager::instance().mockedComms) {
        HandleMocked();
    } else {
        SendRequest();
    }
}

void RpcCommand::Send(onSuccessDelegate success, onErrorDelegate error) {
    // Handlers accumulate in the members, so a second Send on the same command also runs those
    // given to the first.
    onSuccess = Combine(std::move(onSuccess), std::move(success));
    onError = Combine(std::move(onError), std::move(error));
    execute();
}

void RpcCommand::Cancel() {
    // Does nothing when the command was never sent or its call is already gone.
    if (const auto sent = call.lock()) sent->Cancel();
}

void RpcCommand::SendRequest() {
    GameManager& game = GameManager::instance();
    BaseReq request = buildReq();
    Stamp(request, game);

    // Settled before sending, because the transport's thread reads it when the answer comes.
    const RequestManager* manager = game.getRequestManager();
    // Without a manager the main-thread path is assumed, so no routine is started.
    answeredOnMainThread = !manager || manager->RunsOnMainThread();

    const auto sent = game.sendRpcRequest(request, shared_from_this());
    call = sent;
    // No call object means no answer to wait for, so the failure is logged and no routine starts.
    if (!sent) {
        Logger::ErrorCh(LogChannels::Comms, ErrorCode::REQUEST_ERROR, "Error sending RPC Request",
                        NamedErrorParameter{"RpcRequestType", EnumText(request.type)});
    } else if (!answeredOnMainThread) {
        // The routine takes the command by value, which keeps it alive until the answer has been
        // handled.
        GameManager::GetRoutineHelper().StartRoutine(waitForAndHandleResponse(shared_from_this()));
    }
}

void RpcCommand::OnNetworkResponse(const NetworkResponse& message) {
    // Stores the answer before it returns, so `response()` is not null on the next line. When it
    // throws for a gateway that asks to retry, `onResponse` is not reached.
    ServerCommand::OnNetworkResponse(message);
    // On the threaded transport this is the wrong thread for handlers, so the waiting routine
    // calls `onResponse` instead. The pointer returned by `response()` lives until the call ends
    // and keeps the envelope valid.
    if (answeredOnMainThread) onResponse(*response());
}

// Always waits a frame first, so that no handler runs before `execute` has returned.
Routine RpcCommand::waitForAndHandleResponse(std::shared_ptr<RpcCommand> command) {
    do {
        co_await NextFrame();
    } while (!command->response());
    command->onResponse(*command->response());
}

void RpcCommand::onResponse(const BaseResp& envelope) {
    GameManager& game = GameManager::instance();
    if (envelope.status != ReqRepStatus::OK) {
        Logger::WarnCh(
            LogChannels::Comms,
            fmt::format("Not OK response received,  status:{}  type:{}  id:{}  errorCode:{}  errorMessage:{}",
                        EnumText(envelope.status), EnumText(envelope.type), envelope.id, envelope.errorCode,
                        envelope.errorMessage));
    }
    if (const auto timer = analyticsTimer(); !timer.empty()) AnalyticsTimer::End(timer);
    if (const auto whole = answer()) {
        for (const auto& message : whole->messages) game.sysMsgManager->receiveMessage(message.text, message.expiry);
    }
    // Done before the handlers run, so that a request sent from one of them already carries the
    // new shard.
    if (RequestManager* manager = game.currentRequestManager()) manager->OnRpcBaseResponse(envelope);
    if (onResponded) {
        Logger::DebugCh(LogChannels::Comms, "on responsded");
        onResponded(envelope);
    }
    // The gateway's verdict outranks the envelope: with GW_UNDER_MAINTENANCE the game restarts and
    // `onSuccess` stays silent, even if the status is OK.
    if (ObeyGatewayVerdict()) return;

    // The three reload and login statuses restart the game without calling `onError`. An envelope
    // with status ERROR, such as the one made for an unreadable payload, takes the default branch.
    switch (envelope.status) {
        case ReqRepStatus::OK: return onResponseSuccess(envelope);
        case ReqRepStatus::RELOAD:
            return game.RestartDueToError("Server asked to reload game...", false, ErrorCode::SERVER_FORCE_RELOAD);
        case ReqRepStatus::WRONG_LOGIN_VERSION:
            Logger::WarnCh("errors", "You have logged in on another device");
            return game.RestartDueToError("You have logged in on another device", false, ErrorCode::MULTIPLE_LOGIN);
        case ReqRepStatus::CONTENT_VERSION_RELOAD:
            return game.RestartDueToError("Content Version Reload", false, ErrorCode::CONTENT_VERSION_RELOAD);
        default: return onResponseError(envelope);
    }
}

// Returns true when the verdict has been acted on and the envelope must not be handled any more.
bool RpcCommand::ObeyGatewayVerdict() {
    const auto whole = answer();
    // A missing answer counts as GW_OK, so the cases that read `whole->messages` are reached only
    // with an answer present.
    switch (whole ? whole->gatewayStatus : GatewayStatus::GW_OK) {
        case GatewayStatus::GW_ACCESS_DENIED:
            Logger::InfoCh(LogChannels::Comms, "GW Denied");
            RestartWithExplanation("Access Denied", ErrorCode::FORBIDDEN, whole->messages);
            return true;
        case GatewayStatus::GW_FORCED_UPGRADE_REQUIRED:
            Logger::InfoCh(LogChannels::Comms, "GW Forced upgrade");
            GameManager::instance().GotoLogin();
            return true;
        case GatewayStatus::GW_UNDER_MAINTENANCE:
            RestartWithExplanation("Game under maintaince", ErrorCode::SERVER_MAINTENANCE_MODE, whole->messages);
            return true;
        default: return false;
    }
}

void RpcCommand::onResponseSuccess(const BaseResp& envelope) {
    if (onSuccess) onSuccess(envelope);
}

void RpcCommand::onResponseError(const BaseResp& envelope) {
    // The envelope's status number serves as the error code in the log.
    const ErrorCodeDetails status(static_cast<int>(envelope.status));
    if (onError) {
        // An exception from an error handler ends here as a log entry; one from a success handler
        // is passed on to the caller.
        try {
            onError(envelope);
        } catch (const std::exception& error) {
            Logger::ErrorCh(LogChannels::Comms, status,
                            fmt::format("Error Calling Fail Callback For {} : {}", ToString(), error.what()));
        }
        return;
    }
    const std::string serverCode = std::to_string(envelope.errorCode);
    const std::string line =
        "Unhandled RPC Command: " + ToString() + " error: " + EnumText(envelope.status) + ", code: " + serverCode;
    // Zero means that the server gave no code of its own, so the separate parameter is left out,
    // although the text still says "code: 0".
    if (envelope.errorCode == 0) {
        Logger::ErrorCh(LogChannels::Comms, status, line);
    } else {
        Logger::ErrorCh(LogChannels::Comms, status, line,
                        NamedErrorParameter{NamedErrorParameter::SERVER_ERROR_CODE, serverCode});
    }
}

// Offline, a request that has no answer of its own succeeds with an empty one, as if the server had nothing to add,
// so that the flow that sent it carries on. The line tells which request went without.
void RpcCommand::HandleMocked() {
    Logger::WarnCh(LogChannels::Comms, "Mocked Comms support not implemented for " + ToString());
    // Goes past `onResponse`, so `onResponded` does not run and the manager's shard and feature
    // list stay as they were.
    onResponseSuccess(BaseResp());
}

}  // namespace bramble
