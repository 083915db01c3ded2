#pragma once

#include <atomic>
#include <deque>
#include <mutex>
#include <span>
#include <string>
#include <vector>

#include "foundation/CallStack.h"
#include "foundation/DateTime.h"
#include "foundation/Loggable.h"

namespace bramble {

BRAMBLE_NAMED_ENUM(ConsoleLevel, Debug, Info, Warn, Error, Fatal);

struct ConsoleLog {
    bool IsFailure() const { return level >= ConsoleLevel::Error; }
    /// "01:07:05.250", with no mark for the half of the day.
    std::string TwelveHourTime() const;

    DateTime Time;
    ConsoleLevel level = ConsoleLevel::Debug;
    std::string channel;
    /// May hold rich-text markup.
    std::string message;
    CallStack stackTrace;
    /// How many identical messages followed and were folded into this one.
    int repeats = 0;
    /// What the objects that the message names looked like when it was written.
    std::vector<std::string> references;
    int errorCode = 0;
};

/// The most recent log lines, for the debug console, support reports and the crash file. Safe on any thread.
class DvLogger {
public:
    static constexpr char allChannelsName[] = " * ";
    static constexpr char defaultChannelName[] = " - ";
    static constexpr std::size_t maxLogs = 500;

    static DvLogger& instance();
    // For lines that should reach no other sink.
    static void DebugCh(std::string_view channel, std::string message) {
        instance().AddCh(ConsoleLevel::Debug, channel, std::move(message));
    }
    static void InfoCh(std::string_view channel, std::string message) {
        instance().AddCh(ConsoleLevel::Info, channel, std::move(message));
    }

    void AddCh(ConsoleLevel level, std::string_view channel, std::string message, int errorCode = 0);
    void AddCh(ConsoleLevel level, std::string_view channel, std::span<const LogValue> objects, int errorCode);
    void Add(ConsoleLog log);
    void Clear();

    // Copies, oldest first.
    std::deque<ConsoleLog> Logs() const;
    std::vector<std::string> Channels() const;
    /// Changes whenever the lines do.
    unsigned stateHash() const { return changes; }
    void Changed() { ++changes; }

    /// Trimming never removes the lines of these channels.
    std::vector<std::string> ImportantChannels;
    std::atomic<bool> RecordStackTrace = true;

private:
    void Trim();

    mutable std::mutex lock;
    std::deque<ConsoleLog> logs;
    std::vector<std::string> channels{allChannelsName, defaultChannelName};
    std::atomic<unsigned> changes = 0x80000000;
};

}  // namespace bramble
