#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace bramble {

/// A TCP client socket, optionally inside TLS; the only place that knows the socket library. An operation completes on
/// the thread that calls Run or RunUntil, with an empty error text when it succeeded. Only Post and Abort may be called
/// from other threads.
class SocketStream {
public:
    using Completion = std::function<void(const std::string& error)>;
    /// A count of 0 without an error means that the peer has closed the stream.
    using ReadCompletion = std::function<void(const std::string& error, std::size_t count)>;

    SocketStream();
    /// Never waits, not even for a name look-up that is still going.
    ~SocketStream();

    void Connect(const std::string& host, int port, Completion done);
    /// TLS 1.2 or later. The certificate must chain to a root of the system and be made out to `host`.
    void StartTls(const std::string& host, Completion done);
    // Both buffers must stay valid until the completion. A read that gets nothing, or a write that moves nothing,
    // within `limit` (none when zero) fails with a time-out, and so does every other operation pending on the socket:
    // it is of no further use.
    void ReadSome(std::span<char> buffer, ReadCompletion done, std::chrono::milliseconds limit = {});
    void Write(std::string_view bytes, Completion done, std::chrono::milliseconds limit = {});
    void Close();

    /// Completes operations until none is left or Abort is called.
    void Run();
    /// The same, but gives up at the deadline.
    void RunUntil(std::chrono::steady_clock::time_point deadline);
    void Post(std::function<void()> work);
    /// Ends the current Run and every later one. Operations that are pending never complete.
    void Abort();

private:
    struct Sockets;
    std::unique_ptr<Sockets> sockets;
};

}  // namespace bramble
