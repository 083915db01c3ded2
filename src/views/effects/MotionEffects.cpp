/*
 * Turns nodes and scales particle emission for effects. The spinning and facing components prepare
 * their values in Start and apply them each frame, while the camera-facing one acts once at
 * creation. Emission changes only when a caller hands in a percentage.
 */
#include "views/effects/MotionEffects.h"

#include "foundation/MathUtils.h"
#include "foundation/Time.h"
#include "platform/render/ParticleEmitter.h"
#include "platform/scene/ComponentType.h"
#include "views/entities/TroopViewComponent.h"
#include "views/world/TileViewUtils.h"

namespace bramble {

BRAMBLE_COMPONENT(RotatingViewComponent);

void RotatingViewComponent::Describe(ComponentType<RotatingViewComponent>& type) {
    type.Field("RotationsPerSecond", &RotatingViewComponent::RotationsPerSecond);
}

void RotatingViewComponent::Start() {
    // The spin continues from the angles the node has now. The rate becomes degrees per second
    // here, so 0.5 rotations give 180, or 3.6 degrees in a frame of 0.02 seconds. A later change
    // to RotationsPerSecond has no effect.
    rotation = node().Euler();
    rotRate = RotationsPerSecond * 360;
}

void RotatingViewComponent::FrameStep() {
    rotation += Axis() * (Time::Delta() * rotRate);
    // Writes the accumulated angles over whatever the node holds, so a rotation set elsewhere
    // lasts only until the next frame.
    node().SetEuler(rotation);
}

BRAMBLE_COMPONENT(RotatingViewComponentAxis);

BRAMBLE_COMPONENT(RotateInYToFaceTargetsDirection);

void RotateInYToFaceTargetsDirection::Describe(ComponentType<RotateInYToFaceTargetsDirection>& type) {
    type.Field("TargetForDirection", &RotateInYToFaceTargetsDirection::TargetForDirection);
}

void RotateInYToFaceTargetsDirection::Start() {
    if (TargetForDirection) _troopViewComponent = TargetForDirection->Get<TroopViewComponent>();
}

void RotateInYToFaceTargetsDirection::FrameStep() {
    if (!_troopViewComponent) return;
    const bool facesLeft = TileViewUtils::GetFacingScaleX(_troopViewComponent->LastVelocity()) < 0;
    // The exchange stores the new facing and yields the old one, so the half turn is made only
    // when the two differ. Turning on every frame would flip the node back and forth.
    if (std::exchange(_isRotated, facesLeft) != facesLeft) node().TurnAboutOwnAxis({0, 1, 0}, 180);
}

BRAMBLE_COMPONENT(FaceCameraOnce);

void FaceCameraOnce::WhenCreated() { TileViewUtils::FaceToWorldCamera(node()); }

BRAMBLE_COMPONENT(ParticleAmountRange);

void ParticleAmountRange::Describe(ComponentType<ParticleAmountRange>& type) {
    type.Field("MinEmissionMin", &ParticleAmountRange::MinEmissionMin);
    type.Field("MinEmissionMax", &ParticleAmountRange::MinEmissionMax);
    type.Field("MaxEmissionMin", &ParticleAmountRange::MaxEmissionMin);
    type.Field("MaxEmissionMax", &ParticleAmountRange::MaxEmissionMax);
    type.Field("positionOffset", &ParticleAmountRange::positionOffset);
}

// The percentage is a fraction: 1.4 is taken as 1 and -0.2 as 0.
float ParticleAmountRange::MinEmissionForPercent(float percent) const {
    return MathUtils::PercentInRange(MinEmissionMin, MinEmissionMax, Clamp01(percent));
}

float ParticleAmountRange::MaxEmissionForPercent(float percent) const {
    return MathUtils::PercentInRange(MaxEmissionMin, MaxEmissionMax, Clamp01(percent));
}

// Moves both ends of the emission range together, and only for an emitter on this very node.
// Without one the call does nothing.
void ParticleAmountRange::SetEmissionPercent(float percent) {
    auto* emitter = node().Get<ParticleEmitter>();
    if (!emitter) return;
    emitter->minEmission = MinEmissionForPercent(percent);
    emitter->maxEmission = MaxEmissionForPercent(percent);
}

}  // namespace bramble
