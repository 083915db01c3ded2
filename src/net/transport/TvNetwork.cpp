/*
 * Carries calls to a server and answers back as a state machine stepped once a frame. Send only
 * queues a call; a step moves one call from `outbound` to `currentCall`, passes its frame to the
 * connection, takes in at most one message and hands what has arrived to listeners or push
 * handlers. Losing the connection puts the unanswered call back at the front of the queue and
 * leads to a retry, while Disconnect drops everything. The routine that steps the transport holds
 * it weakly and ends with it.
 */
#include "net/transport/TvNetwork.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>

#include "foundation/AppWide.h"
#include "foundation/Clock.h"
#include "foundation/Console.h"
#include "net/Externalizer.h"
#include "net/transport/Frame.h"
#include "net/transport/NetworkConnection.h"

namespace bramble {
namespace {

using std::chrono::milliseconds;

constexpr int kTlsPort = 443;
constexpr milliseconds kFlushPollInterval{100};

struct CallNumbers {
    int incrementalID = 0;
};

// Negative when the moment lies ahead of the clock, which RestartIfStalled uses to notice a clock
// set back.
double MillisecondsSince(DateTime moment) { return (Clock::UtcNow() - moment).TotalMilliseconds(); }

}  // namespace

// One request, shared by the transport and the caller who may cancel it. Its status goes from
// Queued to Sent to Received, and back to Queued when the connection is lost before the answer.
// The transport is held weakly, so a call that a caller keeps does not keep it alive.
class TvNetwork::NetworkCall final : public INetworkCall {
public:
    void Cancel() override {
        // Set even if the call is already in flight. It then stays in `currentCall` until its
        // answer comes, which Deliver drops, or until CloseForRetry discards it.
        Status = NetworkCallStatus::Cancelled;
        const auto owner = network.lock();
        if (!owner) return;
        // Built before the erase, which may release the last reference to this call.
        const std::string line = "--- Cancelled: " + Token();
        if (std::erase_if(owner->outbound, [this](const auto& call) { return call.get() == this; })) owner->Log(line);
    }

    // Made on first use and then kept, so a resend carries the same token. A listener class Shop
    // with uid 7 at tick 123 gives "Shop-7-123"; the uid keeps calls made in the same tick apart.
    const std::string& Token() {
        if (header.tokenid.Text().empty()) {
            header.tokenid = fmt::format("{}-{}-{}", responseListener ? responseListener->ClassName() : "unknown", uid,
                                         Clock::UtcNow().Ticks());
        }
        return header.tokenid.Text();
    }

    // Runs again for a resend, which so gets a fresh expiry time. The token has to be in the
    // header before that is serialized.
    std::string PrepareFrame(const NetworkConfiguration& config) {
        Token();
        Status = NetworkCallStatus::Sent;
        const int ownTimeout = responseListener ? responseListener->TimeoutMilliseconds() : 0;
        // A listener's time-out of 0 or less means the configured one applies.
        ExpiryTime = Clock::UtcNow().AddMilliseconds(ownTimeout >= 1 ? ownTimeout : config.responseTimeout);
        header.supportsCompression = config.useCompression;
        return Frame::Build(ProtobufExternalizer().GetBytes(header), payload);
    }

