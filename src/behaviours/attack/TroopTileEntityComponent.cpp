/*
 * Halts a stunned troop, rocks its rendered rotation along a sine, and lets it move again
 * afterwards. The stun message draws a random phase and sets the idle state that Update tests for.
 */
#include "behaviours/attack/TroopTileEntityComponent.h"

#include "behaviours/BehaviourSupport.h"
#include "behaviours/buffs/BuffStatusFlags.h"
#include "foundation/Trig.h"
#include "proto/content/GlobalSettings.pb.h"

namespace bramble {

void TroopTileEntityComponent::HandleMessage(TileEntityMessageType msg, const MessagePayload&) {
    if (msg != TileEntityMessageType::StunStart) return;
    stunSwayTime = BattleRandom().Range(0.0f, 1000.0f);
    parent->SetState(TileEntityState_Idle);
}

void TroopTileEntityComponent::Update(float timeDelta) {
    if (parent->state == TileEntityState_Idle && parent->HasStatus(BuffStatusFlags::stun)) {
        const GlobalSettings& settings = parent->Settings();
        parent->renderRot.z = Trig::Sin(stunSwayTime) * settings.stunSwayAmountInDeg;
        stunSwayTime += settings.stunSwaySpeedInDegPerSecond * timeDelta;
        parent->SetVelocity({});
    } else if (stunSwayTime != 0) {
        // This also runs if the troop leaves the idle state while stunned. Zeroing the phase keeps
        // it from repeating on the next update.
        parent->renderRot.z = 0;
        parent->forceNextRenderRotUpdate = true;
        stunSwayTime = 0;
        ResumeMovement(*parent);
    }
}

}  // namespace bramble
