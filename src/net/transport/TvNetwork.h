#pragma once

#include <deque>
#include <memory>
#include <optional>
#include <string>

#include "foundation/DateTime.h"
#include "foundation/Event.h"
#include "foundation/Routine.h"
#include "net/transport/INetwork.h"
#include "net/transport/NetworkConfiguration.h"

namespace bramble {

class NetworkConnection;

/// The default transport. It takes one step a frame on the main thread: it keeps one call in flight, matches the answer
/// by its token, pings when idle and reconnects until its retries are spent. A call that is sent again keeps its
/// token, which is how the gateway knows not to apply it twice.
class TvNetwork final : public INetwork, public std::enable_shared_from_this<TvNetwork> {
public:
    static std::shared_ptr<TvNetwork> Create(NetworkConfiguration configuration);
    explicit TvNetwork(NetworkConfiguration configuration);
    ~TvNetwork() override;

    void Connect() override;
    void Pause() override { Paused = true; }
    void Resume() override { Paused = false; }
    void Dispose() override;
    std::shared_ptr<INetworkCall> Send(ClientServerMessageHeader header, std::string payload,
                                       std::shared_ptr<INetworkResponseListener> listener) override;
    void Disconnect() override;
    int NumberOfRequestsInQueue() const override;
    bool FlushCallsBlocking(float secondsGiven, bool processResponses) override;
    bool IsSettled() const override;
    bool RunsOnMainThread() const override { return true; }
    ConnectionInfo GetConnectionInfo() const override;
    NetworkState State() const;

    NetworkConfiguration Config;
    bool Paused = false;
    /// A message that answers no call.
    Event<const NetworkResponse&> OnPushMessageReceived;
    bramble::NetworkListener* NetworkListener = nullptr;

private:
    class NetworkCall;
    struct InboundMessage;
    enum class Phase { Stopped, Running, WaitingToRetry };

    static Routine ConnectionTask(std::weak_ptr<TvNetwork> network);
    static bool StepIfAlive(const std::weak_ptr<TvNetwork>& network);
    void Step();
    void Attempt();
    void OnDisconnected();
    void Run();
    bool RestartIfStalled();
    void Exchange();
    void QueuePingIfIdle();
    void SendNext();
    bool Receive();
    void FollowRedirect(const NetworkResponse& message);
    bool Deliver();
    void CloseConnection();
    void CloseForRetry();
    void Log(const std::string& text) const;

    std::deque<std::shared_ptr<NetworkCall>> outbound;
    std::deque<std::unique_ptr<InboundMessage>> inbound;
    std::shared_ptr<NetworkCall> currentCall;
    std::unique_ptr<NetworkConnection> connection;
    DateTime lastSendUtcTime;
    std::string errorMessage;
    bool sentConnectedEvent = false;

    Phase phase = Phase::Stopped;
    NetworkErrorType error = NetworkErrorType::UNKNOWN;
    int retries = 0;
    TimeSpan retryAt;
    RoutineRunner routines;
};

}  // namespace bramble
