/*
 * Changes sprites over time: by copying animated fields on to them, by fading or pulsing their
 * colour, by replaying a finished clip, and by blowing clouds away. The copying components compare
 * their field with the value applied last and touch the sprite only when the two differ. The
 * clouds build on this: each gets a SpriteAlpha, a tween changes its field, and its LateStep
 * carries the value to the sprite.
 */
#include "views/effects/SpriteEffects.h"

#include "foundation/Guarded.h"
#include "foundation/NumRange.h"
#include "foundation/Time.h"
#include "platform/input/HitArea.h"
#include "platform/render/SpriteAnimator.h"
#include "platform/scene/ComponentType.h"
#include "platform/tween/Tween.h"
#include "platform/widgets/SpriteWidget.h"

namespace bramble {
namespace {

/// The sprite of the node, when `wanted` differs from what was `applied` last.
template <class Value>
WorldSprite* SpriteToUpdate(const Node& node, const Value& wanted, Value& applied) {
    // The exchange stores the new value and returns the old one before the sprite is looked up. A
    // change therefore counts as applied even when the node has no sprite at that moment.
    return std::exchange(applied, wanted) == wanted ? nullptr : node.Get<WorldSprite>();
}

}  // namespace

BRAMBLE_COMPONENT(SpriteAlpha);

void SpriteAlpha::Describe(ComponentType<SpriteAlpha>& type) { type.Field("Alpha", &SpriteAlpha::Alpha); }

void SpriteAlpha::LateStep() {
    // Both values start at 1, so a sprite keeps its own alpha until something changes the field.
    if (auto* sprite = SpriteToUpdate(node(), Alpha, _alpha)) sprite->color.a = Alpha;
}

BRAMBLE_COMPONENT(SpriteColor);

void SpriteColor::Describe(ComponentType<SpriteColor>& type) { type.Field("Color", &SpriteColor::Color); }

void SpriteColor::LateStep() {
    if (auto* sprite = SpriteToUpdate(node(), Color, _color)) sprite->color = Color;
}

BRAMBLE_COMPONENT(SpriteScale);

void SpriteScale::Describe(ComponentType<SpriteScale>& type) { type.Field("Scale", &SpriteScale::Scale); }

void SpriteScale::LateStep() {
    if (auto* sprite = SpriteToUpdate(node(), Scale, _scale)) sprite->scale = Scale;
}

// ---- Fading and pulsing ----

BRAMBLE_COMPONENT(SpriteFader);

void SpriteFader::Describe(ComponentType<SpriteFader>& type) {
    type.Field("FadeInSeconds", &SpriteFader::FadeInSeconds);
    type.Field("StaySeconds", &SpriteFader::StaySeconds);
    type.Field("FadeOutSeconds", &SpriteFader::FadeOutSeconds);
    type.Field("AutoDestroy", &SpriteFader::AutoDestroy);
    type.Field("Target", &SpriteFader::Target);
}

float SpriteFader::Alpha() const { return Target ? Target->color.a : 0; }

void SpriteFader::SetAlpha(float alpha) {
    if (Target) Target->color.a = alpha;
}

void SpriteFader::Start() {
    if (!Target) return RemoveSelf();
    SetAlpha(0);
    // The tweens run on the fader, not on the sprite. With the defaults the steps take 1, 2 and 1
    // seconds, so the end comes after 4. AutoDestroy is read only then, and can still be changed
    // during the fade.
    Tweens::Sequence(this)
        .Then(Tweens::To(*this, FadeInSeconds).Alpha(1))
        .Wait(StaySeconds)
        .Then(Tweens::To(*this, FadeOutSeconds).Alpha(0))
        .Call([this] {
            if (AutoDestroy) node().Destroy();
        });
}

BRAMBLE_COMPONENT(PulsingSpriteColourComponent);

void PulsingSpriteColourComponent::Describe(ComponentType<PulsingSpriteColourComponent>& type) {
    type.Field("Sprite", &PulsingSpriteColourComponent::Sprite);
    type.Field("StartColor", &PulsingSpriteColourComponent::StartColor);
    type.Field("EndColor", &PulsingSpriteColourComponent::EndColor);
    type.Field("Rate", &PulsingSpriteColourComponent::Rate);
}

void PulsingSpriteColourComponent::FrameStep() {
    if (!Sprite) return;
    progress += forwards ? Time::Delta() : -Time::Delta();
    if (progress > Rate) forwards = false;
    if (progress < 0) forwards = true;
    // The two weights add up to 1. With Rate 0.8, a progress of 0.2 gives a quarter of StartColor
    // and three quarters of EndColor.
    Sprite->color = StartColor * (progress / Rate) + EndColor * ((Rate - progress) / Rate);
}

BRAMBLE_COMPONENT(ForceLoopSpriteKitAnimation);

void ForceLoopSpriteKitAnimation::Start() {
    // The handler only replays a clip that has ended; the first Play has to come from elsewhere.
    if (auto* animator = node().Get<SpriteAnimator>()) animator->onCompleted = [animator] { animator->Play(); };
}

// ---- Clouds ----

BRAMBLE_COMPONENT(CloudPusher);

void CloudPusher::Describe(ComponentType<CloudPusher>& type) {
    type.Field("minX", &CloudPusher::minX);
    type.Field("maxX", &CloudPusher::maxX);
    type.Field("minY", &CloudPusher::minY);
    type.Field("maxY", &CloudPusher::maxY);
    type.Field("minDuration", &CloudPusher::minDuration);
    type.Field("maxDuration", &CloudPusher::maxDuration);
    type.Field("minScale", &CloudPusher::minScale);
    type.Field("maxScale", &CloudPusher::maxScale);
    type.Field("delay", &CloudPusher::delay);
    type.Handler("OnPointerDown", &CloudPusher::OnPointerDown);
    type.Handler("PushClouds", &CloudPusher::PushClouds);
    type.Handler("HideThing", &CloudPusher::HideThing);
}

void CloudPusher::OnPointerDown() {
    PushClouds();
    // Keeps a second touch from pushing the clouds again. PushClouds called on its own leaves the
    // hit area as it is.
    if (auto* collider = node().Get<HitArea>()) collider->SetEnabled(false);
}

void CloudPusher::PushClouds() {
    for (Node* cloud : node().Children()) {
        const float seconds = NumRange{minDuration, maxDuration}.getRandom();
        const Vector3 drift{NumRange{minX, maxX}.getRandom(), NumRange{minY, maxY}.getRandom(), 0};
        // The size is taken from x alone and put on all axes: an x of 2 and a factor of 0.5 end at
        // 1, 1, 1.
        const float size = cloud->LocalScale().x * NumRange{minScale, maxScale}.getRandom();
        Tweens::To(*cloud, seconds)
            .Position(cloud->Position() + drift)
            .Scale(Vector3::One() * size)
            .Ease(EaseType::Linear)
            .Delay(delay);
        // Uses the same time and delay as the movement, so that a cloud has faded out just as it
        // arrives.
        Tweens::To(cloud->GetOrAdd<SpriteAlpha>(), seconds)
            .Field(&SpriteAlpha::Alpha, 0.0f)
            .Ease(EaseType::Linear)
            .Delay(delay);
    }
}

}  // namespace bramble
