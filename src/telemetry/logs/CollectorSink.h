#pragma once

#include <mutex>
#include <set>
#include <thread>
#include <vector>

#include "foundation/Loggable.h"
#include "foundation/Tracked.h"
#include "telemetry/logs/CollectorConnection.h"

namespace bramble {

using CollectorFields = std::vector<std::pair<std::string, std::string>>;

struct LoggingEnvironmentHelper {
    static constexpr char UnknownEnvironment[] = "Unknown";

    /// "prod" for the production gateway, NAME for a host "prefix-NAME-rest", else "Unknown".
    static std::string GetEnvironmentFromHost(const std::string& host, const std::string& productionHost);
};

/// What the two log collector sinks share: which calls are reported, and the fields that describe the player and the
/// device. With no address it reports nothing.
class CollectorSink : public Loggable, public Tracked {
public:
    void Init() override;
    void Write(const LogCall& call) override;

    /// The installed collector sink, of either kind, or null.
    static std::shared_ptr<CollectorSink> Installed();
    /// A support report, with the full log attached.
    virtual void ReportSupportCase(const std::string& identifier, const std::string& fullLog) = 0;

protected:
    /// What the main thread last saw of the game, since other threads may not look for themselves.
    struct Snapshot {
        bool hubExists = false;
        bool logEverything = false;
        bool logstashEnabled = true;
        std::optional<std::vector<std::string>> logstashChannels;
        std::vector<int> ignoredErrorCodes;
        CollectorFields origin;
        CollectorFields client;
        CollectorFields network;
    };

    CollectorSink(const std::string& address, std::string sendFailure);

    virtual void DoReportLog(const std::string& channel, const std::string& message, const std::string& severity,
                             const LogCall& call) = 0;

    Snapshot CurrentSnapshot();
    /// The client, the player, the device, the clocks and the network.
    static void AddStandardFields(CollectorFields& fields, const Snapshot& snapshot);
    static void AddErrorFields(CollectorFields& fields, const ErrorCodeDetails* error);
    void Send(const std::string& json, std::string bytes);

private:
    void Refresh();
    bool ShouldLog(std::string_view channel, bool error);
    bool IsRepeat(const std::string& message);

    const std::thread::id mainThread = std::this_thread::get_id();
    std::optional<CollectorConnection> connection;
    bool refreshing = false;
    std::mutex lock;
    Snapshot latest;
    std::set<std::string> reportedMessages;
};

}  // namespace bramble
