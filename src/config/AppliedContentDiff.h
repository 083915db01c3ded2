#pragma once

#include <optional>
#include <string>

#include "proto/codec/RecordRef.h"

namespace bramble {

/// How to undo one applied diff. It names the record itself, because the diff may have changed the record's id.
struct AppliedContentDiff {
    RecordRef record;
    std::string refId;
    std::string key;
    std::optional<std::string> previousValue;
};

}  // namespace bramble
