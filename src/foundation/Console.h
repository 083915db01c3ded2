#pragma once

#include <exception>
#include <string>

#include "foundation/Event.h"

namespace bramble {

enum class ConsoleKind { Error, Assert, Warning, Log, Exception };

struct ConsoleMessage {
    ConsoleKind kind = ConsoleKind::Log;
    std::string text;
    std::string stack;
};

/// The engine's own channel for messages and uncaught exceptions. Crash capture listens here, and restarts the game on
/// an error, so nothing benign may be reported as one. Game code logs through Logger instead. Main thread only.
class Console {
public:
    static Event<const ConsoleMessage&>& OnMessage();

    static void Log(std::string text) { Write({ConsoleKind::Log, std::move(text), {}}); }
    static void Warning(std::string text) { Write({ConsoleKind::Warning, std::move(text), {}}); }
    static void Error(std::string text) { Write({ConsoleKind::Error, std::move(text), {}}); }
    static void Write(const ConsoleMessage& message);

    /// Hands an uncaught exception to the listeners. With none, as in most tests, it is thrown on instead of lost.
    static void ReportException(const std::exception_ptr& error);

    /// Runs one callback of the frame loop, so that its failure does not take the others with it.
    template <class Callback>
    static void Shield(Callback&& callback) {
        try {
            callback();
        } catch (...) {
            ReportException(std::current_exception());
        }
    }

    /// Raises an event of the frame loop, each handler shielded from the failures of the others.
    static void RaiseShielded(const Event<>& event) {
        event.RaiseThrough([](const auto& handler) { Shield(handler); });
    }
};

}  // namespace bramble
