#pragma once

#include "proto/content/GameConfig.pb.h"

namespace bramble {

/// How to undo one applied diff.
struct AppliedContentDiff {
    ContentDiff restore;
};

}  // namespace bramble
