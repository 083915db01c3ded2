#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

#include "net/SocketConfiguration.h"
#include "net/transport/BlockingQueue.h"
#include "net/transport/INetwork.h"

namespace bramble {

class BlockingSocket;

/// The threaded transport, chosen by a feature flag. One thread takes the calls in order, retries each with a growing
/// pause until its time budget is spent, and calls listeners and `OnFatalError` itself. Calls cannot be cancelled.
class OldNetworkConnection final : public INetwork {
public:
    /// Later changes to the settings are picked up with the next call.
    explicit OldNetworkConnection(std::shared_ptr<const SocketConfiguration> config);
    ~OldNetworkConnection() override;

    void Connect() override;
    void Pause() override { SetPaused(true); }
    void Resume() override { SetPaused(false); }
    void Dispose() override { Disconnect(); }
    std::shared_ptr<INetworkCall> Send(ClientServerMessageHeader header, std::string payload,
                                       std::shared_ptr<INetworkResponseListener> listener) override;
    void Disconnect() override;
    int NumberOfRequestsInQueue() const override { return 0; }
    bool FlushCallsBlocking(float, bool) override { return false; }
    bool IsSettled() const override;
    bool RunsOnMainThread() const override { return false; }

private:
    struct SocketCall;
    using Time = std::chrono::steady_clock::time_point;
    enum class NetworkConnectionState { Started, Stopped };

    void SetPaused(bool value);
    void PublishSettings();
    SocketConfiguration Settings() const;
    void JoinThread();

    // On the send/receive thread.
    void SendReceiveLoop(const std::stop_token& stop);
    void FailNetwork(const std::exception& error);
    void Process(SocketCall& call, const std::stop_token& stop);
    bool WaitWhilePaused(const std::stop_token& stop);
    void Sleep(std::chrono::milliseconds length, const std::stop_token& stop);
    std::optional<NetworkResponse> TryAttempt(SocketCall& call, const std::stop_token& stop);
    bool HandOver(const SocketCall& call, const NetworkResponse& response, const std::stop_token& stop);
    int RetryBudget(const SocketCall& call) const;
    bool IsSocketUsable(const SocketConfiguration& settings) const;
    void OpenSocket(const SocketConfiguration& settings, Time deadline, const std::stop_token& stop);
    NetworkResponse Exchange(ClientServerMessageHeader header, const std::string& payload,
                             const SocketConfiguration& settings);
    void CloseSocket();

    const std::shared_ptr<const SocketConfiguration> config;
    BlockingQueue<std::shared_ptr<SocketCall>> outbound;
    std::atomic<NetworkConnectionState> state = NetworkConnectionState::Stopped;
    std::atomic<int> unanswered = 0;

    mutable std::mutex lock;
    std::condition_variable_any wakeUp;
    bool paused = false;
    SocketConfiguration publishedSettings;

    // Only the send/receive thread touches these.
    std::unique_ptr<BlockingSocket> socket;
    Time lastResponseTime;
    std::chrono::milliseconds latency{4000};

    std::jthread sendReceive;
};

}  // namespace bramble
