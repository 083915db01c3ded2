/*
 * Makes an asynchronous stream behave like a blocking one. Each operation hands the stream a
 * completion from `Expect`, and `Await` then runs the stream until `deadline` and throws if the
 * completion is missing or carries an error. The caller sets `deadline` before it starts an
 * operation.
 */
#include "net/transport/BlockingSocket.h"

#include <algorithm>

#include "net/transport/NetworkErrors.h"

namespace bramble {
namespace {

constexpr std::size_t kReadSize = 64 * 1024;

}  // namespace

// `onStop` is declared after `stream`, so the stream exists even if a stop was already requested
// and the callback runs at once.
BlockingSocket::BlockingSocket(const std::stop_token& stop)
    : onStop(stop, std::function<void()>([this] { stream.Abort(); })) {}

void BlockingSocket::Connect(const std::string& host, int port) {
    stream.Connect(host, port, Expect());
    Await();
    connected = true;
}

void BlockingSocket::StartTls(const std::string& host) {
    stream.StartTls(host, Expect());
    Await();
}

void BlockingSocket::Write(std::string_view bytes) {
    stream.Write(bytes, Expect());
    Await();
}

std::string BlockingSocket::ReadSome(std::size_t limit) {
    // The buffer is a member because the stream writes into it while `Await` runs.
    buffer.resize(std::min(limit, kReadSize));
    stream.ReadSome(buffer, [this, done = Expect()](const std::string& error, std::size_t count) {
        // Trimmed to what actually arrived; zero bytes give the empty result that means a closed
        // stream.
        buffer.resize(count);
        done(error);
    });
    Await();
    return buffer;
}

std::string BlockingSocket::GetFullMessage(std::size_t length, const PorgressCallback& progress) {
    std::string message;
    while (message.size() < length) {
        // Asks for no more than is missing, so bytes of the next frame are left unread.
        const std::string piece = ReadSome(length - message.size());
        if (piece.empty()) throw DisconnectException();
        message += piece;
        progress();
    }
    return message;
}

SocketStream::Completion BlockingSocket::Expect() {
    // Must be reset before the operation starts, or `Await` would take the previous completion for
    // this one.
    completed = false;
    return [this](const std::string& error) {
        completed = true;
        failure = error;
    };
}

void BlockingSocket::Await() {
    stream.RunUntil(deadline);
    if (completed && failure.empty()) return;
    // Aborted before throwing, so that a late operation is not left running on the stream.
    stream.Abort();
    throw NetworkIOException(completed ? failure : "The socket did not answer in time");
}

}  // namespace bramble
