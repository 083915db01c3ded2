#pragma once

#include <cstddef>
#include <memory>
#include <string>

namespace bramble {

/// Sends records to a log collector over TCP, in order, from a thread of its own. It connects for each run of records.
/// Nothing here ever makes the caller wait: while the collector is down, records are lost.
class CollectorConnection {
public:
    static constexpr int kDefaultPort = 9999;
    /// Beyond this the oldest record is dropped.
    static constexpr std::size_t kMaxQueued = 200;

    /// `address` is "host" or "host:port". `sendFailure` starts the line printed when a record is lost.
    CollectorConnection(const std::string& address, std::string sendFailure);
    ~CollectorConnection();

    /// Safe on any thread.
    void Send(std::string bytes);

private:
    struct Sender;
    std::shared_ptr<Sender> sender;
};

}  // namespace bramble
