#pragma once

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace bramble {

/// A server on this machine, one connection at a time. It keeps all that it is sent, as a log collector would, and
/// answers what looks like an HTTP GET.
class LoopbackServer {
public:
    enum class Fault { None, Truncate, Stall };

    /// Port 0 takes any that is free.
    explicit LoopbackServer(int wantedPort = 0) : listener(socket(AF_INET, SOCK_STREAM, 0)) {
        const int on = 1;
        setsockopt(listener, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
        sockaddr_in address{AF_INET, htons(static_cast<std::uint16_t>(wantedPort)), {htonl(INADDR_LOOPBACK)}, {}};
        socklen_t size = sizeof address;
        auto* generic = reinterpret_cast<sockaddr*>(&address);
        if (bind(listener, generic, size) != 0 || listen(listener, 8) != 0) throw std::runtime_error("Cannot listen");
        getsockname(listener, generic, &size);
        port = ntohs(address.sin_port);
        worker = std::thread([this] {
            while (AwaitInput(listener)) Talk(accept(listener, nullptr, nullptr));
        });
    }

    ~LoopbackServer() {
        stopping = true;
        worker.join();
        close(listener);
    }

    std::string Address() const { return "127.0.0.1:" + std::to_string(port); }
    std::string Url(const std::string& name) const { return "http://" + Address() + "/" + name; }

    void Serve(const std::string& name, std::string body, Fault fault = Fault::None) {
        const std::scoped_lock guard(lock);
        pages[name] = {std::move(body), fault};
    }

    /// The names that were asked for, in order.
    std::vector<std::string> Requested() const {
        const std::scoped_lock guard(lock);
        return requested;
    }

    /// All that has arrived, once it holds `piece` or ten real seconds have passed.
    std::string Received(const std::string& piece) const {
        for (int tries = 0;; ++tries) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            const std::scoped_lock guard(lock);
            if (tries == 2000 || received.find(piece) != std::string::npos) return received;
        }
    }

    int port = 0;

private:
    bool AwaitInput(int source) const {
        pollfd watched{source, POLLIN, 0};
        while (!stopping && poll(&watched, 1, 5) <= 0) continue;
        return !stopping;
    }

    void Talk(int peer) {
        std::string input;
        char buffer[4096];
        for (ssize_t count = 0; AwaitInput(peer) && (count = read(peer, buffer, sizeof buffer)) > 0;) {
            const std::scoped_lock guard(lock);
            input.append(buffer, static_cast<std::size_t>(count));
            received.append(buffer, static_cast<std::size_t>(count));
            if (input.starts_with("GET /") && input.ends_with("\r\n\r\n") && Answer(peer, input)) break;
        }
        close(peer);
    }

    // False leaves the connection open.
    bool Answer(int peer, const std::string& request) {
        const auto page = pages.find(requested.emplace_back(request.substr(5, request.find_first_of(" ?", 5) - 5)));
        const auto [body, fault] = page == pages.end() ? Page() : page->second;
        const std::string answer = std::string("HTTP/1.1 ") + (page == pages.end() ? "404 Gone" : "200 OK") +
                                   "\r\nConnection: close\r\nContent-Length: " + std::to_string(body.size()) +
                                   "\r\n\r\n" + body.substr(0, fault == Fault::None ? body.size() : body.size() / 2);
        send(peer, answer.data(), answer.size(), MSG_NOSIGNAL);
        return fault != Fault::Stall;
    }

    using Page = std::pair<std::string, Fault>;

    const int listener;
    mutable std::mutex lock;
    std::map<std::string, Page> pages;
    std::vector<std::string> requested;
    std::string received;
    std::atomic<bool> stopping = false;
    std::thread worker;
};

}  // namespace bramble
