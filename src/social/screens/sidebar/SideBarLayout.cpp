#include "social/screens/sidebar/SideBarLayout.h"

#include "platform/widgets/ClipPanel.h"

namespace bramble {

void FitTabPicture(ClipPanel& picture, float height, float markerY) {
    // The tabs' assets are drawn this tall. The window starts just under the tab bar and runs a little past the bottom.
    constexpr float layoutHeight = 530;
    picture.node().SetLocalY(height / 2 - layoutHeight - markerY - height);
    picture.clipRange.y = -6;
    picture.clipRange.w = height + 2;
}

}  // namespace bramble
