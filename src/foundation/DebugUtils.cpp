#include "foundation/DebugUtils.h"

#include "foundation/Clock.h"
#include "foundation/Logger.h"

namespace bramble {

DebugLogMethod::DebugLogMethod(std::string_view onChannel, const char* caller) : channel(onChannel), method(caller) {
    Trace("Entering '");
}

DebugLogMethod::~DebugLogMethod() { Trace("Leaving '"); }

void DebugLogMethod::Trace(const char* verb) const {
    if (channel != LogChannels::AssetBundle_HiResolution) Logger::DebugCh(channel, fmt::format("{}{}'", verb, method));
}

void DebugUtils::StopWatch(std::string_view label, const std::function<void()>& action) {
    const TimeSpan start = Clock::Monotonic();
    if (action) action();
    const auto milliseconds = (Clock::Monotonic() - start).Ticks() / TimeSpan::TicksPerMillisecond;
    Logger::DebugCh(LogChannels::Stopwatch, fmt::format("Action '{}' Took {}ms", label, milliseconds));
}

}  // namespace bramble
