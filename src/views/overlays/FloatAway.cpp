/*
 * Floats a cost or a text upwards while it fades, then destroys its node. Both kinds share the
 * base class's rise and fade and set them off in Start; the end of the rise does the destroying,
 * while the fade only changes alpha.
 */
#include "views/overlays/FloatAway.h"

#include <cstdlib>

#include "economy/ResourceTypesUtil.h"
#include "platform/tween/Tween.h"
#include "ui/Ui.h"
#include "views/world/WorldView.h"

namespace bramble {

BRAMBLE_COMPONENT(FloatAway);

void FloatAway::Describe(ComponentType<FloatAway>& type) {
    type.Field("Label", &FloatAway::Label);
    type.Field("TweenDuration", &FloatAway::TweenDuration);
    type.Field("TweenDelay", &FloatAway::TweenDelay);
    type.Field("TweenPositionY", &FloatAway::TweenPositionY);
    type.Field("TweenEase", &FloatAway::TweenEase);
}

// What moves may be a child node, but it is the component's own node that is destroyed, after the
// delay and the whole duration.
void FloatAway::Rise(Node& moved) {
    Tweens::By(moved, TweenDuration)
        .LocalPosition({0, TweenPositionY, 0})
        .Delay(TweenDelay)
        .Ease(TweenEase)
        .OnComplete(Guarded(this, [this] { node().Destroy(); }));
}

void FloatAway::Fade(Widget* widget) const {
    if (widget) Tweens::To(*widget, TweenDuration).Alpha(0).Delay(TweenDelay).Ease(TweenEase);
}

BRAMBLE_COMPONENT(FloatAwayCost);

void FloatAwayCost::Describe(ComponentType<FloatAwayCost>& type) {
    type.Field("Holder", &FloatAwayCost::Holder);
    type.Field("Sprite", &FloatAwayCost::Sprite);
}

FloatAwayCost* FloatAwayCost::CreateForCost(const Cost& cost, Node& view) {
    auto* floating = WorldView::CreateOverlay<FloatAwayCost>("entities/ui/FloatAwayCost", view, 0);
    if (floating) floating->SetCost(cost);
    return floating;
}

void FloatAwayCost::SetCost(const Cost& cost) {
    UIUtils::SetSprite(Sprite, ResourceTypesUtil::GetIconName(cost.resource));
    // The sign chooses the wording and the number is shown without it: 50 gives the positive text,
    // -50 the negative text with 50, and 0 also the negative one.
    UIUtils::SetKey(Label, cost.amount >= 1 ? "FloatAwayCostPositive" : "FloatAwayCostNegative",
                    {{"amount", UIUtils::FormatCurrency(std::abs(cost.amount))}});
}

void FloatAwayCost::Start() {
    // Without a holder the whole node rises instead.
    Rise(Holder ? *Holder : node());
    Fade(Label.Get());
    Fade(Sprite.Get());
}

BRAMBLE_COMPONENT(FloatAwayText);

void FloatAwayText::SetText(const std::string& text) { UIUtils::SetText(Label, text); }

void FloatAwayText::SetColor(Color color) { UIUtils::SetColor(Label, color); }

void FloatAwayText::Start() {
    if (!Label) return;
    Rise(Label->node());
    Fade(Label.Get());
}

}  // namespace bramble
