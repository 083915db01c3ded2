#pragma once

#include "foundation/EnumNames.h"
#include "ui/UiFwd.h"

namespace bramble {

class PositionTween;
struct Bounds;

BRAMBLE_NAMED_ENUM(PanDirection, Right, Left, Up, Down);
BRAMBLE_NAMED_ENUM(AspectFixerMode, CameraMode, PanelMode);

/// Zooms a picture until it covers the screen, or its clipping panel, and pans across what is left over with the
/// position tween beside it.
class AnimationAspectFixer : public Component {
public:
    using Mode = AspectFixerMode;

    static void Describe(ComponentType<AnimationAspectFixer>& type);

    void StartTween();
    void SetupZoomAndTween();

    PanDirection panDirection = PanDirection::Right;
    bool AutoStartTween = true;
    Mode mode = Mode::CameraMode;
    /// Whose widgets are the picture; this node unless set.
    Ref<Node> centreOn;

protected:
    void WhenCreated() override;
    void FrameStep() override;

private:
    Bounds VisibleInWorld() const;
    Vector3 LocalExtent(const Bounds& inWorld) const;

    Ref<PositionTween> tweener;
    bool tweenerRun = false;
};

}  // namespace bramble
