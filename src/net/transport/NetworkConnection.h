#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "foundation/DateTime.h"
#include "net/transport/INetwork.h"
#include "net/transport/SocketStream.h"

namespace bramble {

/// One connection of the default transport, used once. A thread of its own connects, writes, and reads whole frames
/// into a queue, so no method here waits for the network unless its name says so. The transport times calls and
/// connecting; the connection itself fails when a write, or the rest of a frame that has begun to arrive, stands still
/// for longer than `timeout` milliseconds (none when 0). A quiet connection between frames is no fault.
class NetworkConnection {
public:
    NetworkConnection(std::string host, int port, bool useSsl, int timeout, INetworkLoggable* logger);
    ~NetworkConnection() { Close(); }

    void Connect();
    void Send(std::string frame);
    /// The body of the oldest complete frame.
    std::optional<std::string> PopReceivedMessage();
    bool HasReceivedMessage() const;
    /// Returns early when a frame arrives or the connection ends.
    void WaitForMessage(std::chrono::milliseconds limit);
    /// Frames that have not been taken are lost.
    void Close();

    ConnectionInfo Info() const;
    NetworkState State() const { return Info().State; }
    /// The last sign of life: a step of connecting, or received bytes.
    DateTime LastActivityUtcTime() const;
    /// Empty while all is well, and after an orderly close by the peer.
    std::string ErrorMessage() const;

private:
    void Log(const std::string& text) const;
    void NoteActivity();
    void NoteTime(DateTime& field);
    void OnError(const std::string& error);

    // On the connection's thread.
    void RunSocket();
    void OnTcpConnected();
    void OnHandshakeEnded(const std::string& error);
    void OnStreamReady();
    void ReadFrame();
    void Fill(std::size_t length, std::function<void()> then);
    void WriteNext();

    const std::string host;
    const int port;
    const bool useSsl;
    const std::chrono::milliseconds timeout;
    INetworkLoggable* const logger;
    bool used = false;

    mutable std::mutex lock;
    std::condition_variable changed;
    NetworkState state = NetworkState::NotConnected;
    DateTime lastActivity;
    DateTime lastSendTime;
    DateTime lastReceiveTime;
    std::string errorMessage;
    std::deque<std::string> ReceivedQueue;

    // Only the connection's thread touches these.
    std::string piece;
    std::string incoming;
    bool midFrame = false;
    std::deque<std::string> outgoing;

    SocketStream stream;
    std::thread thread;
};

}  // namespace bramble
