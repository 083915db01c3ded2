/*
 * The interface through which AnalyticsLoggerManager passes on events, the login, session changes
 * and requests to send. Implementations may throw a std::exception, which the manager catches and
 * logs.
 */
#pragma once

#include <string>

#include "telemetry/AnalyticsParams.h"

namespace bramble {

/// A destination of analytics events.
class AnalyticsLogger {
public:
    virtual ~AnalyticsLogger() = default;
    virtual std::string Name() const = 0;
    virtual void LogEvent(const std::string& eventName, const AnalyticsParams& parameters) = 0;
    virtual void OnLoggedIn() = 0;
    virtual void SendEvents() = 0;
    virtual void StartSession() = 0;
    virtual void EndSession() = 0;
};

}  // namespace bramble
