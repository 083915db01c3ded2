#pragma once

#include <optional>
#include <string>

#include "proto/codec/RecordRef.h"

namespace bramble {

/// What a diff addresses: a record, or a plain value of the document, which has no keys to set.
struct DiffTarget {
    RecordRef record;
    FieldRef value;

    explicit operator bool() const { return record || value; }
};

/// How to undo one applied diff. It names the record itself, because the diff may have changed the record's id.
struct AppliedContentDiff {
    DiffTarget target;
    std::string refId;
    std::string key;
    std::optional<std::string> previousValue;
};

}  // namespace bramble
