/*
 * Drives the repeated casting of a buff through three states: ready, casting for the length of the
 * delay, and cooling. UpdateCasting is the step for derived classes to call; it starts a cast only
 * when some target can take the buff, and calls DoCast once the delay is over. DoCast has to call
 * StartCooling itself, or the caster is ready again on the next step. GiveBuffTo hands out the
 * buff and, under a cap, keeps a tally for each target.
 */
#include "behaviours/buffs/BuffCasterComponent.h"

#include <algorithm>

#include "foundation/Logger.h"
#include "world/TileEntity.h"

namespace bramble {

void BuffCasterComponent::UpdateCasting(float timeDelta) {
    if (!parent->IsAlive()) return;
    // Runs on its own clock beside the cast cycle, so the caster may stand still for longer or
    // shorter than the delay.
    UpdateCastStop(timeDelta);

    if (isCasting) {
        delayTime -= timeDelta;
        if (delayTime > 0) return;
        isCasting = false;
        DoCast();
    } else if (isCooling) {
        cooldownTime -= timeDelta;
        isCooling = cooldownTime > 0;
    } else if (MayStartCast()) {
        DoRadiusCheck();
    }
}

void BuffCasterComponent::UpdateCastStop(float timeDelta) {
    if (!isStoppedToCast) return;
    castStopTime -= timeDelta;
    if (castStopTime > 0) return;
    parent->HandleMessage(TileEntityMessageType::DoneAttacking);
    isStoppedToCast = false;
}

void BuffCasterComponent::DoRadiusCheck() {
    const std::string& buffId = Rules().buffId;
    if (std::ranges::any_of(FindTargets(), [&](const TileEntity* target) { return target->CanApplyBuff(buffId); }))
        StartCasting();
}

void BuffCasterComponent::StartCasting() {
    const CastRules& rules = Rules();
    if (rules.stopTime > 0) {
        castStopTime = rules.stopTime;
        parent->SetState(TileEntityState_Casting);
        isStoppedToCast = true;
    }
    isCasting = true;
    delayTime = rules.delay;
}

void BuffCasterComponent::StartCooling() {
    isCooling = true;
    cooldownTime = Rules().cooldown;
}

void BuffCasterComponent::GiveBuffTo(const std::vector<TileEntity*>& targets) {
    const CastRules& rules = Rules();
    for (TileEntity* target : targets) {
        if (!IsBelowCap(rules.cap) || !target->ApplyBuff(rules.buffId, rules.buffTime, false, parent)) continue;
        ++buffsApplied;
        // Only a cap reads the count, and a tower at home would otherwise pile up subscriptions for ever.
        if (rules.cap == 0) continue;
        // An unordered_map keeps references to its values valid while it grows, so the callbacks
        // below can hold this tally and read its latest count.
        int& buffsGiven = buffsGivenTo[target];
        if (++buffsGiven > 1) continue;
        target->onDestroy.Add(this, [this, &buffsGiven] { OnBuffTargetDestroyed(buffsGiven); });
        WatchTarget(*target, buffsGiven);
    }
}

void BuffCasterComponent::FreePlaces(int buffsGiven) {
    buffsApplied -= buffsGiven;
    if (buffsApplied < 0) Logger::WarnCh(LogChannels::Sim, "Removed more buffs than added.");
}

}  // namespace bramble
