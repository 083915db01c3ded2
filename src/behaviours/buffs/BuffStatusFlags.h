#pragma once

#include "foundation/EnumNames.h"

namespace bramble {

/// The content lists these by name.
BRAMBLE_NAMED_ENUM(BuffStatusFlags, none, freeze, stun, knockdown, slowingFrost, poison);

}  // namespace bramble
