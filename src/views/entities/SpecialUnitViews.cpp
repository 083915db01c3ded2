/*
 * Gives particular units the effects that a plain troop view lacks: a flyer's sounds and wing
 * beats, flames graded by power, an aura, a villager's mishaps, an explosive death and cone
 * attacks. Most of these components subscribe to their tile entity or its view in Start and from
 * then on only react. The flames differ, because their events merely flip a flag that the next
 * frame step applies. The villager view has no Start and hears nothing until
 * SetVillagerEntityComponent connects it. Effects that must not pile up are kept in a reference,
 * which is checked before spawning and cleared on removal.
 */
#include "views/entities/SpecialUnitViews.h"

#include <cmath>

#include "behaviours/death/ExplosiveDyingEntityComponent.h"
#include "behaviours/village/VillagerEntityComponent.h"
#include "foundation/MathUtils.h"
#include "platform/render/ParticleEmitter.h"
#include "platform/render/SpriteAnimator.h"
#include "platform/scene/ComponentType.h"
#include "platform/scene/ViewAsset.h"
#include "platform/system/Sound.h"
#include "services/device/BrambleDevice.h"
#include "views/ViewSupport.h"
#include "views/effects/SpawnEffects.h"
#include "views/entities/TileEntityViewComponent.h"
#include "views/entities/TroopViewComponent.h"
#include "world/TileEntity.h"
#include "world/parameters/ConeDamageSettings.h"
#include "world/parameters/TroopPowerScalingParameters.h"

