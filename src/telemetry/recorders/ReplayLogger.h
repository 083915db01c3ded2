#pragma once

#include <memory>
#include <string>

namespace bramble {

class BattleOutcome;

/// A battle as JSON text for bug reports, with enough in it to fight the battle again.
struct ReplayLogger {
    /// Empty, with an error, for an outcome without a replay.
    static std::string GetReplayString(const BattleOutcome& outcome);
    /// Null, with an error, for a text that cannot be read.
    static std::shared_ptr<BattleOutcome> GetOutcomeFromString(const std::string& text);
};

}  // namespace bramble
