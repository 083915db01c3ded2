/*
 * Keeps the latest log lines in one bounded store behind a mutex. Both AddCh overloads stamp the
 * time and pass a ConsoleLog to Add, which folds it into the newest line or appends it, and trims
 * when the store is too long. Readers receive copies made under the same lock, and the change
 * counter tells them when to fetch again.
 */
#include "telemetry/logs/DvLogger.h"

#include "foundation/Clock.h"
#include "foundation/Containers.h"

namespace bramble {
namespace {

constexpr int kLinesPerTrim = 100;

// Joins the values with single spaces and marks up primitives and objects. Each object also adds
// one entry to references, in message order, falling back on its text when it has no description.
std::string GetStringOf(std::span<const LogValue> objects, std::vector<std::string>& references) {
    std::vector<std::string> texts;
    for (const LogValue& value : objects) {
        switch (value.kind) {
            case LogValue::Kind::Text: texts.push_back(value.text); break;
            case LogValue::Kind::Primitive: texts.push_back("<i><b>" + value.text + "</b></i>"); break;
            case LogValue::Kind::Object:
                texts.push_back("{<color=#ff8800ff>" + value.text + "</color>}");
                references.push_back(value.description.empty() ? value.text : value.description);
        }
    }
    return fmt::format("{}", fmt::join(texts, " "));
}

}  // namespace

std::string ConsoleLog::TwelveHourTime() const {
    // Maps hour 0 to 12, 12 to 12 and 13 to 1: (13 + 11) % 12 + 1 = 1.
    return fmt::format("{:02}:{:02}:{:02}.{:03}", (Time.Hour() + 11) % 12 + 1, Time.Minute(), Time.Second(),
                       Time.Millisecond());
}

DvLogger& DvLogger::instance() { return AppWide<DvLogger>::Get(); }

void DvLogger::AddCh(ConsoleLevel level, std::string_view channel, std::string message, int errorCode) {
    Add({.Time = Clock::UtcNow(),
         .level = level,
         .channel = std::string(channel),
         .message = std::move(message),
         .errorCode = errorCode});
}

void DvLogger::AddCh(ConsoleLevel level, std::string_view channel, std::span<const LogValue> objects, int errorCode) {
    ConsoleLog log{.Time = Clock::UtcNow(), .level = level, .channel = std::string(channel), .errorCode = errorCode};
    log.message = GetStringOf(objects, log.references);
    Add(std::move(log));
}

void DvLogger::Add(ConsoleLog log) {
    const std::scoped_lock guard(lock);
    // Raised under the lock, so a reader who sees the new count and asks for the lines waits until
    // they are updated. A folded line counts too, since repeats changes.
    Changed();
    // Only the newest line's message is compared: A, A, B, A leaves three lines, the first with
    // one repeat. The fold keeps the first line's time, level and channel.
    if (!logs.empty() && logs.back().message == log.message) {
        ++logs.back().repeats;
        return;
    }
    if (log.channel.empty()) log.channel = defaultChannelName;
    if (RecordStackTrace) log.stackTrace = CallStack::Capture();
    // Must precede the move below, which empties log.
    if (!Contains(channels, log.channel)) channels.push_back(log.channel);
    logs.push_back(std::move(log));
    if (logs.size() > maxLogs) Trim();
}

// Many at once, so that a full store is not trimmed for every line. The newest two always stay.
void DvLogger::Trim() {
    // The caller holds the lock. Important lines are stepped over without being counted, so with
    // 501 lines and none important, 401 remain.
    auto line = logs.begin();
    for (int removed = 0; removed < kLinesPerTrim && logs.end() - line > 2;) {
        if (Contains(ImportantChannels, line->channel)) {
            ++line;
        } else {
            line = logs.erase(line);
            ++removed;
        }
    }
}

void DvLogger::Clear() {
    const std::scoped_lock guard(lock);
    logs.clear();
    // Trimming leaves channel names in place; only this resets them to the two built-in ones.
    channels = {allChannelsName, defaultChannelName};
    Changed();
}

std::deque<ConsoleLog> DvLogger::Logs() const {
    const std::scoped_lock guard(lock);
    return logs;
}

std::vector<std::string> DvLogger::Channels() const {
    const std::scoped_lock guard(lock);
    return channels;
}

}  // namespace bramble
