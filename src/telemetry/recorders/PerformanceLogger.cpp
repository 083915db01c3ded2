/*
 * Measures frame and logic-tick times and reports them as text metrics over UDP. A frame callback
 * feeds CountFrame, which reports averages and starts a new period once enough frames are in,
 * while StartGameLogicCalc and EndGameLogicCalc bracket each logic tick. Metrics pile up in the
 * reporter until GenerateFinalStats or PostStats sends them. Sending does not clear them, so a
 * second send repeats the earlier ones.
 */
#include "telemetry/recorders/PerformanceLogger.h"

#include <fmt/format.h>
#include <malloc.h>

#include <asio/ip/udp.hpp>

#include "foundation/Clock.h"
#include "foundation/Logger.h"
#include "foundation/Rounding.h"
#include "foundation/Time.h"
#include "platform/system/FrameScheduler.h"

namespace bramble {
namespace {

constexpr int kSlowestBucket = 100;

// Each bucket reaches ten milliseconds past its number, bounds included: 45 gives 40, 80 gives 70,
// and anything longer gives 100. Frames shorter than 20 also land in bucket 20.
int BucketOf(float milliseconds) {
    for (int bucket = 20; bucket <= 70; bucket += 10) {
        if (milliseconds <= static_cast<float>(bucket + 10)) return bucket;
    }
    return kSlowestBucket;
}

}  // namespace

void PerformanceLogReporter::ReportMetric(const std::string& name, float value) {
    metrics.push_back({.name = "ClientPerformanceFromEditor." + name,
                       .value = value,
                       .timestamp = Clock::UtcNow().ToUnixMs() / 1000});
}

std::vector<std::string> PerformanceLogReporter::GetStringsFromMetrics() const {
    std::vector<std::string> lines;
    for (const auto& metric : metrics)
        lines.push_back(fmt::format("{} {:.2f} {}\n", metric.name, metric.value, metric.timestamp));
    return lines;
}

void PerformanceLogReporter::Send() const {
    if (ServerIPAddress.empty()) return;
    try {
        asio::io_context context;
        // Takes the first address found and opens the socket with its protocol, so IPv4 and IPv6
        // both work. The first error ends the loop below, though earlier lines may already have
        // gone out.
        const asio::ip::udp::endpoint host =
            *asio::ip::udp::resolver(context).resolve(ServerIPAddress, std::to_string(port)).begin();
        asio::ip::udp::socket socket(context, host.protocol());
        for (const std::string& line : GetStringsFromMetrics()) socket.send_to(asio::buffer(line), host);
    } catch (const std::system_error& error) {
        Logger::Warn("The performance metrics were not sent: ", error);
    }
}

PerformanceLogger::PerformanceLogger() {
    FrameScheduler::OnFrame().Add(this, [this] {
        if (!done) CountFrame(Time::Delta());
    });
}

void PerformanceLogger::StartGameLogicCalc() {
    // The exchange returns the old value, so only the first tick reports the load time.
    if (!std::exchange(hasStarted, true)) reporter.ReportMetric("LevelLoadTime", static_cast<float>(Time::Now()));
    logicTickStartTime = Clock::Monotonic();
}

void PerformanceLogger::EndGameLogicCalc() {
    // Relies on StartGameLogicCalc having set the start time for this same tick.
    logicFrames.push_back(static_cast<float>((Clock::Monotonic() - logicTickStartTime).TotalMilliseconds()));
    ++period.logicFrameCount;
    period.totalLogicFrameTime += logicFrames.back();
}

void PerformanceLogger::CountFrame(float seconds) {
    fullFrames.push_back(seconds);
    period.totalFrameTime += seconds;
    // The frame's time and count are both added before the report, so the average covers the same
    // frames in each.
    if (++period.totalFrameCount > PERIOD) ReportIntermediateStatsAndReset();
    // Kept outside the period, so the spread covers the whole run and survives each reset.
    ++framesByRange[BucketOf(seconds * 1000)];
}

void PerformanceLogger::ReportCurrentStats() {
    // The checks avoid dividing by zero when nothing was measured. For example, 50 frames in 2
    // seconds give 25.
    if (period.totalFrameTime > 0)
        reporter.ReportMetric("AvgFPS", static_cast<float>(period.totalFrameCount) / period.totalFrameTime);
    if (period.totalLogicFrameTime > 0)
        reporter.ReportMetric("AvgLogicTickTimeInMillis",
                              period.totalLogicFrameTime / static_cast<float>(period.logicFrameCount));
}

void PerformanceLogger::ReportIntermediateStatsAndReset() {
    ReportCurrentStats();
    period = {};
}

void PerformanceLogger::GenerateFinalStats() {
    // Makes a second call do nothing, and also stops the frame callback from counting.
    if (std::exchange(done, true)) return;
    // Covers the period still under way, which would otherwise be missing from the averages.
    ReportCurrentStats();
    reporter.ReportMetric("MemUsedMB", static_cast<float>(mallinfo2().uordblks) / 1024 / 1024);
    ReportFrameRanges();
    reporter.Send();
}

void PerformanceLogger::ReportFrameRanges() {
    // At least 1, so that a run without frames reports zeros and does not divide by zero.
    const auto sum = static_cast<float>(std::max<std::size_t>(fullFrames.size(), 1));
    std::string previous = "MoreThan";
    for (const auto& [bucket, count] : framesByRange) {
        // Each label is built from the one before, which relies on the map's ascending keys: 20
        // gives "MoreThan-50", 30 gives "50-33", and 100, coming after 14, gives "LessThan14".
        const std::string fps = std::to_string(RoundHalfEvenToInt(1000.0 / bucket));
        const std::string range = bucket == kSlowestBucket ? "LessThan" + previous : previous + "-" + fps;
        reporter.ReportMetric("PercentageFramesInFPSRange:" + range, static_cast<float>(count) / sum * 100);
        previous = fps;
    }
}

}  // namespace bramble
