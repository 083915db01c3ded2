/*
 * Turns a gateway response into an Answer and publishes it for another thread to pick up.
 * `OnNetworkResponse` builds the whole object first and stores the pointer under `answerLock`;
 * `answer` and `response` copy that pointer under the same lock. Failures at the gateway or in
 * parsing become an envelope with status ERROR, so whoever waits still gets an answer.
 */
#include "net/ServerCommand.h"

#include "foundation/AppWide.h"
#include "foundation/Clock.h"
#include "foundation/Logger.h"
#include "net/Externalizer.h"
#include "net/ServerAnswer.h"
#include "net/transport/Frame.h"
#include "net/transport/NetworkErrors.h"

namespace bramble {
namespace {

struct CommandTimeout {
    // Holds until a RequestManager is constructed, which writes the configured value over it.
    int milliseconds = 40000;
};

BaseResp ErrorEnvelope() {
    BaseResp envelope;
    envelope.status = ReqRepStatus::ERROR;
    return envelope;
}

BaseResp ParseEnvelope(const Externalizer& externalizer, const std::string& payload) {
    try {
        return externalizer.Parse<BaseResp>(payload);
    } catch (const std::exception& error) {
        Logger::ErrorCh(LogChannels::Comms, ErrorCode::REQUEST_ERROR,
                        std::string("Failed to parse message: ") + error.what());
        return ErrorEnvelope();
    }
}

}  // namespace

int& ServerCommand::COMMAND_TIMEOUT() { return AppWide<CommandTimeout>::Get().milliseconds; }

void ServerCommand::OnNetworkResponse(const NetworkResponse& message) {
    const ServerClientMessageHeader& header = message.header;
    auto result = std::make_shared<Answer>();
    switch (header.status) {
        // Thrown before anything is stored, so `response()` stays null and the command is still
        // waiting.
        case GatewayStatus::GW_WAIT_AND_RETRY: throw ReceiveMsgException("Gateway wait and retry");
        case GatewayStatus::GW_ERROR:
            Logger::ErrorCh(LogChannels::Comms, ErrorCode::REQUEST_ERROR, "Gateway Error");
            // `gatewayStatus` keeps its GW_OK default, so RpcCommand finds no verdict to obey and
            // goes by the envelope's ERROR status.
            result->envelope = ErrorEnvelope();
            break;
        case GatewayStatus::GW_NO_HTTP_RESPONSE:
            Logger::ErrorCh(LogChannels::Comms, ErrorCode::GW_NO_HTTP, "Gateway No HTTP Response");
            result->envelope = ErrorEnvelope();
            break;
        default:
            if (header.newversion && onNewVersion) onNewVersion(*header.newversion);
            result->gatewayStatus = header.status;
            result->messages = header.messages;
            // A command that was not given an externalizer by RequestManager reads its payload as
            // Protocol Buffers.
            result->envelope =
                ParseEnvelope(externalizer ? *externalizer : Externalizer(ProtobufExternalizer()), message.payload);
    }
    const std::scoped_lock guard(answerLock);
    received = std::move(result);
}

// With a timeout of 12000 the command expires 12 seconds from now.
DateTime ServerCommand::calculateExpiryAt() const { return Clock::LocalNow().AddMilliseconds(COMMAND_TIMEOUT()); }

std::shared_ptr<const BaseResp> ServerCommand::response() const {
    const auto whole = answer();
    // The result points at the envelope but shares ownership of the whole Answer, so it stays
    // valid after the command is gone.
    return whole ? std::shared_ptr<const BaseResp>(whole, &whole->envelope) : nullptr;
}

std::shared_ptr<const ServerCommand::Answer> ServerCommand::answer() const {
    const std::scoped_lock guard(answerLock);
    return received;
}

}  // namespace bramble
