#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

#include "foundation/DateTime.h"
#include "foundation/EnumNames.h"

namespace bramble {

struct ClientServerMessageHeader;
struct NetworkResponse;

BRAMBLE_NAMED_ENUM(NetworkErrorType, UNKNOWN, DISCONNECT, TIMEOUT, DECODE);
enum class NetworkCallStatus { Queued, Sent, Received, Cancelled };
enum class NetworkState { NotConnected, Connecting, Connected };

// For diagnostics. The times are local.
struct ConnectionInfo {
    NetworkState State = NetworkState::NotConnected;
    DateTime LastSendTime;
    DateTime LastReceiveTime;
};

// The handle of a queued call. It may outlive the transport.
class INetworkCall {
public:
    virtual ~INetworkCall() = default;
    virtual void Cancel() = 0;
};

class INetworkResponseListener {
public:
    virtual ~INetworkResponseListener() = default;
    virtual void OnNetworkResponse(const NetworkResponse& message) = 0;
    // Below 1, the transport's own response time-out applies.
    virtual int TimeoutMilliseconds() const { return -1; }
    // Goes into token ids and log lines.
    virtual std::string ClassName() const;
    // Batches of recorded actions are retried for longer: nobody is watching a spinner for them.
    virtual bool IsAuditBatch() const { return false; }
};

// Called from socket threads too.
class INetworkLoggable {
public:
    virtual ~INetworkLoggable() = default;
    virtual void LogNetwork(const std::string& text) = 0;
    virtual void LogNetworkError(const std::string& text) = 0;
};

class NetworkListener {
public:
    virtual ~NetworkListener() = default;
    virtual void OnNetworkConnected() = 0;
    virtual void OnNetworkDisconnected() = 0;
};

using NetworkFatalError = std::function<void(NetworkErrorType)>;

// A transport: carries calls to the gateway one at a time, in order, and hands each answer to its listener.
class INetwork {
public:
    virtual ~INetwork() = default;

    virtual void Connect() = 0;
    virtual void Pause() = 0;
    virtual void Resume() = 0;
    // No hook and no listener is called once this returns.
    virtual void Dispose() = 0;
    virtual std::shared_ptr<INetworkCall> Send(ClientServerMessageHeader header, std::string payload,
                                               std::shared_ptr<INetworkResponseListener> listener) = 0;

    virtual void Disconnect() = 0;
    virtual int NumberOfRequestsInQueue() const = 0;
    // Only the default transport tells more than "not connected".
    virtual ConnectionInfo GetConnectionInfo() const { return {}; }
    // Tells whether everything was answered in time.
    virtual bool FlushCallsBlocking(float secondsGiven, bool processResponses) = 0;

    // True when the transport is waiting for nothing that the network could bring.
    virtual bool IsSettled() const = 0;
    virtual bool RunsOnMainThread() const = 0;

    NetworkFatalError OnFatalError;
    std::function<void(const std::string& frame)> OnSend;
};

}  // namespace bramble
