/*
 * Switches nodes, particles and clips by what happens to an entity or by whose world it stands in.
 * The message toggles share a base that decides when to switch, while the derived classes say what
 * counts as on and how to switch it. The base works in two steps, first the plain lists and then
 * the memory, which share the remembered flag. The other components react directly to a facing, a
 * state or an attack, or do their work once in Start.
 */
#include "views/effects/ToggleEffects.h"

#include "foundation/Console.h"
#include "platform/render/ParticleEmitter.h"
#include "platform/render/SpriteAnimator.h"
#include "platform/scene/ComponentType.h"
#include "platform/scene/KeyframePlayer.h"
#include "views/ViewSupport.h"
#include "views/entities/TileEntityViewComponent.h"
#include "views/entities/TroopViewComponent.h"
#include "world/TileEntity.h"

namespace bramble {

// ---- By messages ----

BRAMBLE_COMPONENT(MessageToggle);

void MessageToggle::Describe(ComponentType<MessageToggle>& type) {
    type.Field("StartEnabled", &MessageToggle::StartEnabled);
    type.Field("enableEvents", &MessageToggle::enableEvents);
    type.Field("disableEvents", &MessageToggle::disableEvents);
    type.Field("disableActiveAndRememberEvents", &MessageToggle::disableActiveAndRememberEvents);
    type.Field("reenableRememberedEvents", &MessageToggle::reenableRememberedEvents);
}

void MessageToggle::Start() {
    EntityMessageListener::Start();
    Switch(StartEnabled);
}

void MessageToggle::OnMessage(TileEntityMessageType type) {
    // The lists go first. A message in both disableEvents and disableActiveAndRememberEvents
    // therefore finds the target already off, and nothing is remembered.
    SwitchByLists(type);
    SwitchByMemory(type);
}

void MessageToggle::SwitchByLists(TileEntityMessageType type) {
    if (IsAmong(type, enableEvents) || IsAmong(type, disableEvents)) {
        // A message in both lists switches on.
        Switch(IsAmong(type, enableEvents));
        // A plain switch cancels the memory, so that a later re-enable message cannot overrule it.
        remembered = false;
    }
}

void MessageToggle::SwitchByMemory(TileEntityMessageType type) {
    // The flag picks the list that is heard. A target that is on when a message of the first list
    // comes is switched off and remembered, and the second list brings it back. One that was
    // already off is not remembered and stays off.
    if (remembered ? IsAmong(type, reenableRememberedEvents)
                   : IsAmong(type, disableActiveAndRememberEvents) && IsOn()) {
        remembered = !remembered;
        Switch(!remembered);
    }
}

BRAMBLE_COMPONENT(ToggleViewObjectActiveOnEvent);

void ToggleViewObjectActiveOnEvent::Describe(ComponentType<ToggleViewObjectActiveOnEvent>& type) {
    type.Field("targetViewObject", &ToggleViewObjectActiveOnEvent::targetViewObject);
}

void ToggleViewObjectActiveOnEvent::Switch(bool on) { views::SetActive(targetViewObject, on); }

BRAMBLE_COMPONENT(ToggleParticleOnEvent);

void ToggleParticleOnEvent::Describe(ComponentType<ToggleParticleOnEvent>& type) {
    type.Field("particleEntity", &ToggleParticleOnEvent::particleEntity);
    type.Field("particleEntityList", &ToggleParticleOnEvent::particleEntityList);
    type.Field("clearParticlesEvents", &ToggleParticleOnEvent::clearParticlesEvents);
}

std::vector<ParticleEmitter*> ToggleParticleOnEvent::Emitters() const {
    // A copy, so that the single particleEntity can join the list without changing the field. The
    // emitters are gathered anew at each call.
    std::vector<Ref<Node>> holders = particleEntityList;
    holders.push_back(particleEntity);
    return views::EmittersOf(holders);
}

// One emitting emitter is enough for the group to count as on. The memory is a single flag for the
// whole group, so switching back on starts all of its emitters, including those that were not
// emitting before.
bool ToggleParticleOnEvent::IsOn() const { return std::ranges::any_of(Emitters(), &ParticleEmitter::emitting); }

void ToggleParticleOnEvent::Switch(bool on) {
    for (ParticleEmitter* emitter : Emitters()) emitter->emitting = on;
}

void ToggleParticleOnEvent::OnMessage(TileEntityMessageType type) {
    // Calls the two steps of the base itself instead of its OnMessage, because the clearing has to
    // fall between them.
    SwitchByLists(type);
    // Cleared before the remembered emission comes back, so that it starts afresh.
    if (IsAmong(type, clearParticlesEvents)) std::ranges::for_each(Emitters(), &ParticleEmitter::Clear);
    SwitchByMemory(type);
}

// ---- By facing ----

BRAMBLE_COMPONENT(ToggleViewObjectOnFacingDirection);

void ToggleViewObjectOnFacingDirection::Describe(ComponentType<ToggleViewObjectOnFacingDirection>& type) {
    type.Field("ViewObjectToCheckFacing", &ToggleViewObjectOnFacingDirection::ViewObjectToCheckFacing);
    type.Field("StartEnabled", &ToggleViewObjectOnFacingDirection::StartEnabled);
    type.Field("EnabledFacingDirections", &ToggleViewObjectOnFacingDirection::EnabledFacingDirections);
    type.Field("DisabledFacingDirections", &ToggleViewObjectOnFacingDirection::DisabledFacingDirections);
}

void ToggleViewObjectOnFacingDirection::Start() {
    if (auto* troop = ViewObjectToCheckFacing ? ViewObjectToCheckFacing->Get<TroopViewComponent>() : nullptr) {
        troop->OnChangeFacing.Add(
            this, [this](TroopViewComponent&, FacingDirections facing, FacingDirections) { OnChangeFacing(facing); });
    }
    // Set with or without a troop. Without one, no facing is reported and this component does not
    // switch the node again.
    node().SetActive(StartEnabled);
}

void ToggleViewObjectOnFacingDirection::OnChangeFacing(FacingDirections facing) {
    // The enabled list is asked first, so it wins for a facing that is in both.
    if (std::ranges::count(EnabledFacingDirections, facing) > 0) {
        node().SetActive(true);
    } else if (std::ranges::count(DisabledFacingDirections, facing) > 0) {
        node().SetActive(false);
    }
}

// ---- By state ----

BRAMBLE_COMPONENT(ActiveOnStateView);

void ActiveOnStateView::Describe(ComponentType<ActiveOnStateView>& type) {
    type.Field("state", &ActiveOnStateView::state);
    // Shows the node as it would be for an idle entity: active if `state` is idle, otherwise
    // hidden.
    type.Handler("PrepareForPortrait", &ActiveOnStateView::PrepareForPortrait);
}

void ActiveOnStateView::Start() {
    // The search starts at the parent, so a view on this very node is not taken. A node without a
    // parent ends up with no view, just like a failed search.
    auto* view = node().Parent() ? node().Parent()->GetInParents<TileEntityViewComponent>() : nullptr;
    if (!view) Console::Log("Could not find entity view in ancestors!");
    ListenTo(view);
}

BRAMBLE_COMPONENT(AnimationOnStateView);

void AnimationOnStateView::Describe(ComponentType<AnimationOnStateView>& type) {
    type.Field("State", &AnimationOnStateView::State);
    type.Field("Animation", &AnimationOnStateView::Animation);
    type.Field("AnimationAfter", &AnimationOnStateView::AnimationAfter);
    type.Field("AnimationAfterState", &AnimationOnStateView::AnimationAfterState);
}

void AnimationOnStateView::OnStateChanged(TileEntityStateType current) {
    auto* player = node().Get<KeyframePlayer>();
    if (!player) return;
    // The old answer is needed to tell leaving State from a change between two other states, for
    // which no clip is played.
    const bool wasOnState = std::exchange(isOnState, current == State);
    if (isOnState) {
        if (!Animation.empty()) player->Play(Animation);
        if (!AnimationAfter.empty()) player->PlayQueued(AnimationAfter);
    } else if (wasOnState && !AnimationAfterState.empty()) {
        player->Play(AnimationAfterState);
    }
}

BRAMBLE_COMPONENT(AnimationOnAttack);

void AnimationOnAttack::Describe(ComponentType<AnimationOnAttack>& type) {
    type.Field("Animation", &AnimationOnAttack::Animation);
}

void AnimationOnAttack::Start() {
    if (!Animation) return;
    Animation->Stop();
    // The clip has been stopped by now even if there is no entity. With one, each attack plays it
    // again.
    if (TileEntity* entity = GetTileEntity())
        entity->OnDoAttackToEntity.Add(this, [this] { views::PlayFromStart(Animation); });
}

BRAMBLE_COMPONENT(PausedOnUnfriendly);

void PausedOnUnfriendly::Describe(ComponentType<PausedOnUnfriendly>& type) {
    type.Field("PauseList", &PausedOnUnfriendly::PauseList);
    type.Field("HideList", &PausedOnUnfriendly::HideList);
}

void PausedOnUnfriendly::Start() {
    // Without an entity nothing is touched, just as in a friendly world. The check is made once,
    // and nothing in this class resumes or shows the parts again.
    if (!GetTileEntity() || IsWorldFriendly()) return;
    for (const auto& animator : PauseList) {
        if (!animator) continue;
        animator->playAutomatically = false;
        animator->Pause();
    }
    views::SetActive(HideList, false);
}

}  // namespace bramble
