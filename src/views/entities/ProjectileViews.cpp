/*
 * Shows projectiles in flight, the effects they leave behind, a rolling boulder and lightning
 * bolts. The views read speed, target and events from components on the entity, and those that
 * turn something by frame leave it still while the world is paused. Effects that must outlast a
 * projectile are moved off its node before that node goes. A bolt is a separate object, which the
 * spawner creates and fills in and which then removes itself.
 */
#include "views/entities/ProjectileViews.h"

#include <algorithm>

#include "behaviours/attack/ProjectileEntityComponent.h"
#include "behaviours/movement/GiantBoulderTroopComponent.h"
#include "config/EntityTemplate.h"
#include "foundation/MathUtils.h"
#include "foundation/Time.h"
#include "platform/render/ParticleEmitter.h"
#include "platform/render/Picture.h"
#include "platform/render/SpriteAnimator.h"
#include "platform/render/Trail.h"
#include "platform/scene/ComponentType.h"
#include "platform/scene/ViewAsset.h"
#include "views/ViewSupport.h"
#include "views/effects/MotionEffects.h"
#include "views/effects/ShakeEffects.h"
#include "views/entities/TileEntityViewComponent.h"
#include "views/world/TileViewUtils.h"
#include "views/world/WorldView.h"
#include "world/GameWorld.h"
#include "world/TileEntity.h"

