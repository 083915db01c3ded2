#pragma once

#include <atomic>

#include "foundation/DateTime.h"

namespace bramble {

/// The server's clock, which all timers run on: the device's UTC time plus the offset measured at login.
/// Written on the main thread, read on any.
class ServerTime {
public:
    static ServerTime& GetInstance();
    static DateTime Now() { return GetInstance().GetCurrentTime(); }
    static std::int64_t NowMs() { return GetInstance().GetCurrentTimeLong(); }

    /// Takes the server's time in Unix milliseconds.
    void SetCurrentTime(std::int64_t serverUnixtime);
    DateTime GetCurrentTime() const;
    std::int64_t GetCurrentTimeLong() const { return GetCurrentTime().ToUnixMs(); }
    DateTime LocalToServerTime(DateTime localTime) const { return localTime + Shift(); }
    DateTime ServerToLocalTime(DateTime serverTime) const { return serverTime - Shift(); }

    /// An extra shift for developers.
    void AddDebug(std::int64_t msecs);
    void ResetDebug() { AddDebug(-debugOffsetMs); }

    std::atomic<std::int64_t> serverTimeMsOffset = 0;

private:
    TimeSpan Shift() const;

    std::atomic<std::int64_t> debugOffsetMs = 0;
};

}  // namespace bramble
