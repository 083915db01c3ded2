#pragma once

#include "platform/scene/Component.h"

namespace bramble {

/// Makes its node the root of UI space: the origin is the middle of the screen, y is up, and the screen is
/// `activeHeight` units high. The view asset "kit/UISpace" is such a root with its camera.
class UISpace : public Component {
public:
    static constexpr int activeHeight = 640;

    /// The screen in UI units.
    static Vector2 ScreenSize();
    static float UnitsPerPixel();

protected:
    void WhenCreated() override;
};

}  // namespace bramble
