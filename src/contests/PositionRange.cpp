/*
 * Reads a reward's rank range from config text, reporting text it cannot read.
 */
#include "contests/PositionRange.h"

#include "foundation/StringUtils.h"

namespace bramble {

PositionRange PositionRange::Parse(const std::string& text, ErrorCode code, const char* complaint) {
    // One piece is both front and back, so "5" gives {5, 5}, while "1-10" gives {1, 10}.
    if (const auto ends = StringUtils::SplitByHyphen(text); ends.size() == 1 || ends.size() == 2) {
        const auto first = NumberFormat::TryParseInt(ends.front());
        const auto last = NumberFormat::TryParseInt(ends.back());
        if (first && last) return {*first, *last};
    }
    Logger::ErrorCh(LogChannels::Config, code, complaint + text);
    return {};
}

}  // namespace bramble
