/*
 * Queues records under a lock and lets a detached thread write them to a TCP socket. Send adds a
 * record and starts a thread if none is at work. That thread empties the queue over one
 * connection, which it replaces after a failure, and then ends. The queue and the flag are shared
 * by both sides and are touched only under the mutex.
 */
#include "telemetry/logs/CollectorConnection.h"

#include <asio.hpp>
#include <thread>

#include "telemetry/logs/EngineLogger.h"

namespace bramble {
namespace {

constexpr auto kTimeOut = std::chrono::seconds(5);

// Blocking calls with a time limit. They throw on failure.
class TimedSocket {
public:
    bool IsOpen() const { return socket.is_open(); }

    void Connect(const std::string& host, const std::string& port) {
        asio::async_connect(socket, asio::ip::tcp::resolver(context).resolve(host, port), Completion{result});
        Finish();
    }

    void Write(const std::string& bytes) {
        asio::async_write(socket, asio::buffer(bytes), Completion{result});
        Finish();
    }

private:
    struct Completion {
        asio::error_code& result;
        void operator()(const asio::error_code& error, const auto&) const { result = error; }
    };

    void Finish() {
        // Handlers run only inside run_for, so this cannot overwrite a real result. If the
        // operation does not complete within 5 seconds, the value stays and is thrown.
        result = asio::error::timed_out;
        // A context that ran out of work stays stopped, and without this the next run_for would
        // return at once.
        context.restart();
        context.run_for(kTimeOut);
        if (result) throw std::system_error(result);
    }

    asio::io_context context;
    asio::ip::tcp::socket socket{context};
    asio::error_code result;
};

}  // namespace

// Shared with a detached thread that touches nothing else, so that closing the game never waits for a collector.
struct CollectorConnection::Sender {
    std::optional<std::string> TakeNext() {
        const std::scoped_lock guard(lock);
        // Cleared under the same lock that finds the queue empty. Otherwise Send could add a
        // record, still see a thread at work, and leave the record with nobody to send it.
        locked = !queuedMessages.empty();
        if (!locked) return std::nullopt;
        std::string next = std::move(queuedMessages.front());
        queuedMessages.pop_front();
        return next;
    }

    void SendAll() {
        auto socket = std::make_unique<TimedSocket>();
        while (const auto record = TakeNext()) {
            std::string failure = "Failed to init logstash: ";
            try {
                if (!socket->IsOpen()) {
                    EngineLogger::Print(LogLevel::Log, "Openning logstash connection to '" + host + ":" + port + "'.");
                    socket->Connect(host, port);
                }
                failure = sendFailure;
                socket->Write(*record);
            } catch (const std::exception& error) {
                EngineLogger::Print(LogLevel::Warn, failure + error.what());
                // The failed record is already off the queue and is not tried again. The next one
                // connects anew.
                socket = std::make_unique<TimedSocket>();
            }
        }
    }

    std::string host;
    std::string port;
    std::string sendFailure;
    std::mutex lock;
    std::deque<std::string> queuedMessages;
    /// A thread is at work.
    bool locked = false;
};

CollectorConnection::CollectorConnection(const std::string& address, std::string sendFailure)
    : sender(std::make_shared<Sender>()) {
    // "collector:5044" gives host "collector" and port "5044", while "collector" alone gets port
    // "9999".
    const auto colon = address.rfind(':');
    sender->host = address.substr(0, colon);
    sender->port = colon == std::string::npos ? std::to_string(kDefaultPort) : address.substr(colon + 1);
    sender->sendFailure = std::move(sendFailure);
}

CollectorConnection::~CollectorConnection() {
    const std::scoped_lock guard(sender->lock);
    // The thread keeps the Sender alive through its own shared pointer. It finishes the record in
    // hand, finds no more and ends.
    sender->queuedMessages.clear();
}

void CollectorConnection::Send(std::string bytes) {
    const std::scoped_lock guard(sender->lock);
    if (sender->queuedMessages.size() == kMaxQueued) sender->queuedMessages.pop_front();
    sender->queuedMessages.push_back(std::move(bytes));
    if (sender->locked) return;
    try {
        // The lock is still held, so the new thread cannot take a record before the flag is set.
        // If no thread can be started, the flag stays false and the next Send tries again.
        std::thread(&Sender::SendAll, sender).detach();
        sender->locked = true;
    } catch (const std::system_error& error) {
        EngineLogger::Print(LogLevel::Warn, std::string("Failed to send Logstash event: ") + error.what());
    }
}

}  // namespace bramble
