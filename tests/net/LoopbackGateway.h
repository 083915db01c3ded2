#pragma once

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "net/transport/Frame.h"

struct ssl_ctx_st;

namespace bramble {

/// A self-signed certificate, made on the spot.
struct TestCertificate {
    TestCertificate(const std::string& hostName, const std::filesystem::path& folder);

    std::filesystem::path certificateFile;
    std::filesystem::path keyFile;
};

/// A gateway on a free loopback port that does whatever a test tells it, however rude.
class LoopbackGateway {
public:
    struct Request {
        ClientServerMessageHeader header;
        std::string payload;
        /// Counts from 1.
        int connection = 0;
    };

    struct Reply {
        /// Nothing, for silence.
        std::string bytes{};
        /// When above 0, the bytes from here on follow after a pause.
        std::size_t splitAt = 0;
        bool hangUp = false;
    };

    /// Runs on the gateway's threads, one request at a time. Pings are answered without it.
    using Handler = std::function<Reply(const Request&)>;

    static std::string AnswerFrame(const Request& request, const std::string& payload,
                                   ServerClientMessageHeader header = {});
    static Reply Echo(const Request& request) { return {AnswerFrame(request, request.payload)}; }

    explicit LoopbackGateway(Handler handler = &Echo, const TestCertificate* certificate = nullptr);
    ~LoopbackGateway();

    int Port() const { return port; }
    /// Without the pings.
    std::vector<Request> Requests() const;

    std::atomic<int> connections = 0;
    std::atomic<int> pings = 0;

private:
    void Accept();
    void Serve(int client, int connection);
    Reply Respond(const Request& request);

    const Handler handler;
    std::shared_ptr<ssl_ctx_st> tls;
    int listener = -1;
    int port = 0;
    mutable std::mutex lock;
    std::vector<Request> requests;
    std::vector<int> clients;
    std::vector<std::thread> servers;
    std::thread acceptor;
};

}  // namespace bramble
