#pragma once

#include "foundation/Event.h"
#include "platform/scene/Component.h"

namespace bramble {

class SpriteWidget;

/// A value from 0 to 1, shown by how full a sprite is. With a thumb the player can drag it; without, it is a bar.
class SliderWidget : public Component {
public:
    static void Describe(ComponentType<SliderWidget>& type);

    /// Authored at its full size.
    Ref<SpriteWidget> foreground;
    Ref<Node> thumb;
    /// Raised for every change, also one made by code.
    Event<float> onChange;
    MessageTarget changeMessage;
    /// The player has taken hold of the slider, or let go.
    Event<bool> onThumbPress;

    float Value() const { return value; }
    void SetValue(float newValue);

protected:
    void WhenCreated() override;

private:
    void Show();
    void OnPress(bool down);
    void FollowPointer();

    float value = 1;
};

}  // namespace bramble
