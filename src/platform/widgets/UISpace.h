#pragma once

#include "platform/scene/Component.h"

namespace bramble {

/// Makes its node the root of UI space: the origin is the middle of the screen, y is up, and the screen is
/// `activeHeight` units high. A screen narrower than 4:3 is `narrowestWidth` units wide instead, and taller than
/// `activeHeight`, so that whatever fits 4:3 fits every window. The view asset "kit/UISpace" is such a root with its
/// camera.
class UISpace : public Component {
public:
    static constexpr int activeHeight = 640;
    static constexpr float narrowestWidth = activeHeight * 4.0f / 3.0f;

    /// The screen in UI units.
    static Vector2 ScreenSize();
    static float UnitsPerPixel();

protected:
    void WhenCreated() override;

private:
    void FitScreen();
};

}  // namespace bramble
