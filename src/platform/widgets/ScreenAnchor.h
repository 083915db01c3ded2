#pragma once

#include <functional>

#include "platform/scene/Component.h"
#include "platform/widgets/Pivot.h"

namespace bramble {

class Camera;

/// How far anchors keep from the edges of a screen with a notch, in UI units.
struct NotchOffsets {
    /// Start-up says whom to ask; until then they are zero.
    static void SetSource(std::function<NotchOffsets()> source);
    static NotchOffsets Current();

    float left = 0;
    float right = 0;
    float top = 0;
    float bottom = 0;
};

/// Keeps its node at a point of the screen for as long as it is enabled.
class ScreenAnchor : public Component {
public:
    static void Describe(ComponentType<ScreenAnchor>& type);

    Pivot side = Pivot::Center;
    /// In fractions of the screen.
    Vector2 relativeOffset;
    /// In UI units.
    Vector2 pixelOffset;
    bool notchSupport = true;
    /// The one that draws the node's layer, unless set.
    Ref<Camera> camera;

    void Apply();

protected:
    void WhenCreated() override;
    void WhenEnabled() override { Apply(); }
    void Start() override { Apply(); }
    void LateStep() override { Apply(); }
    /// What starts beside it finds the node in place.
    int StartPriority() const override { return 100; }

private:
    bool offsetIsPosition = false;
};

/// Keeps its node's scale, and so a widget's size, at a fraction of the screen.
class ScreenStretch : public Component {
public:
    static void Describe(ComponentType<ScreenStretch>& type);

    /// An axis of 0 is left alone.
    Vector2 relativeSize{1, 1};
    /// Taken off the result, in UI units.
    Vector2 inset;

    void Apply();

protected:
    void WhenEnabled() override { Apply(); }
    void LateStep() override { Apply(); }
};

}  // namespace bramble
