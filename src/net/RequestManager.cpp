/*
 * Turns a command into a header and serialized bytes and gives both to the one transport that the
 * constructor creates. The shorter `send` fills the header and passes on to the longer one, which
 * adds the ticket and calls `_connection->Send`. Answers do not come back through `send`: the
 * transport delivers them to the listener, and RpcCommand then passes the envelope to
 * `OnRpcBaseResponse`. The shard stored there goes into the headers of later requests, and the
 * feature list answers `IsFeatureAvailable`. Construction opens no connection by itself, so
 * `reconnect` has to follow.
 */
#include "net/RequestManager.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>

#include <cerrno>
#include <cstring>

#include "app/GameManager.h"
#include "config/GameConfig.h"
#include "foundation/AppWide.h"
#include "foundation/Containers.h"
#include "foundation/Logger.h"
#include "net/Externalizer.h"
#include "net/Gateway.pb.h"
#include "net/ServerCommand.h"
#include "net/SocketConfiguration.h"
#include "net/transport/OldNetworkConnection.h"
#include "net/transport/TvNetwork.h"
#include "proto/messages/BaseReq.pb.h"
#include "proto/messages/BaseResp.pb.h"

namespace bramble {
namespace {

// The gateway takes larger frames, but one this big usually means that something is sent by mistake.
constexpr std::size_t kSuspiciousFrameSize = 72000;

// As the log collector knows them.
constexpr int kThreadedNetworkType = 1;
constexpr int kMainThreadNetworkType = 2;

// A type of its own, because AppWide is looked up by type and a bare std::function could be shared
// with an unrelated user.
struct TransportOverride {
    std::function<std::shared_ptr<INetwork>()> make;
};

}  // namespace

std::function<std::shared_ptr<INetwork>()>& RequestManager::TransportFactory() {
    return AppWide<TransportOverride>::Get().make;
}

// Read from the interfaces: looking up our own host name could hold up the frame for seconds.
std::string RequestManager::GetIpAddress() {
    ifaddrs* interfaces = nullptr;
    if (getifaddrs(&interfaces) != 0) {
        Logger::Warn(std::string("Couldn't get ip address. ") + std::strerror(errno));
        return {};
    }
    char text[INET_ADDRSTRLEN] = "";
    for (const ifaddrs* entry = interfaces; entry; entry = entry->ifa_next) {
        // An interface without an address has a null `ifa_addr`, so that test must come before the
        // family is read.
        if (!entry->ifa_addr || entry->ifa_addr->sa_family != AF_INET || (entry->ifa_flags & IFF_LOOPBACK)) continue;
        sockaddr_in address{};
        // Copied rather than cast, so that the address is read through an object of its real type
        // and alignment.
        std::memcpy(&address, entry->ifa_addr, sizeof address);
        inet_ntop(AF_INET, &address.sin_addr, text, sizeof text);
    }
    freeifaddrs(interfaces);
    return text;
}

// `settings` must not be null: the initializer list already reads it to choose the wire format.
RequestManager::RequestManager(std::shared_ptr<const SocketConfiguration> settings, std::string appVersion)
    : externalizer(std::make_shared<Externalizer>(Externalizer::OfType(settings->externalizerType))),
      appVersion(std::move(appVersion)) {
    // This value is shared by the whole application, so a new manager changes the timeout of
    // commands that exist already.
    ServerCommand::COMMAND_TIMEOUT() = settings->commandTimeout;
    _connection = CreateTransport(settings);
    // Attached before `reconnect` can call Connect, so that a failure while connecting is
    // recorded. The handler does no more than set an atomic flag, which makes it fit to run on the
    // transport's thread.
    _connection->OnFatalError = [this](NetworkErrorType) { OnConnectionFatalError(); };
    _connection->OnSend = &OnConnectionSend;

    GameManager& game = GameManager::instance();
    // Asks `_connection`, so it has to come after the transport has been created.
    game.LastNetworkType = RunsOnMainThread() ? kMainThreadNetworkType : kThreadedNetworkType;
    game.LastIpAddress = GetIpAddress();
}

RequestManager::~RequestManager() { Dispose(); }

// An override from `TransportFactory` wins over the feature flag, and the flag decides between the
// other two. The configuration is logged first, so the line describes the settings even when an
// override replaces the transport.
std::shared_ptr<INetwork> RequestManager::CreateTransport(const std::shared_ptr<const SocketConfiguration>& settings) {
    const bool threaded = GameManager::gameConfig()->FeatureEnabled(FeatureFlags::UseThreadedNetworking);
    Logger::LogCh(LogChannels::Comms,
                  fmt::format("RequestManager config: {}:{} ssl:{} useUnthreadedNetwork:{}", settings->host,
                              settings->PortInUse(), settings->useSsl ? "True" : "False", threaded ? "False" : "True"));
    if (TransportFactory()) return TransportFactory()();
    if (threaded) return std::make_shared<OldNetworkConnection>(settings);

    NetworkConfiguration configuration;
    settings->CopyTo(configuration);
    // The transport gets a plain pointer and reports through `LogNetwork` and `LogNetworkError`;
    // it does not own the manager.
    configuration.logger = this;
    return TvNetwork::Create(std::move(configuration));
}

std::shared_ptr<INetworkCall> RequestManager::send(const BaseReq& request, std::shared_ptr<ServerCommand> command) {
    const GameManager& game = GameManager::instance();
    ClientServerMessageHeader header;
    header.version = appVersion;
    header.clide = game.clide;
    // The only platform that the gateway routes this client's traffic for.
    header.platform = Platform::ANDROID;
    header.ignoreMaintenance = game.IsDebugUser();
    header.shard = shard;
    // A null command is let through here, since the other overload logs it and returns null.
    if (command) {
        header.service = command->getToService();
        command->externalizer = externalizer;
    }
    return send(request, std::move(header), std::move(command));
}

std::shared_ptr<INetworkCall> RequestManager::send(const BaseReq& request, ClientServerMessageHeader header,
                                                   std::shared_ptr<INetworkResponseListener> listener) {
    // Checked before anything is serialized. The null result is what `RpcCommand::SendRequest`
    // recognizes as a request that did not go out.
    if (!listener) {
        Logger::ErrorCh(LogChannels::Comms, ErrorCode::SOCKET_SEND_ERROR,
                        header.tokenid + " message must have a listener");
        return nullptr;
    }
    // Without a ticket, as before login, the header keeps whatever authentication the caller put
    // in it.
    if (!_authenticationToken.empty()) header.authentication = _authenticationToken;
    return _connection->Send(std::move(header), externalizer->GetBytes(request), std::move(listener));
}

void RequestManager::reconnect() {
    Logger::DebugCh(LogChannels::Comms, "reconnect");
    // Cleared before Connect, since clearing it afterwards could wipe out a failure that this very
    // attempt reports.
    hasFatalError = false;
    _connection->Connect();
}

void RequestManager::Pause() {
    Logger::DebugCh(LogChannels::Comms, "pausing request manager");
    _connection->Pause();
}

void RequestManager::Resume() {
    Logger::DebugCh(LogChannels::Comms, "resuming request manager");
    _connection->Resume();
}

void RequestManager::Dispose() {
    // The destructor calls this again after an explicit Dispose; the exchange turns the second
    // call into a no-op.
    if (std::exchange(disposed, true)) return;
    Logger::DebugCh(LogChannels::Comms, "closing request manager");
    _connection->Dispose();
}

void RequestManager::OnRpcBaseResponse(const BaseResp& response) {
    shard = response.shard;
    // Starts a new list for each answer, so a feature that the server no longer names becomes
    // available again. It also marks the list as received, even if it stays empty.
    unavailableFeatures.emplace();
    for (const std::string& name : response.featuresUnderMaintenance) {
        if (const auto feature = ParseEnum<Features>(name)) {
            unavailableFeatures->push_back(*feature);
        } else {
            Logger::ErrorCh(LogChannels::Comms, ErrorCode::MISSING_FEATURE, "Unknown feature name " + name);
        }
    }
}

bool RequestManager::IsFeatureAvailable(Features feature) const {
    // Once an answer has come, the list decides. Before that every feature counts as available,
    // and asking is logged as an error unless communication is mocked, where
    // `RpcCommand::HandleMocked` never fills the list.
    if (unavailableFeatures) return !Contains(*unavailableFeatures, feature);
    if (!GameManager::instance().mockedComms) {
        Logger::Error(ErrorCode::FEATURE_FLAGS,
                      fmt::format("Server feature flags are being used by '{}' before they have been sent from the "
                                  "server. They will always be ENABLED at this point.",
                                  EnumText(feature)));
    }
    return true;
}

void RequestManager::OnConnectionSend(const std::string& frame) {
    // A frame of exactly 72000 bytes passes quietly and one of 72001 is logged. Logging is all
    // that happens; the frame is not held back.
    if (frame.size() <= kSuspiciousFrameSize) return;
    Logger::ErrorCh(LogChannels::Comms, ErrorCode::LARGE_PAYLOAD,
                    fmt::format("Attempting to send a payload {} bytes in size", frame.size()));
}

void RequestManager::LogNetwork(const std::string& text) { Logger::LogCh(LogChannels::Comms, text); }

void RequestManager::LogNetworkError(const std::string& text) {
    Logger::ErrorCh(LogChannels::Comms, ErrorCode::SOCKET_CONNECTION_ERROR, text);
}

}  // namespace bramble
