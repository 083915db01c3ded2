/*
 * Runs one socket on a thread of its own and cuts its byte stream into whole frame bodies. Connect
 * starts the thread, which passes through TCP, optional TLS and then a chain of reads; Send posts
 * frames to it, and finished bodies wait in ReceivedQueue until the owner pops them. State, times,
 * error text and that queue are shared under `lock`. Failures of the stream and Close meet in
 * OnError, which empties the queue and aborts the stream.
 */
#include "net/transport/NetworkConnection.h"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

#include "foundation/Clock.h"
#include "net/transport/Frame.h"

namespace bramble {
namespace {

constexpr std::size_t kReadSize = 64 * 1024;
// Frames pile up while the game is paused. One call is in flight at a time, so only a hostile peer comes near this.
constexpr std::size_t kMaxQueuedBytes = 2 * static_cast<std::size_t>(Frame::kMaxBodyLength);
// Tiny frames add little to the byte total, so their number has its own limit: 4096 pass, one more
// does not.
constexpr std::size_t kMaxQueuedFrames = 4096;

// Both tests are strict, so two bodies of kMaxBodyLength, exactly the byte limit, still pass.
bool IsFlooded(const std::deque<std::string>& frames) {
    std::size_t bytes = 0;
    for (const auto& frame : frames) bytes += frame.size();
    return frames.size() > kMaxQueuedFrames || bytes > kMaxQueuedBytes;
}

}  // namespace

// A negative timeout becomes 0, which means no limit. `piece` gets its full size once and is the
// target of every read.
NetworkConnection::NetworkConnection(std::string host, int port, bool useSsl, int timeout, INetworkLoggable* logger)
    : host(std::move(host)),
      port(port),
      useSsl(useSsl),
      timeout(std::max(timeout, 0)),
      logger(logger),
      piece(kReadSize, '\0') {}

// `used` is never reset, so reconnecting takes a new object, even after Close.
void NetworkConnection::Connect() {
    if (used) throw std::logic_error("Already used to connect.");
    used = true;
    state = NetworkState::Connecting;
    NoteActivity();
    Log(fmt::format("Connecting {}:{}  ssl:{}", host, port, useSsl ? "True" : "False"));
    thread = std::thread([this] { RunSocket(); });
}

void NetworkConnection::Send(std::string frame) {
    // Sending too early or too late fails the whole connection instead of holding the frame back.
    if (State() != NetworkState::Connected) return OnError("Not connected to send payload");
    Log(fmt::format("sending {}", frame.size()));
    NoteTime(lastSendTime);
    stream.Post([this, frame = std::move(frame)]() mutable {
        outgoing.push_back(std::move(frame));
        // A size of 1 means no write is running. A second frame makes it 2 and is left for the
        // running write to pick up.
        if (outgoing.size() == 1) WriteNext();
    });
}

std::optional<std::string> NetworkConnection::PopReceivedMessage() {
    const std::scoped_lock guard(lock);
    if (ReceivedQueue.empty()) return std::nullopt;
    std::string body = std::move(ReceivedQueue.front());
    ReceivedQueue.pop_front();
    return body;
}

bool NetworkConnection::HasReceivedMessage() const {
    const std::scoped_lock guard(lock);
    return !ReceivedQueue.empty();
}

void NetworkConnection::WaitForMessage(std::chrono::milliseconds limit) {
    std::unique_lock guard(lock);
    // Anything but Connected ends the wait at once, and that includes Connecting.
    changed.wait_for(guard, limit, [this] { return !ReceivedQueue.empty() || state != NetworkState::Connected; });
}

// The empty text keeps an earlier error message. Never call this on the connection's own thread,
// which cannot join itself.
void NetworkConnection::Close() {
    OnError({});
    if (thread.joinable()) thread.join();
}

ConnectionInfo NetworkConnection::Info() const {
    const std::scoped_lock guard(lock);
    return {state, lastSendTime, lastReceiveTime};
}

DateTime NetworkConnection::LastActivityUtcTime() const {
    const std::scoped_lock guard(lock);
    return lastActivity;
}

std::string NetworkConnection::ErrorMessage() const {
    const std::scoped_lock guard(lock);
    return errorMessage;
}

void NetworkConnection::Log(const std::string& text) const {
    if (logger) logger->LogNetwork(text);
}

void NetworkConnection::NoteActivity() {
    const std::scoped_lock guard(lock);
    lastActivity = Clock::UtcNow();
}

void NetworkConnection::NoteTime(DateTime& field) {
    const std::scoped_lock guard(lock);
    field = Clock::LocalNow();
}

void NetworkConnection::OnError(const std::string& error) {
    {
        const std::scoped_lock guard(lock);
        // The first text stays, so later errors cannot hide the cause.
        if (errorMessage.empty()) errorMessage = error;
        ReceivedQueue.clear();
        state = NetworkState::NotConnected;
    }
    changed.notify_all();
    stream.Abort();
}

void NetworkConnection::RunSocket() {
    try {
        stream.Connect(host, port, [this](const std::string& error) {
            if (!error.empty()) return OnError(error);
            OnTcpConnected();
        });
        stream.Run();
    } catch (const std::exception& error) {
        // An exception that left the thread function would end the process.
        OnError(error.what());
    }
    stream.Close();
}

void NetworkConnection::OnTcpConnected() {
    NoteActivity();
    if (!useSsl) {
        Log("Connected. No Tls.");
        return OnStreamReady();
    }
    Log("Connected. Starting Tls stream");
    stream.StartTls(host, [this](const std::string& error) { OnHandshakeEnded(error); });
    Log("auth started");
}

void NetworkConnection::OnHandshakeEnded(const std::string& error) {
    Log("auth completeaa");
    if (!error.empty()) {
        Log("Tls failed2 " + error);
        OnError(error);
    } else {
        Log("auth completexx");
        // Close may have run during the handshake, and then the state is no longer Connecting.
        if (State() == NetworkState::Connecting) {
            Log("stream ready");
            OnStreamReady();
        } else {
            Log("Tls failed ");
            OnError({});
        }
    }
    Log("auth complete2");
}

void NetworkConnection::OnStreamReady() {
    Log("stream ready");
    {
        const std::scoped_lock guard(lock);
        // Test and change share one lock, or a Close in between would be overwritten with
        // Connected.
        if (state != NetworkState::Connecting) return;
        lastActivity = Clock::UtcNow();
        state = NetworkState::Connected;
    }
    ReadFrame();
}

void NetworkConnection::ReadFrame() {
    incoming.clear();
    midFrame = false;
    // The length does not count its own four bytes: 00 00 01 2C asks the inner Fill for 300 more.
    Fill(Frame::FRAME_LENGTH_SIZE, [this] {
        const std::size_t length = Frame::BodyLength(incoming);
        incoming.clear();
        Fill(length, [this] {
            {
                const std::scoped_lock guard(lock);
                if (state != NetworkState::Connected) return;
                ReceivedQueue.push_back(std::move(incoming));
                if (IsFlooded(ReceivedQueue)) throw std::length_error("Too many frames that nobody asked for");
            }
            changed.notify_all();
            ReadFrame();
        });
    });
}

// The buffer grows with what really arrives, so a length alone costs no memory.
void NetworkConnection::Fill(std::size_t length, std::function<void()> then) {
    if (incoming.size() == length) return then();
    // Never asks for more than is missing, so no byte of the next frame is taken. A body of 100000
    // reads at most 65536, then at most 34464 if that all came.
    const std::span<char> buffer(piece.data(), std::min(piece.size(), length - incoming.size()));
    const auto done = [this, length, then = std::move(then)](const std::string& error, std::size_t count) {
        // No bytes and no error is an orderly close, which leaves the error message empty.
        if (!error.empty() || count == 0) return OnError(error);
        midFrame = true;
        NoteActivity();
        NoteTime(lastReceiveTime);
        incoming.append(piece, 0, count);
        Fill(length, then);
    };
    // Nothing is owed until a frame begins.
    stream.ReadSome(buffer, done, midFrame ? timeout : std::chrono::milliseconds::zero());
}

void NetworkConnection::WriteNext() {
    const auto done = [this](const std::string& error) {
        if (!error.empty()) return OnError(error);
        outgoing.pop_front();
        if (!outgoing.empty()) WriteNext();
    };
    // The frame stays at the front until it is written; a deque keeps it in place while Send
    // appends others.
    stream.Write(outgoing.front(), done, timeout);
}

}  // namespace bramble
