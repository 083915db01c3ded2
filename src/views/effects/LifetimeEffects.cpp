/*
 * Components that decide how long a node, or something below it, stays present or active. Some
 * count or check in FrameStep, others act once when created or started, and the rest run as
 * routines on the shared routine helper. Such a routine can outlast its component, so it holds a
 * Ref and tests it after each wait before touching anything.
 */
#include "views/effects/LifetimeEffects.h"

#include <algorithm>

#include "foundation/RoutineHelperManager.h"
#include "foundation/Time.h"
#include "platform/render/ParticleEmitter.h"
#include "platform/render/Trail.h"
#include "platform/scene/ComponentType.h"
#include "platform/scene/KeyframePlayer.h"
#include "services/device/BrambleDevice.h"
#include "views/ViewSupport.h"

namespace bramble {

BRAMBLE_COMPONENT(DestroyAfterTime);

void DestroyAfterTime::Describe(ComponentType<DestroyAfterTime>& type) {
    type.Field("DestroyTime", &DestroyAfterTime::DestroyTime);
}

// Counts the field itself down, so DestroyTime holds the seconds left: 2 at half a second a frame
// lasts four frames. A value of 0 or less ends the node on its first frame.
void DestroyAfterTime::FrameStep() {
    DestroyTime -= Time::Delta();
    if (DestroyTime <= 0) node().Destroy();
}

BRAMBLE_COMPONENT(DestroyWhenDone);

void DestroyWhenDone::Start() { RoutineHelperManager::GetRoutineHelper().StartRoutine(Watch(this, interval)); }

// The wait comes before the check, so even a node that is done from the start lives for one
// interval. The interval is passed by value because self may be gone when the loop needs it again,
// and self is tested before IsDone for the same reason.
Routine DestroyWhenDone::Watch(Ref<DestroyWhenDone> self, float interval) {
    do {
        co_await WaitSeconds(interval);
    } while (self && !self->IsDone());
    if (self) self->node().Destroy();
}

BRAMBLE_COMPONENT(DestroyOnEmpty);
BRAMBLE_COMPONENT(DestroyOnEndAnimation);

// A node without a KeyframePlayer counts as done, so it goes at the first check.
bool DestroyOnEndAnimation::IsDone() const {
    const auto* animation = node().Get<KeyframePlayer>();
    return !animation || !animation->IsPlaying();
}

BRAMBLE_COMPONENT(DestroyWhenParticleEffectsAreFinished);

void DestroyWhenParticleEffectsAreFinished::Start() {
    for (auto* emitter : node().GetAllInChildren<ParticleEmitter>()) particleSystems.emplace_back(emitter);
}

void DestroyWhenParticleEffectsAreFinished::FrameStep() {
    // Emitters that have since been destroyed count as finished. With none found at Start the test
    // holds at once, and the node goes on its first frame.
    if (std::ranges::none_of(particleSystems, [](const auto& emitter) { return emitter && emitter->IsAlive(); }))
        node().Destroy();
}

BRAMBLE_COMPONENT(DiabledOnLowPerformance);

void DiabledOnLowPerformance::WhenCreated() {
    if (BrambleDevice::IsLowPerformance()) node().Destroy();
}

BRAMBLE_COMPONENT(RemoveOnStart);
BRAMBLE_COMPONENT(ClearTrailRenderer);

void ClearTrailRenderer::Start() {
    if (auto* trail = node().Get<Trail>()) trail->Clear();
    RemoveSelf();
}

BRAMBLE_COMPONENT(PersistentParticleEffect);

void PersistentParticleEffect::Start() {
    // In a paused world the emitters stay attached and share the fate of the node.
    if (views::IsActiveWorldPaused()) return;
    for (auto* emitter : node().GetAllInChildren<ParticleEmitter>()) {
        emitter->node().SetParent(nullptr);
        // Once detached, an emitter no longer goes with the old parent, so it gets its own end: a
        // duration of 2 and a lifetime.y of 1.5 keep it for 3.5 seconds.
        emitter->node().DestroyAfter(emitter->duration + emitter->lifetime.y);
    }
}

BRAMBLE_COMPONENT(TimeEnabler);

void TimeEnabler::Describe(ComponentType<TimeEnabler>& type) {
    type.Field("fuseSeconds", &TimeEnabler::fuseSeconds);
    type.Field("disableEmitterSeconds", &TimeEnabler::disableEmitterSeconds);
    type.Field("targets", &TimeEnabler::targets);
}

void TimeEnabler::WhenCreated() {
    if (targets.empty()) targets.assign(node().Children().begin(), node().Children().end());
}

void TimeEnabler::Start() { RoutineHelperManager::GetRoutineHelper().StartRoutine(Burn(this)); }

// The runner outlives the effect, which may be gone when the fuse burns down.
Routine TimeEnabler::Burn(Ref<TimeEnabler> self) {
    co_await WaitSeconds(self->fuseSeconds);
    if (!self) co_return;
    views::SetActive(self->targets, true);
    // The second wait starts when the fuse ends, so the defaults of 5 and 1 activate the targets
    // at 5 seconds and stop their emitters at 6.
    if (self->disableEmitterSeconds <= 0) co_return;
    co_await WaitSeconds(self->disableEmitterSeconds);
    if (!self) co_return;
    for (ParticleEmitter* emitter : views::EmittersOf(self->targets)) emitter->emitting = false;
}

BRAMBLE_COMPONENT(ActiveIfRunning);

void ActiveIfRunning::Describe(ComponentType<ActiveIfRunning>& type) {
    type.Field("targets", &ActiveIfRunning::targets);
}

void ActiveIfRunning::Start() { views::SetActive(targets, true); }

BRAMBLE_COMPONENT(RefreshViewObject);

void RefreshViewObject::Describe(ComponentType<RefreshViewObject>& type) {
    type.Field("TargetViewObjects", &RefreshViewObject::TargetViewObjects);
    type.Field("DelayBetweenRefreshSeconds", &RefreshViewObject::DelayBetweenRefreshSeconds);
}

// The starting time lies so far back that the first frame is due. With a delay of 3 the targets go
// off on that frame, come back on the next, and go off again on the first frame more than 3
// seconds after the last switch-off.
void RefreshViewObject::FrameStep() {
    const bool due = Time::Now() - timeOfLastRefresh > DelayBetweenRefreshSeconds;
    if (due) timeOfLastRefresh = Time::Now();
    views::SetActive(TargetViewObjects, !due);
}

}  // namespace bramble
