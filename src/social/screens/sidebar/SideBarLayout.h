#pragma once

namespace bramble {

class ClipPanel;

/// A tab's picture is drawn for a tab `layoutHeight` tall, its bottom at `markerY`. This moves and cuts it to reach
/// from the tab's top to `height` below it, as far as the side bar has room.
void FitTabPicture(ClipPanel& picture, float height, float markerY);

}  // namespace bramble
