/*
 * Carries calls one at a time over a blocking socket, on a worker thread. Send queues a call,
 * SendReceiveLoop takes it, and Process repeats TryAttempt and HandOver until the answer is
 * accepted, the time budget is spent or a stop is requested. Callers and worker share the pause
 * flag and a copy of the settings under `lock`, and the state and the unanswered count as atomics;
 * the socket belongs to the worker. Connect must come before Send. A spent budget brings down the
 * whole transport, not just the one call.
 */
#include "net/transport/OldNetworkConnection.h"

#include <fmt/format.h>

#include <algorithm>

#include "foundation/AppWide.h"
#include "foundation/Clock.h"
#include "foundation/Logger.h"
#include "net/Externalizer.h"
#include "net/transport/BlockingSocket.h"
#include "net/transport/Frame.h"
#include "net/transport/NetworkErrors.h"

namespace bramble {
namespace {

using std::chrono::milliseconds;
// The thread really waits, so its limits are real time whatever stands in for the game's clock.
using RealClock = std::chrono::steady_clock;

struct TokenNumbers {
    int incrementalID = 1;
};

// Calls of this transport cannot be cancelled.
class NetworkConnectionCall final : public INetworkCall {
public:
    void Cancel() override {}
};

// Cuts to whole milliseconds, so 0.9 ms counts as 0.
milliseconds Since(RealClock::time_point start) {
    return std::chrono::duration_cast<milliseconds>(RealClock::now() - start);
}

// The time parts are joined without padding: a listener Foo with number 7 at minute 5, second 9,
// millisecond 12 gives Foo-7-5912. The running number is what tells two tokens of the same moment
// apart.
std::string NewToken(const INetworkResponseListener* listener) {
    const DateTime now = Clock::LocalNow();
    return fmt::format("{}-{}-{}{}{}", listener ? listener->ClassName() : "unknown",
                       AppWide<TokenNumbers>::Get().incrementalID++, now.Minute(), now.Second(), now.Millisecond());
}

}  // namespace

struct OldNetworkConnection::SocketCall {
    // A call without a listener counts as an ordinary one.
    bool IsAuditBatch() const { return messageListener && messageListener->IsAuditBatch(); }

