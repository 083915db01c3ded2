#pragma once

#include <string>

namespace bramble {

/// Measures a named interval and reports it as the analytics event of that name.
struct AnalyticsTimer {
    /// Restarts a timer that is running.
    static void Start(const std::string& timerName);
    // These do nothing for a timer that is not running.
    static void End(const std::string& timerName);
    static void Cancel(const std::string& timerName);
};

}  // namespace bramble
