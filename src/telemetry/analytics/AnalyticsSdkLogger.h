/*
 * Declares the logger that feeds an AnalyticsSdk, which it owns and which is an AnalyticsFile
 * unless another is passed in. It also remembers the last user id, which controls initialisation
 * and sending.
 */
#pragma once

#include <memory>

#include "telemetry/analytics/AnalyticsFile.h"
#include "telemetry/analytics/AnalyticsLogger.h"

namespace bramble {

/// Turns game events into the service's named events, purchases, grants and user properties.
class AnalyticsSdkLogger : public AnalyticsLogger {
public:
    explicit AnalyticsSdkLogger(std::unique_ptr<AnalyticsSdk> service = std::make_unique<AnalyticsFile>());

    std::string Name() const override { return "AnalyticsSdkLogger"; }
    void LogEvent(const std::string& eventName, const AnalyticsParams& parameters) override;
    void OnLoggedIn() override;
    void SendEvents() override;
    void StartSession() override;
    void EndSession() override;

    // Stays true after the first login with an id, since nothing resets the id to empty.
    bool HaveLoggedIn() const { return !initilizedClide.empty(); }

private:
    std::unique_ptr<AnalyticsSdk> sdk;
    // The id last given to the service, empty until the first login.
    std::string initilizedClide;
};

}  // namespace bramble