namespace bramble {

// ---- The flyer ----

BRAMBLE_COMPONENT(DragonViewComponent);

void DragonViewComponent::Describe(ComponentType<DragonViewComponent>& type) {
    type.Field("TeleportOutSoundName", &DragonViewComponent::TeleportOutSoundName);
    type.Field("TeleportInSoundName", &DragonViewComponent::TeleportInSoundName);
    type.Field("FlapSoundName", &DragonViewComponent::FlapSoundName);
    type.Field("FlapEffectHolder", &DragonViewComponent::FlapEffectHolder);
    type.Field("FlapEffect", &DragonViewComponent::FlapEffect);
    type.Field("AttackEffects", &DragonViewComponent::AttackEffects);
}

void DragonViewComponent::Start() {
    if (TileEntity* entity = GetTileEntity()) {
        // The message names the entity that it is about, and messages about another one are
        // dropped here.
        entity->onMessage.Add(this,
                              [this, entity](TileEntity* about, TileEntityMessageType type, const MessagePayload&) {
                                  if (about == entity) OnMessage(type);
                              });
    }
    // The messages are hooked up before this check, so a view without a base animation still gets
    // its teleport sounds.
    if (!EntityView() || !EntityView()->BaseAnimation) return;
    EntityView()->BaseAnimation->onFrameEvent.Add(this, [this](SpriteAnimator&, const SpriteClip& clip, int frame) {
        // The event is text stored on the clip's frame. With `at`, an index outside the clip
        // throws instead of reading past the end.
        OnAnimationEventTriggered(clip.frames.at(static_cast<std::size_t>(frame)).event);
    });
}

void DragonViewComponent::OnMessage(TileEntityMessageType type) {
    if (type == TileEntityMessageType::TeleportIn) {
        PostBattleSound(TeleportInSoundName);
    } else if (type == TileEntityMessageType::TeleportOut) {
        PostBattleSound(TeleportOutSoundName);
        // Clearing the reference as well lets the first flap after a teleport spawn the effect
        // afresh.
        views::DestroyAndForget(_flapEffect);
    }
}

void DragonViewComponent::OnAnimationEventTriggered(const std::string& event) {
    if (event == "flap") {
        // Spawned by the first flap and then kept: later flaps find the reference set and add
        // nothing. A low-performance device goes without the effect but still plays the flap
        // sound, which has an event of its own.
        if (!_flapEffect && !BrambleDevice::IsLowPerformance())
            _flapEffect = EffectUtils::SpawnEffect(FlapEffect, FlapEffectHolder.Get());
    } else if (event == "flap_sound") {
        PostBattleSound(FlapSoundName);
    } else if (event == "attack") {
        ActivateAttackEffects();
    }
}

void DragonViewComponent::ActivateAttackEffects() const {
    // The emitters already sit in the asset, so an attack only switches them on and spawns
    // nothing.
    for (ParticleEmitter* emitter : views::EmittersOf(AttackEffects)) emitter->emitting = true;
}

// ---- The fire demon ----

BRAMBLE_COMPONENT(FireDemonViewComponent);

void FireDemonViewComponent::Describe(ComponentType<FireDemonViewComponent>& type) {
    type.Field("FireHigh", &FireDemonViewComponent::FireHigh);
    type.Field("FireMedium", &FireDemonViewComponent::FireMedium);
    type.Field("FireLow", &FireDemonViewComponent::FireLow);
}

void FireDemonViewComponent::Start() {
    if (!EntityView()) return;
    // Only the flag changes here. FrameStep hands it to SetFireActive every frame, so the nodes
    // follow at the next step.
    EntityView()->OnFreeze.Add(this, [this] { fireEnabled = false; });
    EntityView()->OnThaw.Add(this, [this] { fireEnabled = true; });
}

float FireDemonViewComponent::GetPowerPercentage() const {
    const TileEntity* entity = GetTileEntity();
    // The cast gives null for parameters of any other kind, and the unit then counts as being at
    // full power, 1, which shows FireHigh.
    const auto* scaling = entity ? dynamic_cast<const TroopPowerScalingParameters*>(entity->Parameters.get()) : nullptr;
    return scaling ? scaling->PowerPercent : 1;
}

void FireDemonViewComponent::SetFireActive(bool active) const {
    const float power = GetPowerPercentage();
    // The ranges meet without overlapping, so a burning unit shows one flame at a time: 0.75 is
    // high, 0.5 up to just below 0.75 is medium, and 0.49 is low. With `active` false all three
    // are hidden.
    views::SetActive(FireHigh, active && power >= 0.75f);
    views::SetActive(FireMedium, active && power >= 0.5f && power < 0.75f);
    views::SetActive(FireLow, active && power < 0.5f);
}

// ---- The necromancer ----

BRAMBLE_COMPONENT(NecromanderViewComponent);

void NecromanderViewComponent::Describe(ComponentType<NecromanderViewComponent>& type) {
    type.Field("AmbientEffect", &NecromanderViewComponent::AmbientEffect);
}

void NecromanderViewComponent::Start() {
    // Set before the entity check, so that the aura follows the world mode even in a view that has
    // no entity.
    views::SetActive(AmbientEffect, ShouldShowAmbientEffect());
    if (!GetTileEntity()) return;
    GetTileEntity()->OnStateChanged.Add(this, [this](TileEntity*, TileEntityStateType, TileEntityStateType state) {
        if (state == TileEntityState_Dying) views::SetActive(AmbientEffect, false);
    });
}

// ---- Villagers ----

BRAMBLE_COMPONENT(VillagerViewComponent);

void VillagerViewComponent::Describe(ComponentType<VillagerViewComponent>& type) {
    type.Handler("SpawnSnowAngel", &VillagerViewComponent::SpawnSnowAngel);
}

// Connects the view to the villager's fire and squash events. Until it is called, neither can
// reach this view.
void VillagerViewComponent::SetVillagerEntityComponent(VillagerEntityComponent& villager) {
    villager.OnFireChange.Add(this, [this](bool active) { active ? GoOnFire() : PutOutFire(); });
    villager.onSquash.Add(this, [this](const VillagerEntityComponent::SquashHeights& heights) { Squash(heights); });
}

void VillagerViewComponent::GoOnFire() {
    // Set apart from the flames themselves, so IsOnFire is right even if the effect could not be
    // spawned. A second call keeps the flames that are already there.
    onFire = true;
    if (!fire) fire = views::SpawnUnder(ViewAsset::Load("entities/overlays/villager_fire"), node());
}

void VillagerViewComponent::PutOutFire() {
    onFire = false;
    views::DestroyAndForget(fire);
}

void VillagerViewComponent::Squash(const std::array<float, 3>& heights) {
    // A squash still running would fight the new one over the node's scale.
    squashing.Kill();
    TweenSequence steps = Tweens::Sequence(this);
    // The steps run one after another, each for SquashStepSeconds, so the last height is the one
    // the villager keeps: 0.5, 1.2, 1 ends at normal size.
    for (const float height : heights)
        steps.Then(Tweens::To(node(), VillagerEntityComponent::SquashStepSeconds).Scale({1, height, 1}));
    squashing = steps;
}

void VillagerViewComponent::SpawnSnowAngel() {
    // Placed at a position and not under the villager's node, so it stays behind when the villager
    // walks on.
    if (Node* angel = views::SpawnAt("entities/overlays/snowangel", node().Position()))
        TileViewUtils::PushAwayFromCamera(*angel, 15);
}

// ---- Exploding ----

BRAMBLE_COMPONENT(ExplosiveDyingViewComponent);

void ExplosiveDyingViewComponent::Describe(ComponentType<ExplosiveDyingViewComponent>& type) {
    type.Field("BuildUpEffect", &ExplosiveDyingViewComponent::BuildUpEffect);
    type.Field("BuildUpEffectHolder", &ExplosiveDyingViewComponent::BuildUpEffectHolder);
    type.Field("BuildUpEffectHolderLeft", &ExplosiveDyingViewComponent::BuildUpEffectHolderLeft);
    type.Field("BuildUpEffectHolderRight", &ExplosiveDyingViewComponent::BuildUpEffectHolderRight);
    type.Field("ExplosiveDeathEffect", &ExplosiveDyingViewComponent::ExplosiveDeathEffect);
    type.Field("ExplosiveDeathEffectHolder", &ExplosiveDyingViewComponent::ExplosiveDeathEffectHolder);
    type.Field("ExplosiveDeathEffectHolderLeft", &ExplosiveDyingViewComponent::ExplosiveDeathEffectHolderLeft);
    type.Field("ExplosiveDeathEffectHolderRight", &ExplosiveDyingViewComponent::ExplosiveDeathEffectHolderRight);
    type.Field("ExplosiveDeathSoundName", &ExplosiveDyingViewComponent::ExplosiveDeathSoundName);
}

void ExplosiveDyingViewComponent::Start() {
    if (auto* death = GetTileEntity() ? GetTileEntity()->FindComponentType<ExplosiveDyingEntityComponent>() : nullptr) {
        death->OnExplosiveDeathBuildUp.Add(this, [this] { OnBuildUp(); });
        death->OnExplosiveDeath.Add(this, [this] { OnExplosiveDeath(); });
    }
    // Facing is tracked even without a death component. Until the first change it keeps its
    // initial value, Up.
    if (auto* troopView = node().Get<TroopViewComponent>()) {
        troopView->OnChangeFacing.Add(
            this, [this](TroopViewComponent&, FacingDirections facing, FacingDirections) { facingDirection = facing; });
    }
}

void ExplosiveDyingViewComponent::OnBuildUp() {
    views::SpawnUnder(BuildUpEffect, ChooseHolderBasedOnFacingDirection(BuildUpEffectHolder, BuildUpEffectHolderLeft,
                                                                        BuildUpEffectHolderRight));
}

void ExplosiveDyingViewComponent::OnExplosiveDeath() {
    Node& holder = ChooseHolderBasedOnFacingDirection(ExplosiveDeathEffectHolder, ExplosiveDeathEffectHolderLeft,
                                                      ExplosiveDeathEffectHolderRight);
    // The flag records a blast that was really spawned. Without an effect HasExploded stays false,
    // though the sound below still plays.
    if (views::SpawnUnder(ExplosiveDeathEffect, holder)) haveExplode = true;
    if (!ExplosiveDeathSoundName.empty()) Sound::Get().PostEvent(ExplosiveDeathSoundName);
}

// Picks the first holder that exists, in an order set by the facing, and falls back to the view's
// own node, so callers always get a valid reference. A sideways facing tries its own side and then
// the centre, but not the opposite side: MirrorSide with no left holder uses the centre even if a
// right one exists.
Node& ExplosiveDyingViewComponent::ChooseHolderBasedOnFacingDirection(const Ref<Node>& centre, const Ref<Node>& left,
                                                                      const Ref<Node>& right) const {
    // The list holds copies of the references and dies with the call. The result refers to the
    // node itself, so it outlasts them.
    const auto firstOf = [this](std::initializer_list<Ref<Node>> holders) -> Node& {
        for (const Ref<Node>& holder : holders) {
            if (holder) return *holder;
        }
        return node();
    };
    using enum FacingDirections;
    if (facingDirection == None) return firstOf({centre, right, left});
    if (facingDirection == Up || facingDirection == Down) return firstOf({right, left, centre});
    const bool mirrored =
        facingDirection == MirrorBack || facingDirection == MirrorSide || facingDirection == MirrorFront;
    return firstOf({mirrored ? left : right, centre});
}

// ---- Cones ----

BRAMBLE_COMPONENT(ConeDamageViewComponent);

void ConeDamageViewComponent::Describe(ComponentType<ConeDamageViewComponent>& type) {
    type.Field("ConeDamageEffect", &ConeDamageViewComponent::ConeDamageEffect);
    type.Field("ConeDamageHolder", &ConeDamageViewComponent::ConeDamageHolder);
}

void ConeDamageViewComponent::Start() {
    if (!GetTileEntity()) return;
    GetTileEntity()->OnConeDamage.Add(this, [this](TileEntity*, TileEntity*, AttackType,
                                                   const ConeDamageSettings& settings) { OnConeDamage(settings); });
}

// `atan` covers only the half plane where x is positive, so the other half is shifted by pi
// towards the sign of y: (x -1, y 1) gives -pi/4 + pi = 3pi/4, and (x -1, y -1) gives pi/4 - pi =
// -3pi/4. An x of zero is handled apart, as it cannot be divided by.
float ConeDamageViewComponent::DoAtan2(float y, float x) {
    constexpr float pi = 3.14159265f;
    if (x > 0) return std::atan(y / x);
    if (x < 0) return std::atan(y / x) + (y >= 0 ? pi : -pi);
    if (y > 0) return pi / 2;
    if (y < 0) return -pi / 2;
    return 0;
}

void ConeDamageViewComponent::OnConeDamage(const ConeDamageSettings& settings) {
    // The x component goes in as the first argument, so the angle is measured from the y axis:
    // facing (0, 1) gives 0 + 45 = 45 degrees, and facing (1, 0) gives 90 + 45 = 135.
    const float heading = DoAtan2(settings.FacingDirection.x, settings.FacingDirection.y) * kRadToDeg + 45;
    for (const ViewAsset* asset : ConeDamageEffect) {
        // Empty entries and effects that fail to spawn are skipped, and the rest of the list still
        // shows.
        Node* effect = asset ? EffectUtils::SpawnEffect(asset, ConeDamageHolder.Get()) : nullptr;
        if (effect) effect->SetLocalEuler({0, heading, 0});
    }
}

}  // namespace bramble
