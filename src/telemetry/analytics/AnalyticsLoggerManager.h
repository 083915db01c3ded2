#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "foundation/Tracked.h"
#include "telemetry/analytics/AnalyticsLogger.h"

namespace bramble {

/// Delivers accepted events to the loggers, one a frame so that a burst costs no frame, and has them send regularly.
class AnalyticsLoggerManager : public Tracked {
public:
    static constexpr float POSTING_INTERVAL_SECS = 10;

    static AnalyticsLoggerManager& instance();
    AnalyticsLoggerManager();

    void AddLogger(std::unique_ptr<AnalyticsLogger> newLogger);
    void LogEvent(std::string eventName, AnalyticsParams parameters);
    void StartSession();
    void OnLoggedIn();
    void FlushSession() { SendEvents(); }
    void EndSession();

    // For a store or a launcher that passes texts in.
    /// An install referrer, as "key=value&key=value".
    void RegisterReferrer(const std::string& message);
    void NativeMessageToLoggerCallback(const std::string& message);

private:
    struct EventData {
        std::string eventName;
        AnalyticsParams parameters;
    };

    void Step();
    void ProcessNextQueuedEvent();
    void SendEvents();
    void ForEachLogger(const char* failureText, const std::function<void(AnalyticsLogger&)>& call);

    std::vector<std::unique_ptr<AnalyticsLogger>> loggers;
    std::deque<EventData> queue;
    float secondsSinceSend = 0;
    bool isRunning = false;
};

}  // namespace bramble
