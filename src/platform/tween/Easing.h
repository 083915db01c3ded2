#pragma once

#include "foundation/EnumNames.h"

namespace bramble {

/// How a tween's progress follows its time.
BRAMBLE_NAMED_ENUM(EaseType, Linear, EaseInQuad, EaseOutQuad, EaseInOutQuad, EaseOutCubic, EaseInExpo, EaseInCirc,
                   EaseOutCirc, EaseOutBack, EaseOutBounce);

/// The progress at `t` (0..1) of the duration. Exactly 0 and 1 at the ends; `EaseOutBack` overshoots in between.
double Eased(EaseType ease, double t);

}  // namespace bramble
