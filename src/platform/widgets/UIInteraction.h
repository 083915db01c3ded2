#pragma once

#include "platform/scene/Component.h"

namespace bramble {

class Camera;

/// Sits beside a UI camera and tells hit areas what the pointer does. Disable it to switch UI input off.
///
/// The node that is hit gets the messages "OnHover"(bool), "OnPress"(bool), "OnClick", "OnDrag"(Vector2 pixels),
/// "OnScroll"(float) and "OnSelect"(bool). Nothing bubbles, but a drag or the wheel that the node does not handle
/// scrolls the panel that it lies in.
class UIInteraction : public Component {
public:
    /// What the UI has at a screen point at this moment, also while input is off.
    static Node* NodeAt(Vector2 screenPoint);
    static Node* NodeUnderPointer();
    /// What the primary pointer is over.
    static Node* Hovered();
    /// What was last pressed, or given to `Select`. A text field has the keyboard while it is selected.
    static Node* Selected();
    static void Select(Node* node);
    /// Of the finger whose message is being sent or else was sent last, in pixels: where it is, and how far that is
    /// from where it went down.
    static Vector2 PointerPosition();
    static Vector2 PointerTravel();

    Camera* GetCamera() const;

    static void Step();

protected:
    void WhenCreated() override;
};

}  // namespace bramble
