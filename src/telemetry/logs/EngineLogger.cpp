/*
 * Prints each log call as one line on standard error, dropping levels below Warn unless
 * BRAMBLE_VERBOSE is set, to whatever value.
 */
#include "telemetry/logs/EngineLogger.h"

#include <cstdio>
#include <cstdlib>

namespace bramble {

void EngineLogger::Write(const LogCall& call) { Print(call.level, call.Text(" ")); }

void EngineLogger::Print(LogLevel level, std::string_view text) {
    if (level < LogLevel::Warn && !std::getenv("BRAMBLE_VERBOSE")) return;
    // The length is passed because a string_view need not end in a null character.
    std::fprintf(stderr, "%.*s\n", static_cast<int>(text.size()), text.data());
}

}  // namespace bramble
