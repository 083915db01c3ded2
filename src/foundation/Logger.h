#pragma once

#include <initializer_list>
#include <memory>
#include <vector>

#include "foundation/LogChannels.h"
#include "foundation/Loggable.h"

namespace bramble {

/// Hands every call to every sink, in order. Any thread may log; only the main thread changes the sinks.
///
///     Logger::ErrorCh(LogChannels::Comms, ErrorCode::REQUEST_ERROR, "No answer after", seconds, "s");
class Logger {
public:
    using Sinks = std::vector<std::shared_ptr<Loggable>>;

    /// Replaces the sinks and initialises the new ones.
    static void Init(Sinks loggers);
    static Sinks CurrentSinks();
    /// Takes the first occurrence of `old` out, and appends and initialises `replacement`. Neither hears of a session.
    static void Swap(const Loggable* old, std::shared_ptr<Loggable> replacement);

    static void StartSession();
    static void EndSession();

    template <class... Values>
    static void Log(const Values&... values) {
        Write(LogLevel::Log, std::nullopt, nullptr, {LogValue(values)...});
    }
    template <class... Values>
    static void Debug(const Values&... values) {
        Write(LogLevel::Debug, std::nullopt, nullptr, {LogValue(values)...});
    }
    template <class... Values>
    static void Info(const Values&... values) {
        Write(LogLevel::Info, std::nullopt, nullptr, {LogValue(values)...});
    }
    template <class... Values>
    static void Warn(const Values&... values) {
        Write(LogLevel::Warn, std::nullopt, nullptr, {LogValue(values)...});
    }
    template <class... Values>
    static void Error(const ErrorCodeDetails& error, const Values&... values) {
        Write(LogLevel::Error, std::nullopt, &error, {LogValue(values)...});
    }

    template <class... Values>
    static void LogCh(std::string_view channel, const Values&... values) {
        Write(LogLevel::Log, channel, nullptr, {LogValue(values)...});
    }
    template <class... Values>
    static void DebugCh(std::string_view channel, const Values&... values) {
        Write(LogLevel::Debug, channel, nullptr, {LogValue(values)...});
    }
    template <class... Values>
    static void InfoCh(std::string_view channel, const Values&... values) {
        Write(LogLevel::Info, channel, nullptr, {LogValue(values)...});
    }
    template <class... Values>
    static void WarnCh(std::string_view channel, const Values&... values) {
        Write(LogLevel::Warn, channel, nullptr, {LogValue(values)...});
    }
    template <class... Values>
    static void ErrorCh(std::string_view channel, const ErrorCodeDetails& error, const Values&... values) {
        Write(LogLevel::Error, channel, &error, {LogValue(values)...});
    }
    /// The first value may be an error code; without one the report carries UNKNOWN_ERROR.
    template <class First, class... Values>
    static void FatalCh(std::string_view channel, const First& first, const Values&... values) {
        if constexpr (std::is_convertible_v<First, ErrorCodeDetails>) {
            const ErrorCodeDetails error = first;
            Write(LogLevel::Fatal, channel, &error, {LogValue(values)...});
        } else {
            FatalCh(channel, ErrorCode::UNKNOWN_ERROR, first, values...);
        }
    }

private:
    static void Write(LogLevel level, std::optional<std::string_view> channel, const ErrorCodeDetails* error,
                      std::initializer_list<LogValue> values);
};

}  // namespace bramble
