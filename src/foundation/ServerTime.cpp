/*
 * Keeps server time as an offset from the local clock. SetCurrentTime measures that offset, and
 * Shift combines it with a separate debug offset.
 */
#include "foundation/ServerTime.h"

#include "foundation/AppWide.h"
#include "foundation/Clock.h"
#include "foundation/Logger.h"

namespace bramble {

ServerTime& ServerTime::GetInstance() { return AppWide<ServerTime>::Get(); }

void ServerTime::SetCurrentTime(std::int64_t serverUnixtime) {
    const DateTime serverTime = DateTime::FromUnixMs(serverUnixtime);
    // Positive when the server is ahead: 10500 on the server and 10000 here give 500.
    serverTimeMsOffset = serverTime.ToUnixMs() - Clock::UtcNow().ToUnixMs();
    Logger::LogCh(LogChannels::Comms, "Local time: ", Clock::UtcNow());
    Logger::LogCh(LogChannels::Comms, "Server time: ", serverTime);
    Logger::InfoCh(LogChannels::Comms, "serverTimeMsOffset:", serverTimeMsOffset.load());
    Logger::LogCh(LogChannels::Comms, "Server time calculated locally: ", GetCurrentTime());
}

DateTime ServerTime::GetCurrentTime() const { return LocalToServerTime(Clock::UtcNow()); }

void ServerTime::AddDebug(std::int64_t msecs) {
    // Calls add up, and SetCurrentTime leaves the sum alone, so it outlasts a new server time.
    debugOffsetMs += msecs;
    Logger::DebugCh(LogChannels::Comms, "Added ", msecs, " ms to the server time, now ", GetCurrentTimeLong());
}

TimeSpan ServerTime::Shift() const {
    return TimeSpan::FromMilliseconds(static_cast<double>(serverTimeMsOffset + debugOffsetMs));
}

}  // namespace bramble
