/*
 * Holds two independent helpers for buttons. UIButtonRepeat is armed by a press, and its FrameStep
 * sends the message whenever the next time has come, until a release, disabling or the pointer
 * leaving disarms it. UIImageButtonWithDisable chooses a sprite name from its disabled flag and
 * the hover state: pointer events pass through React, which may refuse them, while changes of
 * state go straight to Show.
 */
#include "ui/widgets/ButtonBehaviours.h"

#include "foundation/Time.h"
#include "platform/render/Atlas.h"
#include "platform/scene/ComponentType.h"
#include "platform/widgets/Buttons.h"
#include "platform/widgets/SpriteWidget.h"
#include "platform/widgets/UIInteraction.h"

namespace bramble {

BRAMBLE_COMPONENT(UIButtonRepeat);
BRAMBLE_COMPONENT(UIImageButtonWithDisable);

void UIButtonRepeat::Describe(ComponentType<UIButtonRepeat>& type) {
    type.Field("StartDelay", &UIButtonRepeat::StartDelay);
    type.Field("Delays", &UIButtonRepeat::Delays);
    type.Field("DelayStepsDelay", &UIButtonRepeat::DelayStepsDelay);
    type.Field("Message", &UIButtonRepeat::Message);
    type.Handler("OnPress", &UIButtonRepeat::OnPress);
}

void UIButtonRepeat::OnPress(bool down) {
    // FrameStep indexes Delays without asking whether it is empty, so an empty list must never arm
    // the timer.
    if (!down || Delays.empty()) return CancelRepeating();
    delayIndex = 0;
    nextPressTime = Time::Now() + StartDelay;
    nextDelayStepTime = Delays.size() > 1 ? Time::Now() + DelayStepsDelay : notScheduled;
}

void UIButtonRepeat::FrameStep() {
    if (nextPressTime < 0) return;
    // Leaving the button ends the repeat for good; coming back with the pointer does not resume it
    // without a new press.
    if (UIInteraction::Hovered() != &node()) return CancelRepeating();
    const double now = Time::Now();
    if (now < nextPressTime) return;
    // Set before the message goes out, so that a receiver which cancels or disables the repeat is
    // not overruled. Counting from now also means that a slow frame sends one message and not a
    // burst.
    nextPressTime = now + Delays.at(delayIndex);
    node().Send(Message);
    if (nextDelayStepTime < 0 || now < nextDelayStepTime) return;
    ++delayIndex;
    // With the default values messages go out at about 0.5 s and then every 0.2 s. The one at 1.5
    // s raises the index, but its successor is already set for 1.7 s, and from there the gap is
    // 0.1 s. At the last delay the steps end.
    nextDelayStepTime = delayIndex + 1 < Delays.size() ? now + DelayStepsDelay : notScheduled;
}

void UIImageButtonWithDisable::Describe(ComponentType<UIImageButtonWithDisable>& type) {
    type.Field("target", &UIImageButtonWithDisable::target);
    type.Field("normalSprite", &UIImageButtonWithDisable::normalSprite);
    type.Field("hoverSprite", &UIImageButtonWithDisable::hoverSprite);
    type.Field("pressedSprite", &UIImageButtonWithDisable::pressedSprite);
    type.Field("disabledSprite", &UIImageButtonWithDisable::disabledSprite);
    type.Field("pixelPerfect", &UIImageButtonWithDisable::pixelPerfect);
    type.Handler("UpdateState", &UIImageButtonWithDisable::UpdateState);
    type.Handler("OnHover", &UIImageButtonWithDisable::OnHover);
    type.Handler("OnPress", &UIImageButtonWithDisable::OnPress);
}

void UIImageButtonWithDisable::SetDisabled(bool value) {
    isDisabled = value;
    // Calls Show and not React, because React does nothing while disabled and the disabled face
    // could not appear.
    Show(isDisabled ? DisabledFace() : IsHighlighted() ? hoverSprite : normalSprite);
}

void UIImageButtonWithDisable::UpdateState() {
    // Without a button widget on the node the present state stays.
    if (const auto* button = node().Get<ButtonWidget>()) SetDisabled(!button->IsEnabled());
}

void UIImageButtonWithDisable::WhenEnabled() {
    Show(IsHighlighted() ? hoverSprite : isDisabled ? DisabledFace() : normalSprite);
}

void UIImageButtonWithDisable::Start() {
    if (!target) target = node().GetInChildren<SpriteWidget>();
    UpdateState();
}

void UIImageButtonWithDisable::React(const std::string& sprite) {
    if (isDisabled || !IsEnabled() || !target) return;
    Show(sprite);
    // A face with borders is made to be stretched, and keeps the size that it was given.
    const AtlasSprite* shown = target->GetSprite();
    if (pixelPerfect && shown && shown->inner == shown->outer) target->SizeToPicture();
}

void UIImageButtonWithDisable::Show(const std::string& sprite) {
    // If the normal sprite has no name either, the target keeps the picture it has.
    const std::string& name = sprite.empty() ? normalSprite : sprite;
    if (target && !name.empty()) target->spriteName = name;
}

bool UIImageButtonWithDisable::IsHighlighted() const { return UIInteraction::Hovered() == &node(); }

}  // namespace bramble
