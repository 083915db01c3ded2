#pragma once

#include <string>

#include "foundation/ErrorCode.h"

namespace bramble {

/// The leaderboard ranks that one reward covers, both ends included.
struct PositionRange {
    /// "5" or "1-10". Anything else is logged, as `complaint` and the text, and gives a range that holds no rank.
    static PositionRange Parse(const std::string& text, ErrorCode code, const char* complaint);

    bool Holds(int rank) const { return min <= rank && rank <= max; }
    friend bool operator==(PositionRange, PositionRange) = default;

    int min = 0;
    int max = 0;
};

}  // namespace bramble
