#pragma once

#include "foundation/Loggable.h"

namespace bramble {

/// The sink of the first moments, before any other is installed: it prints to the terminal.
class EngineLogger : public Loggable {
public:
    void Write(const LogCall& call) override;

    /// Prints past every sink and listener, for a sink's own troubles. Safe on any thread.
    /// Plain lines are shown only when BRAMBLE_VERBOSE is set.
    static void Print(LogLevel level, std::string_view text);
};

}  // namespace bramble