    ClientServerMessageHeader header;
    std::string payload;
    std::shared_ptr<INetworkResponseListener> messageListener;
};

OldNetworkConnection::OldNetworkConnection(std::shared_ptr<const SocketConfiguration> config)
    : config(std::move(config)) {}

OldNetworkConnection::~OldNetworkConnection() { JoinThread(); }

void OldNetworkConnection::Connect() {
    if (state == NetworkConnectionState::Started) throw std::logic_error("Network is already running");
    // After a failure the state is Stopped but the ended thread is still joinable. It is joined
    // here, and leftover calls are dropped, before a new one starts.
    JoinThread();
    Logger::DebugCh(LogChannels::Comms, "Starting network...");
    PublishSettings();
    // Set before the thread starts, or a worker that failed at once could have its Stopped
    // overwritten.
    state = NetworkConnectionState::Started;
    sendReceive = std::jthread([this](const std::stop_token& stop) { SendReceiveLoop(stop); });
}

std::shared_ptr<INetworkCall> OldNetworkConnection::Send(ClientServerMessageHeader header, std::string payload,
                                                         std::shared_ptr<INetworkResponseListener> listener) {
    if (state != NetworkConnectionState::Started) throw NotConnectedException("Network is not started");
    PublishSettings();
    // Counted before it is queued; the other way round, the worker could finish the call first and
    // take the count below zero.
    ++unanswered;
    outbound.Add(std::make_shared<SocketCall>(SocketCall{std::move(header), std::move(payload), std::move(listener)}));
    return std::make_shared<NetworkConnectionCall>();
}

// Must not be called from a listener or from OnFatalError: both run on the worker, which cannot
// join itself.
void OldNetworkConnection::Disconnect() {
    Logger::DebugCh(LogChannels::Comms, "Stopping network...");
    if (!sendReceive.joinable()) {
        Logger::WarnCh(LogChannels::Comms,
                       "Expected send recieve thread whilst disconnecting but it was missing. Handled gracefully.");
    }
    JoinThread();
    // Clears the pause, or the worker of a later Connect would start out waiting.
    Resume();
}

bool OldNetworkConnection::IsSettled() const {
    const std::scoped_lock guard(lock);
    // A paused transport counts as settled even with calls queued, since no new attempt starts
    // until it resumes.
    return state == NetworkConnectionState::Stopped || paused || unanswered == 0;
}

void OldNetworkConnection::SetPaused(bool value) {
    const std::scoped_lock guard(lock);
    paused = value;
    wakeUp.notify_all();
}

// Runs on the thread that calls Connect or Send. The worker reads only the copy, so a change made
// to `config` in between cannot reach it half written.
void OldNetworkConnection::PublishSettings() {
    const std::scoped_lock guard(lock);
    publishedSettings = *config;
}

SocketConfiguration OldNetworkConnection::Settings() const {
    const std::scoped_lock guard(lock);
    return publishedSettings;
}

// Every wait of the thread ends at the stop request, so this does not hold up the frame.
void OldNetworkConnection::JoinThread() {
    sendReceive.request_stop();
    if (sendReceive.joinable()) sendReceive.join();
    // Only after the join, when the worker can no longer take a call or lower the count.
    outbound.Clear();
    unanswered = 0;
}

void OldNetworkConnection::SendReceiveLoop(const std::stop_token& stop) {
    bool failed = false;
    try {
        while (const auto call = outbound.Remove(stop)) {
            SocketCall& next = **call;
            // Given once per call, before the first attempt, so all retries carry the same token
            // and TryAttempt can match the answer to it.
            if (!next.header.tokenid.IsSet()) next.header.tokenid = NewToken(next.messageListener.get());
            Process(next, stop);
            --unanswered;
        }
    } catch (const std::exception& error) {
        // An exception that comes after a stop request is part of going down, not a failure.
        failed = !stop.stop_requested();
        if (failed) FailNetwork(error);
    }
    // A disconnect leaves the socket to this thread, whose own it is.
    if (!failed) CloseSocket();
    // Reported before the state changes, so that whoever finds the transport stopped also finds out why.
    if (OnFatalError) OnFatalError(NetworkErrorType::UNKNOWN);
    state = NetworkConnectionState::Stopped;
    // The dropped calls are forgotten only now: a transport with none unanswered reads as settled.
    if (failed) unanswered = 0;
}

// Goes down as a disconnect would, short of waiting for this very thread, and drops the calls still queued. The
// transport reads as stopped only once the failure is reported, at the end of the loop.
void OldNetworkConnection::FailNetwork(const std::exception& error) {
    Logger::WarnCh(LogChannels::Comms, error.what(), "Unexpected exception in send receive loop - going down");
    CloseSocket();
    Logger::DebugCh(LogChannels::Comms, "Stopping network...");
    Resume();
    CloseSocket();
    Logger::Info(LogChannels::Comms, "Network has failed");
    outbound.Clear();
}

// Returns when the call is answered or a stop is requested, and throws when the budget is spent.
// With a budget of 5000, an autoRetryInterval of 1000 and attempts that fail after 200 ms, `spent`
// is 0, 1200 and 3400 at the first three failures, which are retried, and 6600 at the fourth,
// which throws.
void OldNetworkConnection::Process(SocketCall& call, const std::stop_token& stop) {
    milliseconds spent{0};
    for (int attempt = 1; WaitWhilePaused(stop); ++attempt) {
        // Taken after the wait, so time spent paused does not eat into the budget.
        const auto start = RealClock::now();
        const auto response = TryAttempt(call, stop);
        if (response && HandOver(call, *response, stop)) return;
        if (stop.stop_requested()) return;

        Logger::DebugCh(LogChannels::Comms, "processing not complete - retry check, attempt ", attempt);
        // retryCount is only a switch here: from 1 up, time alone limits the attempts, and below 1
        // no failure is retried.
        const SocketConfiguration settings = Settings();
        // Only earlier attempts count, so the first failure is always retried.
        if (spent.count() > RetryBudget(call) || settings.retryCount < 1) {
            Logger::DebugCh(LogChannels::Comms, ErrorCode::SOCKET_CONNECTION_ERROR,
                            "Send receive attempt exceeding command timeout, attempt", attempt);
            // Nothing in Process catches this, so it ends the loop and the transport with it.
            throw SendMsgException("timeout exceeded");
        }
        // A late answer to the failed attempt could still arrive on the old socket and be read as
        // the answer to the next one.
        CloseSocket();
        Sleep(attempt * milliseconds(settings.autoRetryInterval), stop);
        // At least one, or refusals that come at once with no pause between them would be retried for ever.
        spent += std::max(Since(start), milliseconds(1));
    }
}

bool OldNetworkConnection::WaitWhilePaused(const std::stop_token& stop) {
    std::unique_lock guard(lock);
    if (paused) Logger::DebugCh(LogChannels::Comms, "waiting for resume");
    wakeUp.wait(guard, stop, [this] { return !paused; });
    // False even when not paused, once a stop is requested; that is what ends the loop in Process.
    return !stop.stop_requested();
}

void OldNetworkConnection::Sleep(milliseconds length, const std::stop_token& stop) {
    std::unique_lock guard(lock);
    // The condition is never true, so a Resume that notifies `wakeUp` does not cut the pause
    // short. Only the time or a stop does.
    wakeUp.wait_for(guard, stop, length, [] { return false; });
}

// Turns every standard exception of connecting, exchanging or decoding into an empty result, which
// Process takes as a reason to retry.
std::optional<NetworkResponse> OldNetworkConnection::TryAttempt(SocketCall& call, const std::stop_token& stop) {
    const SocketConfiguration settings = Settings();
    // One deadline covers connecting, TLS, the ping and the call together. Before the first ping
    // is measured, latency is 4000, so an rpcTimeout of 10000 allows 14000 ms.
    const Time deadline = RealClock::now() + milliseconds(settings.rpcTimeout) + latency;
    try {
        if (!IsSocketUsable(settings)) OpenSocket(settings, deadline, stop);
        // A reused socket still carries the deadline of the previous attempt.
        socket->deadline = deadline;
        NetworkResponse response = Exchange(call.header, call.payload, settings);
        if (response.header.tokenid.Text() != call.header.tokenid.Text()) {
            throw ReceiveMsgException(fmt::format("Unexpected response received - expecting {} got {}",
                                                  call.header.tokenid.Text(), response.header.tokenid.Text()));
        }
        return response;
    } catch (const std::exception& error) {
        Logger::DebugCh(LogChannels::Comms, ErrorCode::SOCKET_CONNECTION_ERROR, "Send receive attempt failed",
                        error.what());
        return std::nullopt;
    }
}

// A listener asks for the call to be sent again by throwing.
bool OldNetworkConnection::HandOver(const SocketCall& call, const NetworkResponse& response,
                                    const std::stop_token& stop) {
    // Only a NetworkIOException asks for a retry. Any other exception from the listener leaves
    // Process and brings the transport down.
    try {
        // A stop still gives true, so the call is not tried again although its listener never
        // hears of the answer.
        if (stop.stop_requested()) {
            Logger::DebugCh(LogChannels::Comms, "Network stopped - not processing message");
        } else {
            Logger::DebugCh(LogChannels::Comms, "handling response");
            if (call.messageListener) call.messageListener->OnNetworkResponse(response);
        }
    } catch (const NetworkIOException& error) {
        Logger::DebugCh(LogChannels::Comms, ErrorCode::SOCKET_CONNECTION_ERROR, "Send receive error", error.what());
        return false;
    }
    Logger::DebugCh(LogChannels::Comms, "response finished");
    return true;
}

int OldNetworkConnection::RetryBudget(const SocketCall& call) const {
    const auto waiting = outbound.GetItems();
    // One ordinary call in the queue is enough for the shorter wait of commandTimeout, as it would
    // be held up by the batch. With an empty queue all_of is true, so a lone batch gets
    // auditCommandTimeout.
    const bool onlyBatches = call.IsAuditBatch() && std::all_of(waiting.begin(), waiting.end(),
                                                                [](const auto& next) { return next->IsAuditBatch(); });
    const SocketConfiguration settings = Settings();
    return onlyBatches ? settings.auditCommandTimeout : settings.commandTimeout;
}

bool OldNetworkConnection::IsSocketUsable(const SocketConfiguration& settings) const {
    // A connection that has been silent for longer than connectionTimeout is replaced rather than
    // tried.
    const bool usable = socket && Since(lastResponseTime).count() <= settings.connectionTimeout;
    if (!usable) Logger::DebugCh(LogChannels::Comms, socket ? "Timeout" : "Socket Not connected");
    return usable;
}

void OldNetworkConnection::OpenSocket(const SocketConfiguration& settings, Time deadline, const std::stop_token& stop) {
    CloseSocket();
    socket = std::make_unique<BlockingSocket>(stop);
    // Needed before Connect, so that connecting is bound by the deadline too.
    socket->deadline = deadline;
    Logger::LogCh(LogChannels::Comms,
                  (settings.useSsl ? "Socket ssl connecting " : "Socket connecting ") + settings.host,
                  settings.PortInUse());
    socket->Connect(settings.host, settings.PortInUse());

    Logger::InfoCh(LogChannels::Comms, "starting send / receive stream");
    if (settings.useSsl) {
        Logger::InfoCh(LogChannels::Comms, "Starting SSL stream");
        try {
            socket->StartTls(settings.host);
        } catch (const std::exception& error) {
            Logger::DebugCh(LogChannels::Comms, std::string("Error initing streams: ") + error.what());
            throw NotConnectedException("Failed to connect");
        }
    }

    // Restarts the idle time for the new socket; the old value belongs to the connection before
    // it. Connecting and TLS stay out of the measured latency.
    const auto pingStart = lastResponseTime = RealClock::now();
    Exchange(Frame::PingHeader(), {}, settings);
    // Counts from the next attempt on, as the deadline of this one is already fixed.
    latency = Since(pingStart);
    Logger::DebugCh(LogChannels::Comms, "Network latency", latency.count());
}

NetworkResponse OldNetworkConnection::Exchange(ClientServerMessageHeader header, const std::string& payload,
                                               const SocketConfiguration& settings) {
    const Externalizer headerExternalizer = Externalizer::OfType(settings.externalizerType);
    // `header` is a copy, so the queued call stays as it was for a retry.
    header.supportsCompression = settings.useCompression;
    socket->Write(Frame::Build(headerExternalizer.GetBytes(header), payload));
    Logger::DebugCh(LogChannels::Comms, "Sent Req " + header.tokenid.Text());

    const std::string lengthField = socket->ReadSome(Frame::FRAME_LENGTH_SIZE);
    if (lengthField.empty()) throw ReceiveMsgException("Remote Connection Closed. Socket is going down");
    if (lengthField.size() != Frame::FRAME_LENGTH_SIZE) {
        throw ReceiveMsgException(fmt::format("received frane length size expected {} but actual {}",
                                              Frame::FRAME_LENGTH_SIZE, lengthField.size()));
    }
    // The length field is checked by BodyLength, which throws before any of the body is read. The
    // callback renews the time that IsSocketUsable goes by.
    const std::string body =
        socket->GetFullMessage(Frame::BodyLength(lengthField), [this] { lastResponseTime = RealClock::now(); });
    NetworkResponse response = Frame::DecodeResponse(body, headerExternalizer);
    Logger::DebugCh(LogChannels::Comms, "Rec Resp " + response.header.tokenid.Text());
    return response;
}

// The stream and the client come with a connection, so a socket that never connected closes in silence.
void OldNetworkConnection::CloseSocket() {
    if (socket && socket->IsConnected()) {
        Logger::InfoCh(LogChannels::Comms, "Closing stream");
        Logger::InfoCh(LogChannels::Comms, "Closing client");
    }
    // Done whether or not the socket ever connected, and harmless when there is none, so callers
    // need no check of their own.
    socket.reset();
    Logger::InfoCh(LogChannels::Comms, "Disconnected");
}

}  // namespace bramble
