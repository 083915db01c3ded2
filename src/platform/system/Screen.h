#pragma once

#include "foundation/AppWide.h"
#include "foundation/EnumNames.h"

namespace bramble {

BRAMBLE_NAMED_ENUM(ScreenOrientation, Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight, AutoRotation);

/// Which way the screen faces, and to which sides it may turn by itself when the device is turned. A computer's
/// window does not turn: it faces the player as it opened, and keeps what the game asks of it.
struct ScreenRotation {
    static ScreenRotation& Current() { return AppWide<ScreenRotation>::Get(); }

    ScreenOrientation orientation = ScreenOrientation::LandscapeLeft;
    bool toPortrait = false;
    bool toPortraitUpsideDown = false;
    bool toLandscapeLeft = false;
    bool toLandscapeRight = false;
};

}  // namespace bramble
