/*
 * Creates instances of view assets under a holder node, set off by a clip, an entity message, an
 * entity state or a timer. The message and state spawners keep a reference to their latest
 * instance so that a later message or state can destroy it; the clip spawner keeps none. The timed
 * spawner alternates between waiting and moving one prop, and its reference to that prop decides
 * which of the two a frame does.
 */
#include "views/effects/SpawnEffects.h"

#include "app/GameManager.h"
#include "config/GameConfig.h"
#include "foundation/Logger.h"
#include "foundation/Time.h"
#include "platform/scene/ComponentType.h"
#include "platform/scene/ViewAsset.h"
#include "views/ViewSupport.h"

namespace bramble {

Node* EffectUtils::SpawnEffect(const ViewAsset* effect, Node* parent) {
    if (effect && parent) return views::SpawnUnder(effect, *parent);
    // The name can only be read from an effect that exists, so a null effect is reported first,
    // also when both are null.
    Logger::Warn(effect ? "Couldn't spawn effect '" + effect->Name() + "' because transform was null."
                        : "Couldn't spawn effect as it was null.");
    return nullptr;
}

BRAMBLE_COMPONENT(SpawnViewAssetFromAnimation);

void SpawnViewAssetFromAnimation::Describe(ComponentType<SpawnViewAssetFromAnimation>& type) {
    type.Field("ViewAsset1", &SpawnViewAssetFromAnimation::ViewAsset1);
    type.Field("ViewAsset2", &SpawnViewAssetFromAnimation::ViewAsset2);
    type.Field("ViewAsset1Holder", &SpawnViewAssetFromAnimation::ViewAsset1Holder);
    type.Field("ViewAsset2Holder", &SpawnViewAssetFromAnimation::ViewAsset2Holder);
    type.Field("ViewAssetSequenceHolder", &SpawnViewAssetFromAnimation::ViewAssetSequenceHolder);
    type.Handler("SpawnViewAsset1", &SpawnViewAssetFromAnimation::SpawnViewAsset1);
    type.Handler("SpawnViewAsset2", &SpawnViewAssetFromAnimation::SpawnViewAsset2);
    type.Handler("SpawnAllViewAsset", &SpawnViewAssetFromAnimation::SpawnAllViewAsset);
    type.Handler("SpawnFromSequence", &SpawnViewAssetFromAnimation::SpawnFromSequence);
}

void SpawnViewAssetFromAnimation::Spawn(const ViewAsset* asset, const Ref<Node>& holder) {
    views::SpawnUnder(asset, holder ? *holder : node());
}

void SpawnViewAssetFromAnimation::SpawnAllViewAsset() {
    SpawnViewAsset1();
    SpawnViewAsset2();
}

void SpawnViewAssetFromAnimation::SpawnFromSequence() {
    if (ViewAssetSequenceHolder.empty()) return;
    // The index only grows and the remainder picks the holder: three holders give 0, 1, 2, 0.
    // Picking once per call keeps both assets under the same holder.
    const Ref<Node> holder = ViewAssetSequenceHolder[sequenceIndex++ % ViewAssetSequenceHolder.size()];
    Spawn(ViewAsset1, holder);
    Spawn(ViewAsset2, holder);
}

BRAMBLE_COMPONENT(SpawnViewAssetFromEvent);

void SpawnViewAssetFromEvent::Describe(ComponentType<SpawnViewAssetFromEvent>& type) {
    type.Field("AllowMultiples", &SpawnViewAssetFromEvent::AllowMultiples);
    type.Field("ViewAsset1", &SpawnViewAssetFromEvent::ViewAsset1);
    type.Field("ViewAsset1Holder", &SpawnViewAssetFromEvent::ViewAsset1Holder);
    type.Field("eventType", &SpawnViewAssetFromEvent::eventType);
    type.Field("destroyEvent", &SpawnViewAssetFromEvent::destroyEvent);
    type.Field("InWorldSpace", &SpawnViewAssetFromEvent::InWorldSpace);
}

void SpawnViewAssetFromEvent::OnMessage(TileEntityMessageType type) {
    // With AllowMultiples off, a message that is in both lists spawns when there is no instance,
    // and falls through to the destroy branch when there is one.
    if (IsAmong(type, eventType) && (!_spawnedObject || AllowMultiples)) {
        _spawnedObject = views::SpawnUnder(ViewAsset1, ViewAsset1Holder ? *ViewAsset1Holder : node());
        if (_spawnedObject && InWorldSpace) _spawnedObject->SetParent(nullptr);
    } else if (IsAmong(type, destroyEvent)) {
        views::DestroyAndForget(_spawnedObject);
    }
}

BRAMBLE_COMPONENT(SpawnViewAssetFromState);

void SpawnViewAssetFromState::Describe(ComponentType<SpawnViewAssetFromState>& type) {
    type.Field("ViewAsset1", &SpawnViewAssetFromState::ViewAsset1);
    type.Field("ViewAsset1Holder", &SpawnViewAssetFromState::ViewAsset1Holder);
    type.Field("State", &SpawnViewAssetFromState::State);
    type.Field("DestroyOnLeaveState", &SpawnViewAssetFromState::DestroyOnLeaveState);
}

void SpawnViewAssetFromState::OnStateChanged(TileEntityStateType current) {
    // Stores the new answer and compares it with the old one, so only entering or leaving State
    // goes on. A change between two other states does nothing, and hearing State twice spawns no
    // second instance.
    if (std::exchange(isOnState, current == State) == (current == State)) return;
    if (isOnState) {
        spawnedObject = views::SpawnUnder(ViewAsset1, ViewAsset1Holder ? *ViewAsset1Holder : node());
    } else if (DestroyOnLeaveState) {
        views::DestroyAndForget(spawnedObject);
    }
}

BRAMBLE_COMPONENT(TimedMovingSpawner);

void TimedMovingSpawner::Describe(ComponentType<TimedMovingSpawner>& type) {
    type.Field("ViewAsset", &TimedMovingSpawner::ViewAsset);
    type.Field("DelayMin", &TimedMovingSpawner::DelayMin);
    type.Field("DelayMax", &TimedMovingSpawner::DelayMax);
    type.Field("Translation", &TimedMovingSpawner::Translation);
    type.Field("Distance", &TimedMovingSpawner::Distance);
    type.Field("Season", &TimedMovingSpawner::Season);
}

void TimedMovingSpawner::ResetDelay() { delayLeft = views::Chance().Range(DelayMin, DelayMax); }

void TimedMovingSpawner::Start() {
    ResetDelay();
    // An empty Season skips the season test. The test is made only here, so a season that begins
    // later does not switch the spawner on.
    if (!ViewAsset || (!Season.empty() && !GameManager::gameConfig()->isSeasonActive(Season))) SetEnabled(false);
}

void TimedMovingSpawner::FrameStep() {
    if (current) return MoveProp();
    delayLeft -= Time::Delta();
    if (delayLeft > 0) return;
    distanceLeft = Distance;
    current = views::SpawnUnder(ViewAsset, node());
    // With delayLeft used up, a spawn that yields nothing would be tried again on the next frame;
    // switching off ends that.
    if (!current) return SetEnabled(false);
    current->SetLocalScale(node().LocalScale());
}

void TimedMovingSpawner::MoveProp() {
    const Vector3 step = Translation * Time::Delta();
    current->MoveBy(current->Rotation() * step);
    // Rotation keeps a vector's length, so the unrotated step measures the way gone. With the
    // default Translation and Distance the prop covers about 1.73 a second and lasts some 5.8
    // seconds; only then does the next delay begin.
    distanceLeft -= step.Magnitude();
    if (distanceLeft > 0) return;
    views::DestroyAndForget(current);
    ResetDelay();
}

}  // namespace bramble
