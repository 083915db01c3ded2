/*
 * Runs one TCP connection, with or without TLS, on asio's event loop and turns each operation's
 * outcome into an error text for a callback. Connect, StartTls, ReadSome and Write only start
 * work; their handlers run while Run or RunUntil drives the loop. StartTls belongs after a
 * successful Connect, and from then on reads and writes go through the TLS stream. The state sits
 * in one Sockets object that the handlers hold by reference, so it must outlive them.
 */
#include "net/transport/SocketStream.h"

#include <asio/connect.hpp>
#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>
#include <asio/post.hpp>
#include <asio/ssl.hpp>
#include <asio/steady_timer.hpp>
#include <atomic>
#include <optional>
#include <thread>

namespace bramble {
namespace {

using asio::ip::tcp;

std::string TextOf(const asio::error_code& error) { return error ? error.message() : std::string(); }

// A peer that drops the connection without TLS's closing message gives stream_truncated, which
// counts as an ordinary end here.
bool IsEndOfStream(const asio::error_code& error) {
    return error == asio::error::eof || error == asio::ssl::error::stream_truncated;
}

bool IsAddress(const std::string& host) {
    asio::error_code error;
    asio::ip::make_address(host, error);
    return !error;
}

}  // namespace

struct SocketStream::Sockets {
    template <class Operation>
    void OnStream(Operation operation) {
        // The two stream types share no base class, so the operation is a generic callable,
        // instantiated for both.
        if (tls) {
            operation(*tls);
        } else {
            operation(socket);
        }
    }

    // What an operation's completion reports; a cancellation by a time-out reads as the time-out.
    std::string TextOf(const asio::error_code& error) const {
        return timedOut && error == asio::error::operation_aborted ? bramble::TextOf(asio::error::timed_out)
                                                                   : bramble::TextOf(error);
    }

    using Transferred = std::function<void(const asio::error_code&, std::size_t)>;

    // Runs `done` once the operation completes, after cancelling the socket if `limit` passes first.
    Transferred Limited(asio::steady_timer& timer, std::chrono::milliseconds limit, Transferred done) {
        // Shared by both handlers, since either may run last and this call has returned by then.
        auto pending = std::make_shared<bool>(true);
        if (limit > std::chrono::milliseconds::zero()) {
            timer.expires_after(limit);
            timer.async_wait([this, pending](const asio::error_code& error) {
                // A timer that expired as the operation completed may still be queued; it finds nothing to stop.
                if (error || !*pending) return;
                timedOut = true;
                asio::error_code ignored;
                // This cancels everything pending on the socket, so a read's time-out also ends a
                // write. As timedOut is never set back, both then report a time-out.
                socket.cancel(ignored);
            });
        }
        return [pending, &timer, limit, done = std::move(done)](const asio::error_code& error, std::size_t count) {
            *pending = false;
            // A pending wait counts as work, so without this Run would not return until the limit
            // had passed.
            if (limit > std::chrono::milliseconds::zero()) timer.cancel();
            done(error, count);
        };
    }