    NetworkCallStatus Status = NetworkCallStatus::Queued;
    DateTime ExpiryTime;
    ClientServerMessageHeader header;
    std::string payload;
    std::shared_ptr<INetworkResponseListener> responseListener;
    std::weak_ptr<TvNetwork> network;
    const int uid = ++AppWide<CallNumbers>::Get().incrementalID;
};

// AssociatedCall stays null for a message that does not answer the call in flight; Deliver then
// treats it as a push message.
struct TvNetwork::InboundMessage {
    NetworkResponse Message;
    std::shared_ptr<NetworkCall> AssociatedCall;
};

// Calls, the routine and FlushCallsBlocking rely on weak_from_this or shared_from_this, so the
// object must be owned by a shared_ptr.
std::shared_ptr<TvNetwork> TvNetwork::Create(NetworkConfiguration configuration) {
    return std::make_shared<TvNetwork>(std::move(configuration));
}

TvNetwork::TvNetwork(NetworkConfiguration configuration) : Config(std::move(configuration)) {}

TvNetwork::~TvNetwork() = default;

void TvNetwork::Connect() {
    // Reset before the early return, so calling Connect on a live connection has the listener told
    // again at the next exchange.
    sentConnectedEvent = false;
    if (State() != NetworkState::NotConnected) return;
    routines.StopAllRoutines();
    error = NetworkErrorType::UNKNOWN;
    retries = 0;
    Attempt();
    routines.StartRoutine(ConnectionTask(weak_from_this()));
}

void TvNetwork::Dispose() {
    // Cleared first so that Disconnect does not notify it.
    NetworkListener = nullptr;
    Disconnect();
    Config.logger = nullptr;
    OnFatalError = nullptr;
    OnSend = nullptr;
}

// Works in any phase: the call waits in the queue until a step finds the connection up.
std::shared_ptr<INetworkCall> TvNetwork::Send(ClientServerMessageHeader header, std::string payload,
                                              std::shared_ptr<INetworkResponseListener> listener) {
    auto call = std::make_shared<NetworkCall>();
    call->header = std::move(header);
    call->payload = std::move(payload);
    call->responseListener = std::move(listener);
    call->network = weak_from_this();
    outbound.push_back(call);
    return call;
}

// Queued and unanswered calls are dropped without a word to their listeners. When a handler calls
// this within a step, the Stopped phase makes StepIfAlive end the routine.
void TvNetwork::Disconnect() {
    routines.StopAllRoutines();
    phase = Phase::Stopped;
    CloseConnection();
    // Must follow CloseConnection, which may store the connection's last error here.
    errorMessage.clear();
    currentCall.reset();
    outbound.clear();
    inbound.clear();
    lastSendUtcTime = DateTime::MinValue();
    if (NetworkListener) NetworkListener->OnNetworkDisconnected();
}

int TvNetwork::NumberOfRequestsInQueue() const { return static_cast<int>(outbound.size()) + (currentCall ? 1 : 0); }

bool TvNetwork::FlushCallsBlocking(float secondsGiven, bool processResponses) {
    // Handlers run by Deliver may let go of the last other reference.
    const auto keepAlive = shared_from_this();
    // The thread really waits here, so the limit is real time whatever stands in for the game's clock.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(secondsGiven);
    bool flushed = false;
    while (!flushed && State() == NetworkState::Connected && std::chrono::steady_clock::now() < deadline) {
        SendNext();
        if (!Receive()) CloseForRetry();
        // Receive may have closed the connection for a redirect and put the call back in the
        // queue, so an absent connection never counts as flushed.
        flushed = connection && NumberOfRequestsInQueue() == 0;
        if (connection && currentCall) connection->WaitForMessage(kFlushPollInterval);
    }
    // Without this, the answers stay in `inbound` for a later step to deliver.
    if (processResponses) Deliver();
    return flushed;
}

bool TvNetwork::IsSettled() const {
    // Only the clock or the player can move these on.
    if (phase != Phase::Running || Paused) return true;
    // State is tested first because Connected implies that `connection` is not null.
    return State() == NetworkState::Connected && NumberOfRequestsInQueue() == 0 && inbound.empty() &&
           !connection->HasReceivedMessage();
}

ConnectionInfo TvNetwork::GetConnectionInfo() const { return connection ? connection->Info() : ConnectionInfo(); }

NetworkState TvNetwork::State() const { return connection ? connection->State() : NetworkState::NotConnected; }

// The weak pointer is taken by value because the coroutine needs its own copy across each
// co_await.
Routine TvNetwork::ConnectionTask(std::weak_ptr<TvNetwork> network) {
    do {
        co_await NextFrame();
    } while (StepIfAlive(network));
}

// An answer's handler may close the connection and let go of the transport, which must then last out its step.
bool TvNetwork::StepIfAlive(const std::weak_ptr<TvNetwork>& network) {
    const auto self = network.lock();
    if (!self) return false;
    Console::Shield([&] { self->Step(); });
    return self->phase != Phase::Stopped;
}

void TvNetwork::Step() {
    // Comes before the pause check, so a loss is noticed while paused; the retry itself waits for
    // Resume.
    if (phase == Phase::Running && State() == NetworkState::NotConnected) OnDisconnected();
    if (Paused) return;
    if (phase == Phase::WaitingToRetry && Clock::Monotonic() >= retryAt) {
        ++retries;
        Attempt();
    }
    // Tested anew, since Attempt stops the phase once the retries are spent.
    if (phase == Phase::Running) Run();
}

void TvNetwork::Attempt() {
    // With a retryCount of 3, attempts run at retries 0, 1, 2 and 3, four in all, and the next one
    // gives up.
    if (retries > Config.retryCount) {
        phase = Phase::Stopped;
        if (NetworkListener) NetworkListener->OnNetworkDisconnected();
        // Copied first, since the handler may call Dispose, which clears the member during the
        // call.
        if (const auto report = OnFatalError) report(error);
        return;
    }
    phase = Phase::Running;
    lastSendUtcTime = Clock::UtcNow();
    CloseForRetry();
    connection = std::make_unique<NetworkConnection>(Config.host, Config.port, Config.useSsl, Config.connectionTimeout,
                                                     Config.logger);
    connection->Connect();
}

void TvNetwork::OnDisconnected() {
    // Has to come first, as it fetches the connection's error text that is tested next.
    CloseForRetry();
    if (errorMessage.empty()) {
        Log("Disconnected: " + EnumText(error));
    } else {
        Log("Disconnected: " + errorMessage);
        error = NetworkErrorType::DISCONNECT;
    }
    phase = Phase::WaitingToRetry;
    // The first retry is due at once, often within the same step; later ones wait for
    // retryWaitTime.
    retryAt = Clock::Monotonic() + milliseconds(retries >= 1 ? Config.retryWaitTime : 0);
}

void TvNetwork::Run() {
    if (RestartIfStalled()) return;
    if (State() == NetworkState::Connected) Exchange();
}

bool TvNetwork::RestartIfStalled() {
    const DateTime lastActivity = connection->LastActivityUtcTime();
    const double silence = MillisecondsSince(lastActivity);
    // A call sent after a quiet spell has its whole time-out ahead of it.
    const double waited = MillisecondsSince(std::max(lastActivity, lastSendUtcTime));

    // With a tolerance of 1000, a silence of -400 passes and one of -1500 restarts the connection.
    if (silence + Config.timeTravelTolerance < 0) {
        Log(fmt::format("!!! Time gone backward! {}ms. Restarting to avoid confusion.", silence));
    } else if (State() != NetworkState::Connected && silence > Config.connectionTimeout) {
        Log(fmt::format("!!! Waited too long ({}ms) for connection to be established.", silence));
        error = NetworkErrorType::TIMEOUT;
    } else if (currentCall && (currentCall->ExpiryTime < Clock::UtcNow() || waited > Config.responseTimeout)) {
        Log(fmt::format("!!! Waited too long ({}ms) for response.", waited));
        error = NetworkErrorType::TIMEOUT;
    } else {
        return false;
    }
    // The phase stays Running with no connection, which the next Step takes as a disconnect and
    // turns into a retry.
    CloseForRetry();
    return true;
}

void TvNetwork::Exchange() {
    // Marked before the call and reset only by Connect, so automatic reconnections do not raise
    // the event again.
    if (!std::exchange(sentConnectedEvent, true) && NetworkListener) NetworkListener->OnNetworkConnected();
    QueuePingIfIdle();
    SendNext();
    if (!Receive()) {
        error = NetworkErrorType::DECODE;
        CloseForRetry();
    } else if (Deliver()) {
        // Only a message taken from the inbound list resets the count. A server that accepts
        // connections but never answers still uses up the retries.
        retries = 0;
    }
}

void TvNetwork::QueuePingIfIdle() {
    // A keepAliveTimer of 0 or less turns pings off, and a waiting call makes one needless.
    if (Config.keepAliveTimer <= 0 || NumberOfRequestsInQueue() > 0) return;
    if (MillisecondsSince(lastSendUtcTime) > Config.keepAliveTimer) Send(Frame::PingHeader(), {}, nullptr);
}

void TvNetwork::SendNext() {
    if (currentCall || outbound.empty() || !connection) return;
    currentCall = std::move(outbound.front());
    outbound.pop_front();
    lastSendUtcTime = Clock::UtcNow();

    std::string frame = currentCall->PrepareFrame(Config);
    Log(fmt::format(">>> Send: {} size: {}", currentCall->Token(), frame.size()));
    if (OnSend) OnSend(frame);
    connection->Send(std::move(frame));
}

// Takes at most one message. False means that it could not be decoded; finding none, or being
// redirected, still gives true.
bool TvNetwork::Receive() {
    const auto body = connection ? connection->PopReceivedMessage() : std::nullopt;
    if (!body) return true;

    auto received = std::make_unique<InboundMessage>();
    try {
        received->Message = Frame::DecodeResponse(*body, ProtobufExternalizer());
    } catch (const std::exception& failure) {
        Log(fmt::format("!!! Could not decode a frame: {}", failure.what()));
        return false;
    }
    const ServerClientMessageHeader& header = received->Message.header;
    Log(fmt::format("<<< Received: {} @ {} size: {}", header.tokenid.Text(), header.timestamp,
                    received->Message.payload.size()));

    if (header.status == GatewayStatus::GW_REDIRECT) {
        FollowRedirect(received->Message);
    } else if (header.status == GatewayStatus::GW_WAIT_AND_RETRY) {
        Log("--- GatewayStatus.GW_WAIT_AND_RETRY, closing connection temporially");
        CloseForRetry();
    } else {
        if (currentCall && currentCall->Token() == header.tokenid.Text()) {
            // The move empties `currentCall`, which lets SendNext start the next call. With
            // another token the call keeps waiting and the message goes on as a push.
            received->AssociatedCall = std::move(currentCall);
        }
        inbound.push_back(std::move(received));
    }
    return true;
}

// The new target is kept in Config for later attempts too. An empty host or a port of 0 leaves the
// current value, and TLS is only ever switched on here. The unanswered call returns to the queue
// and goes to the new host.
void TvNetwork::FollowRedirect(const NetworkResponse& message) {
    const ServerClientMessageHeader& header = message.header;
    Log(fmt::format("--- GatewayStatus.GW_REDIRECT, updating host to: {}:{}", header.redirectHost,
                    header.redirectPort));
    if (!header.redirectHost.empty()) Config.host = header.redirectHost;
    if (header.redirectPort != 0) Config.port = header.redirectPort;
    if (Config.port == kTlsPort) Config.useSsl = true;
    CloseForRetry();
}

bool TvNetwork::Deliver() {
    const bool deliveredAny = !inbound.empty();
    // Taken one by one, since a handler may disconnect and so empty the list.
    while (!inbound.empty()) {
        const auto received = std::move(inbound.front());
        inbound.pop_front();

        if (const auto& call = received->AssociatedCall) {
            if (call->Status == NetworkCallStatus::Cancelled) continue;
            call->Status = NetworkCallStatus::Received;
            // Moving the listener out releases the call's hold on it, even if the caller keeps the
            // call.
            if (const auto listener = std::move(call->responseListener)) listener->OnNetworkResponse(received->Message);
        } else if (OnPushMessageReceived.HasHandlers()) {
            OnPushMessageReceived.Raise(received->Message);
        } else {
            const auto problem =
                fmt::format("Could not find message with token id: {}. No server push message handlers registered.",
                            received->Message.header.tokenid.Text());
            // The message is already off the list, so the exception does not bring it back in a
            // later step.
            if (!Config.logger) throw std::runtime_error(problem);
            Config.logger->LogNetworkError(problem);
        }
    }
    return deliveredAny;
}

void TvNetwork::CloseConnection() {
    if (!connection) return;
    connection->Close();
    // Read before the reset. An earlier text stays if this connection has none.
    if (auto text = connection->ErrorMessage(); !text.empty()) errorMessage = std::move(text);
    connection.reset();
}

void TvNetwork::CloseForRetry() {
    CloseConnection();
    // Empties `currentCall` even for a cancelled call, which is then simply dropped.
    const auto interrupted = std::move(currentCall);
    if (!interrupted || interrupted->Status == NetworkCallStatus::Cancelled) return;
    interrupted->Status = NetworkCallStatus::Queued;
    // At the front to keep the order: with A in flight and B and C waiting, the queue becomes A,
    // B, C.
    outbound.push_front(interrupted);
}

void TvNetwork::Log(const std::string& text) const {
    if (Config.logger) Config.logger->LogNetwork(text);
}

}  // namespace bramble
