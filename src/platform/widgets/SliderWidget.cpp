/*
 * Keeps a value between 0 and 1 and shows it as a sprite's fill and a thumb's place. A press or
 * drag goes through FollowPointer to SetValue, as changes from code do, so both raise the same
 * events.
 */
#include "platform/widgets/SliderWidget.h"

#include <cmath>

#include "platform/render/Camera.h"
#include "platform/scene/ComponentType.h"
#include "platform/widgets/HitBox.h"
#include "platform/widgets/SpriteWidget.h"
#include "platform/widgets/UIInteraction.h"

namespace bramble {

BRAMBLE_COMPONENT(SliderWidget);

void SliderWidget::Describe(ComponentType<SliderWidget>& type) {
    type.Field("foreground", &SliderWidget::foreground);
    type.Field("thumb", &SliderWidget::thumb);
    type.Field("onChange", &SliderWidget::changeMessage);
    type.Property("value", &SliderWidget::Value, [](SliderWidget& slider, float authored) {
        // Goes round SetValue, so an authored value raises no events.
        slider.value = Clamp01(authored);
        slider.Show();
    });
    type.Handler("OnPress", &SliderWidget::OnPress);
    type.Handler("OnDrag", &SliderWidget::FollowPointer);
}

void SliderWidget::WhenCreated() {
    if (thumb) HitBox::EnsureOn(node());
    Show();
}

void SliderWidget::SetValue(float newValue) {
    // NaN equals nothing, itself included, so it would pass the test below every time.
    newValue = std::isnan(newValue) ? 0 : Clamp01(newValue);
    if (newValue == value) return;
    value = newValue;
    Show();
    onChange(value);
    if (changeMessage) changeMessage.Send(node(), value);
}

void SliderWidget::Show() {
    if (!foreground) return;
    foreground->fillAmount = value;
    if (!thumb || !thumb->Parent()) return;
    // Measured in the space of the thumb's parent, where its local x counts.
    const Bounds track = Widget::BoundsOf(foreground->node(), *thumb->Parent());
    thumb->SetLocalX(Lerp(track.min.x, track.max.x, value));
}

void SliderWidget::OnPress(bool down) {
    // A release is passed on even when disabled, so that whoever heard the press also hears its
    // end.
    if (!thumb || (down && !IsEnabled())) return;
    onThumbPress(down);
    if (down) FollowPointer();
}

void SliderWidget::FollowPointer() {
    const Camera* camera = Camera::ForLayer(node().layer);
    if (!IsEnabled() || !thumb || !foreground || !camera) return;
    const Bounds track = Widget::WorldBoundsOf(foreground->node());
    const Vector2 pointer = UIInteraction::PointerPosition();
    // A track from -100 to 100 with the pointer at 50 gives 0.75.
    SetValue(InverseLerp(track.min.x, track.max.x, camera->ScreenToWorld({pointer.x, pointer.y, 0}).x));
}

}  // namespace bramble
