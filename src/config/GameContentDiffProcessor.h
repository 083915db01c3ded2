#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace bramble {

class GameConfig;
struct ContentDiff;

class GameContentDiffProcessor {
public:
    using DiffList = std::vector<const ContentDiff*>;

    /// Brings the content to the diffs in force at `time`. Gives all of them, or nothing when the set is unchanged.
    static std::optional<DiffList> Run(GameConfig* config, int64_t time);

    /// True unless every diff is tagged "silent".
    static bool DiffsRequireRestart(const DiffList& diffs);
};

}  // namespace bramble
