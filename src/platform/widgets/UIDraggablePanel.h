#pragma once

#include <optional>

#include "foundation/Event.h"
#include "platform/input/HitArea.h"
#include "platform/widgets/ClipPanel.h"

namespace bramble {

BRAMBLE_NAMED_ENUM(ScrollAxis, Vertical, Horizontal, Both);
/// `MomentumAndSpring` lets the content be pulled past its end, from where it springs back.
BRAMBLE_NAMED_ENUM(DragEffect, None, Momentum, MomentumAndSpring);

/// A clipping panel whose content is dragged, flung and wheeled. Its whole window can be hit.
/// Until something moves it, it keeps its content at the rest position.
class UIDraggablePanel : public HitArea {
public:
    static void Describe(ComponentType<UIDraggablePanel>& type);

    /// A momentum of 1 coasts this many units.
    static constexpr float coastPerMomentum = 2000;
    /// The panel that a drag on `node` scrolls, if any.
    static UIDraggablePanel* Serving(const Node& node);

    ScrollAxis axis = ScrollAxis::Vertical;
    DragEffect dragEffect = DragEffect::MomentumAndSpring;
    /// The rest position: (0, 0) shows the top left of the content, (1, 1) its bottom right.
    Vector2 restPosition;
    /// Off for a carousel that code moves: the panel then neither rests nor returns by itself.
    bool staysInBounds = true;
    /// Units for a wheel delta of 1; 0 ignores the wheel.
    float wheelFactor = 900;
    /// How fast momentum dies away, per second. A push of momentum coasts as far at any rate, only sooner; a fling
    /// at the finger's speed coasts less far the faster it dies.
    float coastDecay = 4;
    bool DisallowHorizontalMovement = false;
    bool DisallowVerticalMovement = false;
    Vector3 currentMomentum;
    /// Raised when a drag and its momentum have ended.
    Event<> onDragFinished;

    /// The clipping panel on the same node, added if there is none.
    ClipPanel& panel() const;
    /// Of the content, in the panel's space.
    Bounds bounds() const { return Widget::BoundsOf(node()); }
    bool shouldMoveVertically() const;
    bool shouldMoveHorizontally() const;
    /// From 0 at the top to 1 at the bottom; 0 when the content fits.
    float GetScrolledAmountVertical();

    /// Moves the content while the window stays put.
    void MoveRelative(Vector3 relative);
    /// Brings content that has strayed back; answers whether it had.
    bool RestrictWithinBounds(bool instant);
    void DisableSpring();
    void ResetPosition();
    void Scroll(float delta);
    /// Lets a panel that nobody has moved follow its content now, instead of late in the frame.
    void ContentChanged();

    // For UIInteraction.
    void Grab();
    void Drag(Vector2 pixels);
    void Release();

protected:
    void WhenCreated() override;
    void WhenDisabled() override;
    void LateStep() override;
    std::optional<float> DistanceAt(const Affine& toPixels, Vector2 screenPoint) const override;

private:
    Bounds PaddedContent() const;
    Vector3 AlongAxis(Vector3 offset) const;
    Vector3 AlongFreeAxes(Vector3 offset) const;
    Vector3 OffsetToRest(const Bounds& content) const;
    Vector3 OffsetIntoBounds() const;
    bool IsSpringing() const;
    void Coast(float seconds);
    void FollowContent();

    /// Waits here until the clipping panel is first asked for.
    mutable std::optional<Vector2> authoredWindow;
    float scrollAmountVertical = -1;
    std::optional<Vector3> restedAt;
    Bounds lastContent;
    Vector4 lastClipRange;
    Vector3 wheelDistance;
    Vector3 draggedThisFrame;
    int fingers = 0;
    bool dragged = false;
};

/// Makes drags on its node scroll a panel that it does not lie in. The node is given a hit box if it has none.
class DragForwarder : public Component {
public:
    static void Describe(ComponentType<DragForwarder>& type);

    Ref<UIDraggablePanel> target;

protected:
    void WhenCreated() override;
};

/// Glides a clipping panel's content to a position, and switches itself off there.
class PanelSpring : public Component {
public:
    /// `target` is a local position of the node. A strength of 10 is gentle, 100 brisk, 100000 a jump.
    static PanelSpring& Begin(Node& node, Vector3 target, float strength);

    Vector3 target;
    float strength = 10;
    Event<> onFinished;

protected:
    void FrameStep() override;

private:
    void MoveTo(Vector3 position);
};

}  // namespace bramble
