#pragma once

#include <atomic>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace bramble::sandbox {

/// Listens on a free loopback port and answers frames, one at a time, on a thread of its own.
class FrameServer {
public:
    /// Given a frame's body, gives the whole frame that answers it. Nothing, or an exception, hangs up.
    using Handler = std::function<std::optional<std::string>(std::string_view body)>;

    explicit FrameServer(Handler handler);
    FrameServer(const FrameServer&) = delete;
    FrameServer& operator=(const FrameServer&) = delete;
    ~FrameServer();

    int Port() const { return port; }
    /// While paused, frames wait unanswered.
    void SetPaused(bool pause);
    bool IsPaused() const { return paused; }
    /// Frames that wait go with their connections.
    void DropConnections();

private:
    struct Connection {
        int socket = -1;
        std::string received;
    };

    void Serve();
    void WaitForTraffic();
    void Accept();
    /// False once the connection is of no more use.
    bool Exchange(Connection& connection);
    void Wake() const;

    const Handler handler;
    int listener = -1;
    int wakeUp = -1;
    int port = 0;
    std::atomic<bool> paused = false;
    std::atomic<bool> stopping = false;
    std::mutex connectionsLock;
    std::vector<Connection> connections;
    std::thread thread;
};

}  // namespace bramble::sandbox
