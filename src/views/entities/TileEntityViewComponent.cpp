/*
 * Keeps a scene node in step with one simulated entity, from binding to destruction. setEntity
 * subscribes to the entity's events and places the node; after that FrameStep polls the entity
 * each frame for state, position, health, tint and bob. State changes are found by comparing
 * stateHash with the last one seen, and ProcessStateChange then refreshes buff and hero effects.
 * UpdateBob leaves its result in verticalBobAmount, which UpdatePosition reads on its next run.
 * The entity's destroy event ends the node, after its other components have been told.
 */
#include "views/entities/TileEntityViewComponent.h"

#include <algorithm>
#include <cmath>

#include "behaviours/buffs/Buff.h"
#include "config/GameConfig.h"
#include "config/ProjectileTemplate.h"
#include "foundation/Console.h"
#include "foundation/Time.h"
#include "platform/render/ParticleEmitter.h"
#include "platform/scene/ComponentType.h"
#include "platform/system/Sound.h"
#include "views/ViewSupport.h"
#include "views/entities/TroopViewComponent.h"
#include "views/world/WorldView.h"
#include "world/GameWorld.h"

namespace bramble {
namespace {

// Depths along the camera's view, from the entity's own.
constexpr Vector3 groundLocalPosition{0, 0, 50};
// Smaller depths lie nearer the camera: the ground at 50 is behind the body, the bar is in front
// of it, and the buff icon at -76.5 is in front of the bar.
constexpr float kHealthBarDepth = -40;
constexpr float kBuffIconDepth = -76.5f;

bool IsProjectile(const TileEntity& entity) { return dynamic_cast<const ProjectileTemplate*>(entity.Template()); }

// The member pointer chooses which template text must be filled, so one search serves both icons
// and effects. Buffs with that text empty are skipped, and among the rest the order of activeBuffs
// decides. Null means that none fits.
std::shared_ptr<Buff> FirstBuffWith(const TileEntity& entity, std::string BuffTemplate::*text) {
    for (const auto& buff : entity.activeBuffs) {
        if (!(buff->Template()->*text).empty()) return buff;
    }
    return nullptr;
}

}  // namespace

BRAMBLE_COMPONENT(TileEntityViewComponent);

void TileEntityViewComponent::Describe(ComponentType<TileEntityViewComponent>& type) {
    using Self = TileEntityViewComponent;
    type.Field("BaseAnimation", &Self::BaseAnimation);
    type.Field("BaseAnimations", &Self::BaseAnimations);
    type.Field("Overlays", &Self::Overlays);
    type.Field("GroundSprite", &Self::GroundSprite);
    type.Field("ShadowSprite", &Self::ShadowSprite);
    type.Field("Real3DObject", &Self::Real3DObject);
    type.Field("disco", &Self::disco);
}

void TileEntityViewComponent::WhenCreated() {
    // This is the phase of the sine in UpdateBob. The range is wider than a full turn of about
    // 6.28, so entities created together do not bob in unison.
    verticalBobTime = views::Chance().Range(0.0f, 10.0f);
    // Scaling and hiding loop over BaseAnimations, so the main body must be in the list, and only
    // once.
    if (BaseAnimation && std::ranges::find(BaseAnimations, BaseAnimation) == BaseAnimations.end()) {
        BaseAnimations.push_back(BaseAnimation);
    }
    if (GroundSprite) {
        // The authored position must be saved before the next line overwrites it; UpdatePosition
        // needs it for templates tagged offsetGroundSprite.
        originalGroundPos = GroundSprite->node().LocalPosition();
        GroundSprite->node().SetLocalPosition(groundLocalPosition);
    }
}

void TileEntityViewComponent::setEntity(TileEntity& entity) {
    shakePeriod.z = entity.Settings().shakePeriod;
    shakeMagnitude.z = entity.Settings().shakeMagnitude;
    _entity = &entity;
    entity.onDestroy.Add(this, [this](TileEntity* gone) { OnEntityDestroyed(*gone); });
    entity.onQueueForDestroy.Add(this, [this](TileEntity* going) { OnEntityQueuedForDestroy(*going); });
    entity.OnMovedToOrFromHoldingArea.Add(this, [this](TileEntity* moved) {
        // Entering the holding area ends this view. Leaving it calls UpdatePosition directly,
        // which works even for a building whose updatePosition flag is already off.
        if (moved->InHoldingArea) return node().Destroy();
        UpdatePosition();
    });

    scale = entity.Template()->GetScaleFactor();
    // At scale 1 SetScale is skipped, and with it the replacement of null bodies, so other loops
    // over BaseAnimations must still expect null entries.
    if (scale != 1) SetScale(entity);
    node().name = entity.Template()->id;
    isHero = !entity.GetHeroId().empty();
    // An entity can come and go between two frames, and its effects must still appear where it was.
    node().SetLocalPosition(entity.GetRenderPosition());
}

// Call this once per view: sprite scales are assigned, but overlay positions are multiplied. At
// scale 2 an overlay at height 3 moves to 6, and a second call would push it to 12.
void TileEntityViewComponent::SetScale(const TileEntity& entity) {
    const Vector3 size{scale, scale, 1};
    for (Ref<SpriteAnimator>& body : BaseAnimations) {
        if (!body) {
            Console::Warning("Null object in Base animation list for template id: " + entity.Template()->id + " " +
                             entity.Template()->viewAsset());
            body = &node().AddChild("empty").Add<SpriteAnimator>();
            body->Play("default");
        }
        body->scale = size;
    }
    for (const Ref<Node>& overlay : Overlays) {
        if (!overlay) continue;
        if (auto* sprite = overlay->Get<WorldSprite>()) sprite->scale = size;
        overlay->SetLocalPosition(overlay->LocalPosition() * scale);
    }
}

void TileEntityViewComponent::ForEachBaseAndOverlayViewObject(
    const ForEachBaseAndOverlayViewObjectHandler& handler) const {
    for (const auto& body : BaseAnimations) {
        if (body) handler(body->node());
    }
    for (const auto& overlay : Overlays) {
        if (overlay) handler(*overlay);
    }
}

float TileEntityViewComponent::SpriteScale() const { return _entity ? _entity->Template()->spriteScale() : 1; }

float TileEntityViewComponent::BodyHeight() const {
    return BaseAnimation ? BaseAnimation->node().LocalPosition().y : 0;
}

void TileEntityViewComponent::FrameStep() {
    TileEntity* entity = _entity.Get();
    if (!entity) return;
    // Several changes between two frames lead to a single ProcessStateChange, which sees the
    // latest state.
    if (entity->stateHash != lastStateHash) ProcessStateChange(*entity);
    if (updatePosition) UpdatePosition();
    UpdateHealthBar(*entity);
    UpdateTint(*entity);
    UpdateBob(*entity);
    if (disco) ApplyDiscoColours(*entity);
    // From now on only the editor moves a building.
    if (std::exchange(first, false) && entity->AsBuildingTemplate()) updatePosition = false;
    UpdateShake();
}

void TileEntityViewComponent::UpdatePosition() {
    const TileEntity* entity = _entity.Get();
    if (!entity) return;
    // The simulation moves in steps; the view carries on from the last one at the entity's speed.
    const float sinceStep =
        Clamp(static_cast<float>(Time::Now() - entity->lastFixedStepTime), 0.0f, Time::FixedDelta());
    // Bob lifts the view along y, while the second judder component goes to z.
    const Vector3 unsteadiness{entity->judderOffset.x, verticalBobAmount, entity->judderOffset.y};
    // With a fixed step of 0.02 s and a speed of 5 along x, a frame 0.01 s after the step adds
    // 0.05. If the next step is late, the clamp holds the addition at 0.1, so the view does not
    // run on ahead.
    const Vector3 position = entity->GetRenderPosition() + unsteadiness + entity->GetRenderVelocity() * sinceStep;
    if (position == node().LocalPosition()) return;
    node().SetLocalPosition(position);

    if (!GroundSprite) return;
    // The ground sinks against the node's height by three quarters of it: at height 4 its local y
    // drops by 3.
    const float groundHeight = -position.y * 0.75f;
    if (entity->Template()->HasTag(EntityTemplateTags::offsetGroundSprite)) {
        // Tagged templates start from the whole authored position, depth included. The other
        // branch changes y alone and so keeps the depth set in WhenCreated.
        GroundSprite->node().SetLocalPosition(originalGroundPos + Vector3{0, groundHeight, 0});
    } else {
        GroundSprite->node().SetLocalY(groundHeight);
    }
}

void TileEntityViewComponent::UpdateBob(const TileEntity& entity) {
    const TileEntity::VerticalBobSettings& bob = entity.VerticalBob;
    if (!bob.verticalBobEnabled) {
        // The phase is kept while bobbing is disabled, so it resumes from there. A paused body
        // instead freezes at its current height, because neither value is touched.
        verticalBobAmount = 0;
    } else if (!BaseAnimation || !BaseAnimation->IsPaused()) {
        verticalBobTime += bob.verticalBobSpeed * Time::Delta();
        verticalBobAmount = std::sin(verticalBobTime) * bob.verticalBobRange;
    }
}

// ---- State changes ----

void TileEntityViewComponent::ProcessStateChange(TileEntity& entity) {
    // Stored before the handlers run, so if one of them alters the entity's hash, the next frame
    // treats that as a new change.
    lastStateHash = entity.stateHash;
    const TileEntityStateType state = entity.State();
    UpdateBuffViews(entity);
    UpdateHeroEffect(state);
    UpdateFreezeEffects(entity);
    StateChangedCallbacks(state);
}

void TileEntityViewComponent::UpdateBuffViews(const TileEntity& entity) {
    // Buffs are compared by pointer, so an unchanged one does not rebuild its icon. Holding the
    // shared pointer keeps the old buff alive, so a new buff cannot reuse its address and pass for
    // it.
    if (auto buff = FirstBuffWith(entity, &BuffTemplate::icon); buff != lastIconBuff) {
        views::DestroyAndForget(buffIcon);
        const Vector3 overHead{0, GetAboveHeadShift(), kBuffIconDepth};
        if (buff) buffIcon = &views::AddSprite(node(), "Buff", buff->Template()->icon, overHead).node();
        lastIconBuff = std::move(buff);
    }
    if (auto buff = FirstBuffWith(entity, &BuffTemplate::effectViewAsset); buff != lastEffectBuff) {
        // Unlike the icon, which goes at once, the old effect is released to fade while the new
        // one starts. With no successor, buffEffect stays null.
        LetBuffEffectDieOut();
        if (buff) buffEffect = AttachEffect(buff->Template()->effectViewAsset, BodyHeight());
        lastEffectBuff = std::move(buff);
    }
}

Node* TileEntityViewComponent::AttachEffect(const std::string& path, float height) {
    Node* effect = views::SpawnAt(path, node().Position() + Vector3{0, height, 0});
    if (effect) effect->SetParent(&node());
    return effect;
}

void TileEntityViewComponent::LetBuffEffectDieOut() {
    if (!buffEffect) return;
    float longestLife = 0;
    for (auto* emitter : buffEffect->GetAllInChildren<ParticleEmitter>()) {
        emitter->emitting = false;
        longestLife = std::max(longestLife, emitter->lifetime.y);
    }
    // The node outlives its last particles: lifetimes of 0.5 and 2 give a delay of 2. Clearing the
    // member first frees the slot for the next effect.
    std::exchange(buffEffect, nullptr)->DestroyAfter(longestLife);
}

void TileEntityViewComponent::UpdateHeroEffect(TileEntityStateType state) {
    if (HeroEffectName.empty()) return views::DestroyAndForget(heroEffect);
    if (!heroEffect) heroEffect = AttachEffect(HeroEffectName, GetAboveHeadShift());
    if (!heroEffect) return;

    const bool stunned = state == TileEntityState_Stunned;
    // The effect is created once and then only switched on and off with the stunned state, until
    // HeroEffectName becomes empty.
    heroEffect->SetActive(stunned);
    const auto* troop = node().Get<TroopViewComponent>();
    if (!stunned || !troop) return;
    // A stunned hero lies with its head to the side that it faces.
    const auto side = static_cast<float>(TileViewUtils::GetFacingScaleX(troop->LastVelocity()));
    // A side of 1 shifts the effect right by 1 at full height; a side of -1 shifts it left by 1
    // and also lowers it by 1.
    heroEffect->SetPosition(node().Position() + Vector3{side, GetAboveHeadShift() + std::min(side, 0.0f), 0});
}

// ---- The health bar ----

void TileEntityViewComponent::UpdateHealthBar(TileEntity& entity) {
    if (!entity.CanShowHealthBar()) return DestroyHealthBar();
    // Unlike the checks around it, this one leaves an existing bar untouched.
    if (isHero || !entity.ShouldUpdateHealthBar()) return;
    const float ratio = entity.HealthRatio();
    if (ratio == 1 || !entity.CanBeAttacked()) return DestroyHealthBar();

    if (!healthbar) {
        // The bar's sprite is chosen from the player's role when the bar is created, and stays
        // until the bar is destroyed. Without a world the player counts as attacking.
        const bool defending = getWorld() && getWorld()->IsPlayerDefending();
        const bool ours = entity.owner == (defending ? Owner_Defence : Owner_Offence);
        const float height = GetHealthBarHeight();
        healthbar = &views::AddSprite(node(), "healthbar", ours ? healthbarGood : healthbarBad,
                                      {-0.5f, height, kHealthBarDepth - 0.1f});
        healthbarBG = &views::AddSprite(node(), "healthbarBG", "healthbarBG", {-0.5f, height, kHealthBarDepth});
    }
    // Only the front part shrinks: a ratio of 0.25 leaves a quarter of its width over the full
    // background. Negative ratios are held at 0, since a negative scale would mirror the sprite.
    healthbar->scale = {std::max(ratio, 0.0f), 1, 1};
}

void TileEntityViewComponent::DestroyHealthBar() {
    // The loop takes the addresses of the members so that both are really cleared, which lets
    // UpdateHealthBar build a fresh bar later.
    for (Ref<WorldSprite>* part : {&healthbar, &healthbarBG}) {
        if (*part) std::exchange(*part, nullptr)->node().Destroy();
    }
}

// ---- The end ----

void TileEntityViewComponent::OnEntityQueuedForDestroy(const TileEntity& entity) {
    // A projectile disappears as soon as it is queued, while its node waits for the destroy event.
    // Other entities stay visible until then.
    if (IsProjectile(entity)) views::SetActive(BaseAnimations, false);
}

void TileEntityViewComponent::OnEntityDestroyed(TileEntity& entity) {
    // An upgraded building says so twice.
    if (IsMarkedForDestruction()) return;
    // Sent before the node is destroyed, so that components on it can still react, for example by
    // leaving something behind.
    node().Send("OnEntityDestroy");
    // Entities removed without being killed go silently, except projectiles, and a friendly world
    // plays no death sound at all.
    if ((entity.WasKilled() || IsProjectile(entity)) && !IsWorldFriendly()) {
        Sound::Get().PostEvent(entity.Template()->GetSoundPrefix() + "_death");
    }
    if (WorldView* view = WorldView::current(); view && view->IsSelected(node())) {
        // If this view was selected, the selection passes to the entity that replaces it, once
        // that one is added.
        view->setSelectionOnAdd(entity.replacementEntityOnDestroy);
    }
    node().Destroy();
}

}  // namespace bramble
