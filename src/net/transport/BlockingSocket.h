#pragma once

#include <chrono>
#include <functional>
#include <stop_token>
#include <string>
#include <string_view>

#include "net/transport/SocketStream.h"

namespace bramble {

/// Called after every piece of a frame that arrives.
using PorgressCallback = std::function<void()>;

/// A socket whose operations wait. Each throws when it fails, runs past `deadline` or is stopped; the socket is of no
/// further use after that.
class BlockingSocket {
public:
    explicit BlockingSocket(const std::stop_token& stop);

    void Connect(const std::string& host, int port);
    void StartTls(const std::string& host);
    void Write(std::string_view bytes);
    /// One read of at most `limit` bytes; empty when the peer has closed the stream.
    std::string ReadSome(std::size_t limit);
    std::string GetFullMessage(std::size_t length, const PorgressCallback& progress);
    /// Once Connect has succeeded.
    bool IsConnected() const { return connected; }

    std::chrono::steady_clock::time_point deadline;

private:
    SocketStream::Completion Expect();
    void Await();

    bool connected = false;
    bool completed = false;
    std::string failure;
    std::string buffer;
    SocketStream stream;
    std::stop_callback<std::function<void()>> onStop;
};

}  // namespace bramble
