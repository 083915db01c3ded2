/*
 * Runs one thread that sleeps in poll, takes in new connections, reads what each has sent and
 * sends back the handler's answer to each complete frame. Other threads steer it through two
 * atomic flags and an eventfd that ends the poll. The connection list is shared under
 * connectionsLock, which the serving thread holds while the handler runs, so a handler must not
 * call DropConnections.
 */
#include "sandbox/FrameServer.h"

#include <arpa/inet.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <system_error>

#include "net/transport/Frame.h"

namespace bramble::sandbox {
namespace {

// A peer that has stopped reading must not hold up the others, or our own end.
constexpr timeval kSendLimit{5, 0};

// False when the peer has hung up.
bool ReceiveWhatHasCome(int socket, std::string& received) {
    char chunk[16384];
    // Frames held back by a pause pile up here; past the largest body plus one chunk, the peer
    // counts as gone.
    while (std::ssize(received) <= Frame::kMaxBodyLength + std::ssize(chunk)) {
        const ssize_t count = ::recv(socket, chunk, sizeof chunk, MSG_DONTWAIT);
        if (count <= 0) return count < 0 && (errno == EAGAIN || errno == EINTR);
        received.append(chunk, static_cast<std::size_t>(count));
    }
    return false;
}

bool SendAll(int socket, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t count = ::send(socket, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (count < 0 && errno != EINTR) return false;
        if (count > 0) bytes.remove_prefix(static_cast<std::size_t>(count));
    }
    return true;
}

// Takes one whole frame off the front, or nothing while part of it is missing: if 10 body bytes
// are announced and 7 have come, the buffer stays as it is until more arrives.
std::optional<std::string> TakeBody(std::string& received) {
    constexpr std::size_t lead = Frame::FRAME_LENGTH_SIZE;
    if (received.size() < lead) return std::nullopt;
    const std::size_t length = Frame::BodyLength(std::string_view(received).substr(0, lead));
    if (received.size() < lead + length) return std::nullopt;
    std::string body = received.substr(lead, length);
    received.erase(0, lead + length);
    return body;
}

}  // namespace

FrameServer::FrameServer(Handler onFrame) : handler(std::move(onFrame)) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    auto* generic = reinterpret_cast<sockaddr*>(&address);

    listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    wakeUp = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (wakeUp < 0 || ::bind(listener, generic, size) != 0 || ::listen(listener, SOMAXCONN) != 0 ||
        ::getsockname(listener, generic, &size) != 0) {
        // Built before the closes, which may overwrite errno.
        const std::system_error failure(errno, std::generic_category(), "cannot listen on a loopback port");
        ::close(listener);
        ::close(wakeUp);
        throw failure;
    }
    port = ntohs(address.sin_port);
    thread = std::thread([this] { Serve(); });
}

FrameServer::~FrameServer() {
    stopping = true;
    // Without this the thread could sleep in poll forever, and join would not return.
    Wake();
    thread.join();
    for (const Connection& connection : connections) ::close(connection.socket);
    ::close(listener);
    ::close(wakeUp);
}

void FrameServer::SetPaused(bool pause) {
    paused = pause;
    // Frames already read cause no more traffic on their socket; when a pause ends, this is what
    // gets them answered.
    Wake();
}

void FrameServer::DropConnections() {
    const std::scoped_lock guard(connectionsLock);
    // Takes in the peers still queued on the listener, so that they are dropped too.
    Accept();
    for (const Connection& connection : std::exchange(connections, {})) {
        ::shutdown(connection.socket, SHUT_RDWR);
        ::close(connection.socket);
    }
    Wake();
}

void FrameServer::Wake() const { ::eventfd_write(wakeUp, 1); }

void FrameServer::Serve() {
    while (!stopping) {
        WaitForTraffic();
        const std::scoped_lock guard(connectionsLock);
        Accept();
        std::erase_if(connections, [this](Connection& connection) {
            if (Exchange(connection)) return false;
            ::close(connection.socket);
            return true;
        });
    }
}

void FrameServer::WaitForTraffic() {
    std::vector<pollfd> watched{{wakeUp, POLLIN, 0}, {listener, POLLIN, 0}};
    {
        // Held only for the copy, since the poll may last without limit and DropConnections needs
        // the lock.
        const std::scoped_lock guard(connectionsLock);
        for (const Connection& connection : connections) watched.push_back({connection.socket, POLLIN, 0});
    }
    ::poll(watched.data(), watched.size(), -1);
    eventfd_t wakeUps = 0;
    ::eventfd_read(wakeUp, &wakeUps);
}

void FrameServer::Accept() {
    for (int socket; (socket = ::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC)) >= 0;) {
        const int on = 1;
        ::setsockopt(socket, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
        ::setsockopt(socket, SOL_SOCKET, SO_SNDTIMEO, &kSendLimit, sizeof kSendLimit);
        connections.push_back({socket, {}});
    }
}

bool FrameServer::Exchange(Connection& connection) {
    const bool open = ReceiveWhatHasCome(connection.socket, connection.received);
    try {
        // The pause is looked up before each frame, so it can take hold between two of them.
        // Frames that came before a hang-up are still answered, since open is returned only at the
        // end.
        while (const auto body = paused ? std::nullopt : TakeBody(connection.received)) {
            const auto reply = handler(*body);
            if (!reply || !SendAll(connection.socket, *reply)) return false;
        }
    } catch (const std::exception&) {
        return false;
    }
    return open;
}

}  // namespace bramble::sandbox
