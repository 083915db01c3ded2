#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "foundation/TimeSpan.h"
#include "foundation/Tracked.h"

namespace bramble {

struct PerformanceMetric {
    std::string name;
    float value = 0;
    std::string type = "gauge";
    /// Unix seconds.
    std::int64_t timestamp = 0;
};

/// Sends metrics as plain-text lines, one UDP datagram each.
struct PerformanceLogReporter {
    void ReportMetric(const std::string& name, float value);
    std::vector<std::string> GetStringsFromMetrics() const;
    /// Everything reported so far. A failure is logged.
    void Send() const;

    /// Empty sends nothing.
    std::string ServerIPAddress;
    int port = 2003;
    std::vector<PerformanceMetric> metrics;
};

/// A probe of frame and logic-tick times, for a developer's run. It measures from the moment it is made.
class PerformanceLogger : public Tracked {
public:
    static constexpr int PERIOD = 100;

    PerformanceLogger();

    void StartGameLogicCalc();
    void EndGameLogicCalc();
    void ReportCurrentStats();
    void ReportIntermediateStatsAndReset();
    /// Reports the memory in use and the spread of frame rates, sends everything, and stops measuring.
    void GenerateFinalStats();
    void PostStats() const { reporter.Send(); }

    PerformanceLogReporter reporter;
    /// Milliseconds.
    std::vector<float> logicFrames;
    /// Seconds.
    std::vector<float> fullFrames;

private:
    struct Period {
        int logicFrameCount = 0;
        int totalFrameCount = 0;
        float totalFrameTime = 0;
        float totalLogicFrameTime = 0;
    };

    void CountFrame(float seconds);
    void ReportFrameRanges();

    Period period;
    TimeSpan logicTickStartTime;
    /// By the frame's length in milliseconds.
    std::map<int, int> framesByRange{{20, 0}, {30, 0}, {40, 0}, {50, 0}, {60, 0}, {70, 0}, {100, 0}};
    bool hasStarted = false;
    bool done = false;
};

}  // namespace bramble
