/*
 * Queues events and passes them to the loggers, one event per frame while a session runs.
 * StartSession() opens the gate for Step(), which delivers the next event and asks for a send
 * whenever the posting interval has passed. EndSession() empties the queue before it closes the
 * loggers' sessions, and also runs at shutdown. Calls to the loggers go through ForEachLogger(),
 * so a failing one does not stop the others.
 */
#include "telemetry/analytics/AnalyticsLoggerManager.h"

#include "foundation/StringUtils.h"
#include "foundation/Time.h"
#include "platform/system/FrameScheduler.h"
#include "profile/login/UniqueDevice.h"
#include "telemetry/analytics/AnalyticsSdkLogger.h"

namespace bramble {

AnalyticsLoggerManager& AnalyticsLoggerManager::instance() { return AppWide<AnalyticsLoggerManager>::Get(); }

AnalyticsLoggerManager::AnalyticsLoggerManager() {
    Logger::DebugCh(LogChannels::Analytics, "Creating Analytics Logger Manager");
    AddLogger(std::make_unique<AnalyticsSdkLogger>());
    FrameScheduler::OnFrame().Add(this, [this] { Step(); });
    Application::AtShutdown([this] { EndSession(); });
}

// Add loggers before StartSession(): one that joins later gets the following events but is not
// told that a session is running.
void AnalyticsLoggerManager::AddLogger(std::unique_ptr<AnalyticsLogger> newLogger) {
    Logger::DebugCh(LogChannels::Analytics, fmt::format("Adding new Logger of type '{}'", newLogger->Name()));
    loggers.push_back(std::move(newLogger));
}

// Only queues the event. Delivery waits for Step() or EndSession(), and an event queued before
// StartSession() is discarded there.
void AnalyticsLoggerManager::LogEvent(std::string eventName, AnalyticsParams parameters) {
    queue.push_back({std::move(eventName), std::move(parameters)});
}

void AnalyticsLoggerManager::StartSession() {
    if (isRunning) return;
    Logger::LogCh(LogChannels::Analytics, "Start Session", UniqueDevice::Id());
    ForEachLogger("Exception in analytics loop", &AnalyticsLogger::StartSession);
    // Drops what was queued while no session ran, so that it is not counted in this one.
    queue.clear();
    secondsSinceSend = 0;
    isRunning = true;
}

void AnalyticsLoggerManager::OnLoggedIn() {
    ForEachLogger("Exception in analytics login", &AnalyticsLogger::OnLoggedIn);
}

void AnalyticsLoggerManager::EndSession() {
    if (!isRunning) return;
    if (!queue.empty()) {
        while (!queue.empty()) ProcessNextQueuedEvent();
        // The remaining events are delivered and sent while the loggers' sessions are still open.
        // Closing them first would put these events after the session's end.
        SendEvents();
    }
    ForEachLogger("Exception in ending session", &AnalyticsLogger::EndSession);
    isRunning = false;
}

// For example, "source=shop&campaign=spring" becomes two parameters, source and campaign. One pair
// without a value, or a repeated key, rejects the whole message and nothing is logged.
void AnalyticsLoggerManager::RegisterReferrer(const std::string& message) {
    AnalyticsParams parameters;
    for (const std::string& pair : StringUtils::Split(message, '&')) {
        const auto halves = StringUtils::Split(pair, '=');
        if (halves.size() < 2 || parameters.contains(halves[0])) {
            return Logger::WarnCh(LogChannels::Analytics, "Failed to register referrer", ": bad pair ", pair);
        }
        parameters[halves[0]] = halves[1];
    }
    // The "UserPropChange" prefix makes AnalyticsSdkLogger report these as user properties as well
    // as a named event.
    LogEvent("UserPropChange.Referrer", std::move(parameters));
}

void AnalyticsLoggerManager::NativeMessageToLoggerCallback(const std::string& message) {
    Logger::DebugCh(LogChannels::Analytics, message);
}

void AnalyticsLoggerManager::Step() {
    if (!isRunning) return;
    ProcessNextQueuedEvent();
    secondsSinceSend += Time::Delta();
    if (secondsSinceSend > POSTING_INTERVAL_SECS) {
        // Subtracting keeps the remainder, so the sends do not drift: at 10.25 seconds, 0.25
        // carries over. After a 25 second frame, 15 remain and the next frame sends again.
        secondsSinceSend -= POSTING_INTERVAL_SECS;
        SendEvents();
    }
}

void AnalyticsLoggerManager::ProcessNextQueuedEvent() {
    if (queue.empty()) return;
    // The event leaves the queue before it is delivered, so one that makes a logger throw is not
    // tried again and cannot block those behind it.
    const EventData event = std::move(queue.front());
    queue.pop_front();
    ForEachLogger("Exception in analytics log event",
                  [&event](AnalyticsLogger& logger) { logger.LogEvent(event.eventName, event.parameters); });
}

void AnalyticsLoggerManager::SendEvents() {
    ForEachLogger("Exception in analytics send events", &AnalyticsLogger::SendEvents);
}

void AnalyticsLoggerManager::ForEachLogger(const char* failureText, const std::function<void(AnalyticsLogger&)>& call) {
    for (const auto& logger : loggers) {
        // The try is inside the loop, so the remaining loggers are still called after one throws.
        try {
            call(*logger);
        } catch (const std::exception& error) {
            Logger::DebugCh(LogChannels::Analytics, failureText, ": ", error);
        }
    }
}

}  // namespace bramble
