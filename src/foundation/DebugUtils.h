#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace bramble {

/// Logs the entry to and the exit from the function that holds it.
class DebugLogMethod {
public:
    explicit DebugLogMethod(std::string_view onChannel, const char* caller = __builtin_FUNCTION());
    DebugLogMethod(const DebugLogMethod&) = delete;
    DebugLogMethod& operator=(const DebugLogMethod&) = delete;
    ~DebugLogMethod();

private:
    void Trace(const char* verb) const;

    std::string channel;
    const char* method;
};

struct DebugUtils {
    /// Runs `action` and logs how long it took.
    static void StopWatch(std::string_view label, const std::function<void()>& action);
};

}  // namespace bramble
