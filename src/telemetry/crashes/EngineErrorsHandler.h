#pragma once

#include "foundation/Console.h"

namespace bramble {

/// Decides what an error or an uncaught exception of the frame loop means. Most restart the game.
struct EngineErrorsHandler {
    static void Handle(const std::string& logString, const std::string& stackTrace, ConsoleKind type);
};

}  // namespace bramble
