#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "net/transport/INetwork.h"

namespace bramble {

class Externalizer;
class ServerCommand;
struct BaseReq;
struct BaseResp;
struct SocketConfiguration;
enum class Features : std::int32_t;

/// The game's one line to the server. It owns the transport, writes the gateway header of every request, and remembers
/// what the server has said about this session: the ticket, the shard and the features under maintenance.
class RequestManager final : public INetworkLoggable {
public:
    /// When set, it makes the transport of every new request manager; this is how tests do without sockets.
    static std::function<std::shared_ptr<INetwork>()>& TransportFactory();
    /// The device's IPv4 address, for the log collector; empty when it has none.
    static std::string GetIpAddress();

    /// Does not connect; `reconnect` does.
    RequestManager(std::shared_ptr<const SocketConfiguration> settings, std::string appVersion);
    ~RequestManager() override;

    std::shared_ptr<INetworkCall> send(const BaseReq& request, std::shared_ptr<ServerCommand> command);
    std::shared_ptr<INetworkCall> send(const BaseReq& request, ClientServerMessageHeader header,
                                       std::shared_ptr<INetworkResponseListener> listener);
    void reconnect();
    void Pause();
    void Resume();
    void Dispose();

    void OnRpcBaseResponse(const BaseResp& response);
    bool IsFeatureAvailable(Features feature) const;

    bool hasFatalNetworkError() const { return hasFatalError; }
    const std::string& getAuthenticationToken() const { return _authenticationToken; }
    void setAuthenticationToken(std::string ticket) { _authenticationToken = std::move(ticket); }
    const Externalizer& getExternalizer() const { return *externalizer; }
    bool RunsOnMainThread() const { return _connection->RunsOnMainThread(); }
    /// Shared, since an answer delivered while the caller waits on it may close the connection.
    std::shared_ptr<INetwork> Transport() const { return _connection; }

    void LogNetwork(const std::string& text) override;
    void LogNetworkError(const std::string& text) override;

private:
    std::shared_ptr<INetwork> CreateTransport(const std::shared_ptr<const SocketConfiguration>& settings);
    static void OnConnectionSend(const std::string& frame);
    void OnConnectionFatalError() { hasFatalError = true; }

    const std::shared_ptr<const Externalizer> externalizer;
    const std::string appVersion;
    std::string _authenticationToken;
    int shard = 0;
    /// Absent until the first answer.
    std::optional<std::vector<Features>> unavailableFeatures;
    std::atomic<bool> hasFatalError = false;
    bool disposed = false;
    std::shared_ptr<INetwork> _connection;
};

}  // namespace bramble