    // Declared first and so destroyed last, because the resolver, socket and timers below refer to
    // it. The TLS stream likewise comes after the socket and settings it borrows.
    asio::io_context io;
    tcp::resolver resolver{io};
    tcp::socket socket{io};
    asio::steady_timer readTimer{io};
    asio::steady_timer writeTimer{io};
    std::optional<asio::ssl::context> tlsSettings;
    std::optional<asio::ssl::stream<tcp::socket&>> tls;
    bool lookingUpName = false;
    bool timedOut = false;
    // Atomic because Abort may set it from another thread while RunUntil reads it.
    std::atomic<bool> aborted = false;
};

SocketStream::SocketStream() : sockets(std::make_unique<Sockets>()) {}

// Sockets is normally freed here. With a look-up under way a thread takes it over, and the wait
// happens there as the thread's closure is destroyed.
SocketStream::~SocketStream() {
    Close();
    // The system's resolver cannot be interrupted, and freeing the context waits for it.
    if (sockets->lookingUpName) std::thread([abandoned = std::move(sockets)] {}).detach();
}

void SocketStream::Connect(const std::string& host, int port, Completion done) {
    Sockets& s = *sockets;
    auto connected = [&s, done](const asio::error_code& error, const tcp::endpoint&) {
        asio::error_code ignored;
        // Calls are small and each waits for its answer, so holding bytes back would only add delay.
        if (!error) s.socket.set_option(tcp::no_delay(true), ignored);
        done(TextOf(error));
    };
    if (IsAddress(host)) {
        const std::vector<tcp::endpoint> address{{asio::ip::make_address(host), static_cast<unsigned short>(port)}};
        asio::async_connect(s.socket, address, connected);
        return;
    }
    // The handler clears this on failure too. If the loop stops before the handler runs, it stays
    // true and tells the destructor to hand over the wait.
    s.lookingUpName = true;
    s.resolver.async_resolve(host, std::to_string(port),
                             [&s, done, connected](const asio::error_code& error, tcp::resolver::results_type found) {
                                 s.lookingUpName = false;
                                 if (error) return done(TextOf(error));
                                 asio::async_connect(s.socket, found, connected);
                             });
}

void SocketStream::StartTls(const std::string& host, Completion done) {
    Sockets& s = *sockets;
    s.tlsSettings.emplace(asio::ssl::context::tls_client);
    s.tlsSettings->set_default_verify_paths();
    SSL_CTX_set_min_proto_version(s.tlsSettings->native_handle(), TLS1_2_VERSION);

    // The stream only borrows the socket, so time-outs and Close keep acting on `s.socket` under
    // TLS.
    s.tls.emplace(s.socket, *s.tlsSettings);
    s.tls->set_verify_mode(asio::ssl::verify_peer);
    s.tls->set_verify_callback(asio::ssl::host_name_verification(host));
    // The server name extension carries host names, not literal addresses. It lets a server with
    // several certificates pick the matching one.
    if (!IsAddress(host)) {
        std::string serverName = host;
        SSL_ctrl(s.tls->native_handle(), SSL_CTRL_SET_TLSEXT_HOSTNAME, TLSEXT_NAMETYPE_host_name, serverName.data());
    }
    s.tls->async_handshake(asio::ssl::stream_base::client,
                           [done = std::move(done)](const asio::error_code& error) { done(TextOf(error)); });
}

void SocketStream::ReadSome(std::span<char> buffer, ReadCompletion done, std::chrono::milliseconds limit) {
    Sockets& s = *sockets;
    auto completed =
        s.Limited(s.readTimer, limit, [&s, done = std::move(done)](const asio::error_code& error, std::size_t count) {
            // An end of stream is reported as an empty text, which the reader tells from data by
            // the count of 0.
            done(IsEndOfStream(error) ? std::string() : s.TextOf(error), count);
        });
    s.OnStream([&](auto& stream) {
        stream.async_read_some(asio::buffer(buffer.data(), buffer.size()), std::move(completed));
    });
}

// Piece by piece, so that the limit is on a write that stands still and a long frame over a slow line still goes.
void SocketStream::Write(std::string_view bytes, Completion done, std::chrono::milliseconds limit) {
    Sockets& s = *sockets;
    auto completed = s.Limited(s.writeTimer, limit,
                               [this, &s, bytes, limit, done](const asio::error_code& error, std::size_t count) {
                                   // If 4096 of 10000 bytes go out, Write starts again with the
                                   // other 5904 and a fresh limit. Empty input is done after one
                                   // round, as 0 >= 0.
                                   if (error || count >= bytes.size()) return done(s.TextOf(error));
                                   Write(bytes.substr(count), done, limit);
                               });
    s.OnStream(
        [&](auto& stream) { stream.async_write_some(asio::buffer(bytes.data(), bytes.size()), std::move(completed)); });
}

void SocketStream::Close() {
    asio::error_code ignored;
    // Pending operations end with a cancellation, but their handlers still need the loop to run.
    sockets->socket.close(ignored);
}

// There is no restart here, so after Abort this returns at once.
void SocketStream::Run() { sockets->io.run(); }

void SocketStream::RunUntil(std::chrono::steady_clock::time_point deadline) {
    // Restarting forgets a stop, so the flag is read afterwards.
    sockets->io.restart();
    if (!sockets->aborted) sockets->io.run_until(deadline);
}

void SocketStream::Post(std::function<void()> work) { asio::post(sockets->io, std::move(work)); }

void SocketStream::Abort() {
    // The flag must be set before the stop. If RunUntil's restart wipes out the stop, its check
    // that follows sees the flag; if the check came first, the stop is still to come and ends the
    // loop.
    sockets->aborted = true;
    sockets->io.stop();
}

}  // namespace bramble
