#pragma once

#include <string>

#include "foundation/Event.h"
#include "platform/widgets/Widget.h"

namespace bramble {

class SpriteWidget;

/// Makes the widgets on and below its node look and act as a button. While disabled it still blocks the pointer,
/// but its node gets no clicks. The node is given a hit box if it has none.
class ButtonWidget : public WidgetGroup {
public:
    static void Describe(ComponentType<ButtonWidget>& type);

    /// False when the node carries a disabled button.
    static bool AllowsClicks(const Node& node);

    Event<> onClick;
    // These change only how the widgets are drawn, not their fields or transforms.
    float pressedScale = 0.94f;
    Color pressedTint{0.9f, 0.9f, 0.9f, 1};
    Color hoverTint{1.07f, 1.07f, 1.07f, 1};
    Color disabledTint{0.62f, 0.62f, 0.62f, 1};

    void Restyle(WidgetLook& look, DrawList& list) const override;

protected:
    void WhenCreated() override;
    void WhenDisabled() override { pressed = false; }

private:
    void OnPress(bool down) { pressed = down; }
    void OnClick();

    bool pressed = false;
};

/// Swaps a sprite as the pointer hovers and presses. An empty name stands for the normal sprite.
class ImageButton : public Component {
public:
    static void Describe(ComponentType<ImageButton>& type);

    /// The first sprite below the node, unless set.
    Ref<SpriteWidget> target;
    std::string normalSprite;
    std::string hoverSprite;
    std::string pressedSprite;

protected:
    void WhenCreated() override;

private:
    void OnHover(bool over);
    void OnPress(bool down);
    void Show(const std::string& sprite);
};

/// Sends named messages, with its own node as the argument, when that is clicked, pressed or released.
/// The node is given a hit box if it has none.
class ButtonMessage : public Component {
public:
    static void Describe(ComponentType<ButtonMessage>& type);

    MessageTarget onClick;
    MessageTarget onPress;
    MessageTarget onRelease;

protected:
    void WhenCreated() override;

private:
    void OnClick();
    void OnPress(bool down);
};

/// What the pointer does to a node, as events: `PointerEvents::Of(row).onClick.Add(this, ...)`.
class PointerEvents : public Component {
public:
    static void Describe(ComponentType<PointerEvents>& type);

    /// Adds the component, and a hit box, where they are missing.
    static PointerEvents& Of(Node& node);

    Event<> onClick;
    Event<bool> onPress;
    Event<bool> onHover;
    Event<bool> onSelect;

private:
    void OnClick() { onClick(); }
    void OnPress(bool down) { onPress(down); }
    void OnHover(bool over) { onHover(over); }
    void OnSelect(bool selected) { onSelect(selected); }
};

}  // namespace bramble
