/*
 * Turns pointer messages into button behaviour. The components register handlers by name, and
 * those handlers raise events, send messages, swap sprites or record that the pointer is down.
 * ButtonWidget then applies its state when widgets are drawn, through Restyle. The other click
 * components on the same node ask AllowsClicks first, so disabling the button silences ImageButton
 * and ButtonMessage too, whereas PointerEvents passes on whatever arrives.
 */
#include "platform/widgets/Buttons.h"

#include "platform/scene/ComponentType.h"
#include "platform/widgets/HitBox.h"
#include "platform/widgets/SpriteWidget.h"
#include "platform/widgets/UIInteraction.h"

namespace bramble {

BRAMBLE_COMPONENT(ButtonWidget);
BRAMBLE_COMPONENT(ImageButton);
BRAMBLE_COMPONENT(ButtonMessage);
BRAMBLE_COMPONENT(PointerEvents);

void ButtonWidget::Describe(ComponentType<ButtonWidget>& type) {
    type.Field("pressedScale", &ButtonWidget::pressedScale);
    type.Field("pressedTint", &ButtonWidget::pressedTint);
    type.Field("hoverTint", &ButtonWidget::hoverTint);
    type.Field("disabledTint", &ButtonWidget::disabledTint);
    type.Handler("OnPress", &ButtonWidget::OnPress);
    type.Handler("OnClick", &ButtonWidget::OnClick);
}

bool ButtonWidget::AllowsClicks(const Node& node) {
    const auto* button = node.Get<ButtonWidget>();
    // A node without a button allows clicks, so the other components work on their own.
    return !button || button->IsEnabled();
}

void ButtonWidget::WhenCreated() { HitBox::EnsureOn(node()); }

void ButtonWidget::OnClick() {
    if (IsEnabled()) onClick();
}

void ButtonWidget::Restyle(WidgetLook& look, DrawList& /*list*/) const {
    // The order sets the priority: disabled beats everything, and a pressed button shows its
    // pressed tint even while the pointer is over it.
    if (!IsEnabled()) {
        look.tint = look.tint * disabledTint;
    } else if (UIInteraction::Hovered() == &node() && !pressed) {
        look.tint = look.tint * hoverTint;
    } else if (pressed) {
        look.tint = look.tint * pressedTint;
        // Scaling alone would pull the widgets towards the world origin, so the offset keeps the
        // node's position fixed. With the middle at 100 and a scale of 0.94 the offset is 6, and a
        // point at 200 lands on 188 + 6 = 194, which is 94 from the middle. The result goes on the
        // left of toWorld because it works in world space.
        const Vector3 middle = node().Position();
        look.toWorld =
            Affine::Compose(middle - middle * pressedScale, {}, Vector3::One() * pressedScale) * look.toWorld;
    }
}

void ImageButton::Describe(ComponentType<ImageButton>& type) {
    type.Field("target", &ImageButton::target);
    type.Field("normalSprite", &ImageButton::normalSprite);
    type.Field("hoverSprite", &ImageButton::hoverSprite);
    type.Field("pressedSprite", &ImageButton::pressedSprite);
    type.Handler("OnHover", &ImageButton::OnHover);
    type.Handler("OnPress", &ImageButton::OnPress);
}

void ImageButton::WhenCreated() {
    if (!target) target = node().GetInChildren<SpriteWidget>();
    // Taken from the target before any swap, so there is a sprite to go back to when the asset
    // names none.
    if (target && normalSprite.empty()) normalSprite = target->spriteName;
    HitBox::EnsureOn(node());
}

void ImageButton::OnHover(bool over) { Show(over ? hoverSprite : normalSprite); }
void ImageButton::OnPress(bool down) { Show(down ? pressedSprite : normalSprite); }

void ImageButton::Show(const std::string& sprite) {
    // While the component or the node's button is disabled, the sprite stays as it is.
    if (target && IsEnabled() && ButtonWidget::AllowsClicks(node()))
        target->spriteName = sprite.empty() ? normalSprite : sprite;
}

void ButtonMessage::Describe(ComponentType<ButtonMessage>& type) {
    type.Field("onClick", &ButtonMessage::onClick);
    type.Field("onPress", &ButtonMessage::onPress);
    type.Field("onRelease", &ButtonMessage::onRelease);
    // Each of the three fields gets a shortcut of the same name.
    for (const char* field : {"onClick", "onPress", "onRelease"}) type.Shortcut(field, field);
    type.Handler("OnClick", &ButtonMessage::OnClick);
    type.Handler("OnPress", &ButtonMessage::OnPress);
}

void ButtonMessage::WhenCreated() { HitBox::EnsureOn(node()); }

void ButtonMessage::OnClick() {
    if (onClick && IsEnabled() && ButtonWidget::AllowsClicks(node())) onClick.Send(node(), &node());
}

void ButtonMessage::OnPress(bool down) {
    const MessageTarget& message = down ? onPress : onRelease;
    // A release is sent even if the button was disabled after the press, so a receiver that saw
    // the press also learns of its end. This component must still be enabled.
    if (message && IsEnabled() && (!down || ButtonWidget::AllowsClicks(node()))) message.Send(node(), &node());
}

void PointerEvents::Describe(ComponentType<PointerEvents>& type) {
    type.Handler("OnClick", &PointerEvents::OnClick);
    type.Handler("OnPress", &PointerEvents::OnPress);
    type.Handler("OnHover", &PointerEvents::OnHover);
    type.Handler("OnSelect", &PointerEvents::OnSelect);
}

PointerEvents& PointerEvents::Of(Node& node) {
    // Without a hit area the pointer could not reach the node, and none of the events would come.
    HitBox::EnsureOn(node);
    return node.GetOrAdd<PointerEvents>();
}

}  // namespace bramble