namespace bramble {
namespace {

constexpr std::string_view kTypesThatPoint[] = {"arrow", "ice", "shuriken", "bombs"};

/// Lays a sprite that points down its own y axis flat along `way`.
void LayAlong(Node& node, Vector3 way) {
    node.LookAlong(way);
    // Looking along the direction turns the z axis to it; the quarter turn about x then brings the
    // downward end of the y axis there instead.
    node.TurnAboutOwnAxis({-1, 0, 0}, 90);
}

void LetFade(ParticleEmitter& emitter, Node* newParent) {
    // The particles already in the air live out their time. The emitter has to leave the
    // projectile's node, or it would be destroyed along with it, and it then removes itself once
    // it is empty.
    emitter.emitting = false;
    emitter.destroyWhenEmpty = true;
    emitter.node().SetParent(newParent);
}

}  // namespace

// ---- In flight ----

BRAMBLE_COMPONENT(ProjectileViewComponent);

// Not at the start, which an instant hit does not wait for.
void ProjectileViewComponent::WhenCreated() {
    auto* flight = GetTileEntity() ? GetTileEntity()->FindComponentType<ProjectileEntityComponent>() : nullptr;
    if (!flight) return;
    flight->onShakeScreen.Add(this, [](float intensity, float duration) {
        // The view is looked up when the shake happens and not when the callback is added, so the
        // shake goes to the view that is current at that moment.
        const WorldView* view = WorldView::current();
        if (view && view->ScreenShaker) view->ScreenShaker->Shake(intensity, duration);
    });
}

void ProjectileViewComponent::Start() {
    const TileEntity* projectile = GetTileEntity();
    if (!projectile) return;
    const Ref<SpriteAnimator>& body = EntityView()->BaseAnimation;
    const std::string& clip = projectile->getBaseSpriteName();
    if (body) body->visible = !clip.empty();
    // A projectile without a clip is invisible, and leaving here keeps shouldRotate false, so
    // FrameStep has nothing to turn.
    if (clip.empty()) return;
    if (body) TileViewUtils::SetAnimationClipName(*body, clip);
    shouldRotate = std::ranges::count(kTypesThatPoint, projectile->Template()->type) > 0;
    if (projectile->Template()->HasTag(EntityTemplateTags::spinsInFlight)) StartSpinning(*projectile);
}

// Picks a speed of 270 to 450 degrees a second, in either direction. If a child can rotate by
// itself it is given the speed, and shouldRotate goes off so that the node is not turned as well.
// Otherwise FrameStep turns the whole node, even for a type that does not point along its flight.
void ProjectileViewComponent::StartSpinning(const TileEntity& projectile) {
    rotationPerSec = views::Chance().Range(270.0f, 450.0f);
    if (views::Chance().RandomBool(0.5f)) rotationPerSec = -rotationPerSec;
    auto* spinner = node().GetInChildren<RotatingViewComponent>();
    shouldRotate = !spinner;
    if (!spinner) return;
    for (auto* sprite : node().GetAllInChildren<WorldSprite>())
        sprite->scale = Vector3::One() * projectile.Template()->spriteScale();
    spinner->SetRotationsPerSecond(rotationPerSec * 0.01f);
}

void ProjectileViewComponent::FrameStep() {
    const TileEntity* projectile = shouldRotate ? GetTileEntity() : nullptr;
    if (!projectile || !getWorld() || getWorld()->IsPaused()) return;
    if (rotationPerSec != 0) return node().TurnAboutOwnAxis({0, 0, 1}, Time::Delta() * rotationPerSec);

    const Vector3 velocity = projectile->GetRenderVelocity();
    // Without movement there is no direction to look along, so the last one is kept.
    if (velocity == Vector3{}) return;
    LayAlong(node(), velocity);
    if (projectile->Template()->type != "shuriken") return;
    // LayAlong sets the direction anew each frame and so wipes out the earlier spin. The total is
    // therefore kept here and applied again: 45, then 90, then 135. It grows by frame and not by
    // time.
    rotation += 45;
    node().TurnAboutOwnAxis({0, 0, 1}, rotation);
}

// ---- The end of a flight ----

BRAMBLE_COMPONENT(ProjectileAnimationView);

void ProjectileAnimationView::Describe(ComponentType<ProjectileAnimationView>& type) {
    type.Field("ParticleEmitters", &ProjectileAnimationView::ParticleEmitters);
    type.Field("ExplosionViewAsset", &ProjectileAnimationView::ExplosionViewAsset);
    type.Field("persistentTrail", &ProjectileAnimationView::persistentTrail);
    type.Field("persistentParticleSystems", &ProjectileAnimationView::persistentParticleSystems);
    type.Handler("OnEntityDestroy", &ProjectileAnimationView::OnEntityDestroy);
}

void ProjectileAnimationView::OnEntityDestroy() {
    if (views::IsActiveWorldPaused()) return;
    if (const auto* flight =
            GetTileEntity() ? GetTileEntity()->FindComponentType<ProjectileEntityComponent>() : nullptr) {
        // Done before anything is released or spawned, so that the particles, the trail and the
        // explosion are placed where the damage fell. A target position of (4, 7) on the map
        // becomes (4, 0, 7).
        node().SetLocalPosition({flight->TargetPositionOnDamage.x, 0, flight->TargetPositionOnDamage.y});
    }
    for (const auto& emitter : ParticleEmitters) {
        if (emitter) LetFade(*emitter, node().Parent());
    }
    if (persistentParticleSystems) {
        // Emitters from the list that hung below this node have already moved to its parent, so
        // this finds those still left below it.
        for (auto* emitter : node().GetAllInChildren<ParticleEmitter>()) LetFade(*emitter, nullptr);
    }
    views::SpawnBeside(ExplosionViewAsset, node());
    if (auto* trail = persistentTrail ? node().GetInChildren<Trail>() : nullptr) {
        trail->destroyWhenFaded = true;
        trail->node().SetParent(nullptr);
    }
}

// ---- The boulder ----

BRAMBLE_COMPONENT(GiantBoulderView);

void GiantBoulderView::Describe(ComponentType<GiantBoulderView>& type) {
    type.Field("GiantBoulder", &GiantBoulderView::GiantBoulder);
    type.Field("BounceEffect", &GiantBoulderView::BounceEffect);
    type.Field("TrailEffect", &GiantBoulderView::TrailEffect);
    type.Field("ExplosionEffect", &GiantBoulderView::ExplosionEffect);
    type.Field("TrailEffectHolder", &GiantBoulderView::TrailEffectHolder);
    type.Field("RollingOverlay", &GiantBoulderView::RollingOverlay);
    type.Field("BounceSound", &GiantBoulderView::BounceSound);
    type.Field("ExplosionSound", &GiantBoulderView::ExplosionSound);
    type.Field("RollingSoundTrigger", &GiantBoulderView::RollingSoundTrigger);
}

void GiantBoulderView::Start() {
    if (GetTileEntity()) _giantBoulder = GetTileEntity()->FindComponentType<GiantBoulderTroopComponent>();
    if (_giantBoulder) {
        _giantBoulder->onCollide.Add(this, [this] { OnCollide(); });
        _giantBoulder->onJump.Add(this, [this] { SetRolling(false); });
        _giantBoulder->onLand.Add(this, [this] { OnLand(); });
        _giantBoulder->onHitEdgeOfOmap.Add(this, [this] { OnHitEdgeOfMap(); });
    }
    // The boulder's arrival uses the same sound and effect as its end at the edge of the map.
    Explode();
    SetRolling(true);
}

void GiantBoulderView::SpawnBeside(const ViewAsset* effect) const {
    // The effect's rotation is reset, so it does not keep a turn taken from the boulder's node.
    if (Node* spawned = views::SpawnBeside(effect, node())) spawned->SetRotation({});
}

void GiantBoulderView::Explode() {
    PostBattleSound(ExplosionSound);
    SpawnBeside(ExplosionEffect);
}

// Can be called again with the same value. A landing while already rolling keeps the present
// trail, because a new one is spawned when none is held.
void GiantBoulderView::SetRolling(bool rolling) {
    views::SetActive(RollingSoundTrigger, rolling);
    if (!rolling) return views::DestroyAndForget(_trailViewObject);
    if (!_trailViewObject)
        _trailViewObject = views::SpawnUnder(TrailEffect, TrailEffectHolder ? *TrailEffectHolder : node());
}

void GiantBoulderView::OnCollide() {
    PostBattleSound(BounceSound);
    SpawnBeside(BounceEffect);
}

void GiantBoulderView::OnLand() {
    SetRolling(true);
    SpawnBeside(BounceEffect);
}

void GiantBoulderView::OnHitEdgeOfMap() {
    Explode();
    // The rumble is switched off directly, because SetRolling(false) would also destroy the trail
    // at once.
    views::SetActive(GiantBoulder, false);
    views::SetActive(RollingSoundTrigger, false);
}

void GiantBoulderView::FrameStep() {
    if (!RollingOverlay || !_giantBoulder || !getWorld() || getWorld()->IsPaused()) return;
    const Vector2 way = _giantBoulder->RollDirection();
    // One positive part of the direction is enough to turn the overlay the negative way: (1, 0)
    // and (-1, 1) give -1, while (-1, 0) gives 1. At 200 degrees a second, a frame of 0.02 seconds
    // turns it by 4 degrees.
    const float sense = way.x > 0 || way.y > 0 ? -1 : 1;
    RollingOverlay->TurnAboutOwnAxis({0, 0, 1}, sense * GIANT_BOULDER_ROLL_SPEED * Time::Delta());
}

// ---- Lightning ----

BRAMBLE_COMPONENT(LighteningView);

void LighteningView::Describe(ComponentType<LighteningView>& type) {
    type.Field("EndHeight", &LighteningView::EndHeight);
    type.Field("StartPoints", &LighteningView::StartPoints);
    type.Field("EndPoints", &LighteningView::EndPoints);
    type.Field("Line", &LighteningView::Line);
    type.Field("animationTime", &LighteningView::animationTime);
}

void LighteningView::Start() {
    // Noted once, because the target may vanish while the bolt is still showing. Without a target
    // EndHeight keeps its set value.
    hasTarget = static_cast<bool>(Target);
    if (hasTarget) EndHeight = Target->GetProjectileHeight();
    if (!Source) return;
    node().SetPosition({});
    startingPosition = Source->GetRenderPosition();
    for (const auto& point : StartPoints) {
        if (point) point->SetPosition(*startingPosition);
    }
    // Places the end points and the line at once instead of a frame later. A bolt that has a
    // source but no target is destroyed by this call.
    FrameStep();
}

// The time limit comes first, so it also ends a bolt that had no source and therefore has no
// starting position. The end of the bolt comes from TargetPos, which is not updated here, so it
// does not follow a moving target.
void LighteningView::FrameStep() {
    timeSoFar += Time::Delta();
    if (timeSoFar > animationTime) return node().Destroy();
    if (!startingPosition) return;
    if (!hasTarget || node().Children().empty()) return node().Destroy();
    if (Line) Stretch();
    for (const auto& point : EndPoints) {
        if (point) point->SetPosition(GetEndPosition());
    }
}

// The line's origin goes to the end point and its length reaches back to the start. From (0, 4.2,
// 0) to (3, 0.2, 0) the span is (-3, 4, 0), so the scale is 5 and the tiling 2.5. Tiling by length
// keeps the pattern from being drawn out on long bolts.
void LighteningView::Stretch() {
    const Vector3 span = *startingPosition - GetEndPosition();
    Line->SetPosition(GetEndPosition());
    Line->SetLocalScale({1, span.Magnitude(), 1});
    LayAlong(*Line, span);
    for (auto* beam : Line->GetAllInChildren<Picture>()) beam->tiling.y = span.Magnitude() * 0.5f;
    // An empty line is removed, or as a child of the node it would keep FrameStep from seeing that
    // all parts are gone.
    if (Line->Children().empty()) Line->Destroy();
}

BRAMBLE_COMPONENT(LightningSpawner);

void LightningSpawner::Describe(ComponentType<LightningSpawner>& type) {
    type.Field("ViewAsset", &LightningSpawner::ViewAsset);
    // In a fast replay a bolt can come and go before its view's first frame.
    type.Handler("OnEntityDestroy", &LightningSpawner::Strike);
}

void LightningSpawner::Strike() {
    TileEntity* entity = GetTileEntity();
    const auto* flight = entity ? entity->FindComponentType<ProjectileEntityComponent>() : nullptr;
    // Both Start and the destroy handler come here, and the flag lets one bolt through. It is
    // tested last, so a call that lacks the asset or the flight does not use up the strike.
    if (!ViewAsset || !flight || std::exchange(hasStruck, true)) return;
    auto* bolt = ViewAsset->Instantiate().Get<LighteningView>();
    if (!bolt) return;
    // These must be filled in before the bolt's own Start, which reads the source's position and
    // the target's height.
    bolt->Source = entity;
    bolt->Target = flight->currentTarget;
    bolt->TargetPos = flight->GetTargetPosition();
}

BRAMBLE_COMPONENT(RollingRock);

void RollingRock::Describe(ComponentType<RollingRock>& type) { type.Field("rollTorque", &RollingRock::rollTorque); }

// The speed is raised first and then used for the same step. With a rollTorque of 2 and steps of
// 0.02 seconds, the first step reaches 0.04 radians a second, and fifty steps reach 2. There is no
// upper limit.
void RollingRock::FixedStep() {
    angularVelocity += rollTorque * Time::FixedDelta();
    node().TurnAboutOwnAxis({0, 0, 1}, angularVelocity * Time::FixedDelta() * kRadToDeg);
}

}  // namespace bramble
