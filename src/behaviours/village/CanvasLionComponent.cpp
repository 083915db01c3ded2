/*
 * Makes the lion chase random villagers and knock them over. DoUpdate hunts while the target lives
 * and otherwise runs a timer that leads to GetNewTarget. A strike clears currentTarget, which
 * hands control back to the timer.
 */
#include "behaviours/village/CanvasLionComponent.h"

#include "behaviours/village/VillageSupport.h"

namespace bramble {

void CanvasLionComponent::Init() {
    CanvasUnitEntityComponent::Init();
    // Counting starts between 1 and 2 and the search needs more than 2, so the first one comes
    // after at most about a second.
    timeSinceRecalc = VillageRandom().Range(1.0f, 2.0f);
}

void CanvasLionComponent::HandleMessage(TileEntityMessageType msg, const MessagePayload& payload) {
    CanvasUnitEntityComponent::HandleMessage(msg, payload);
    if (msg == TileEntityMessageType::DoneAttacking) parent->SetState(TileEntityState_Idle);
}

void CanvasLionComponent::DoUpdate(float timeDelta) {
    if (currentTarget && currentTarget->IsAlive()) {
        Hunt();
        return;
    }
    timeSinceRecalc += timeDelta;
    if (timeSinceRecalc <= 2) return;
    // The draw leaves 0.5 to 2 seconds until the next search, also when this one finds nobody.
    timeSinceRecalc = VillageRandom().Range(0.0f, 1.5f);
    GetNewTarget();
}

void CanvasLionComponent::Hunt() {
    targetPos = currentTarget->GetPositionForTargetting();
    // The limit is squared: 1.5 means about 1.2 tiles.
    if ((targetPos - parent->GetFullTilePosition()).SqrMagnitude() > 1.5f) {
        if (parent->velocity() == Vector2{}) SetVelocity();
        parent->SetState(TileEntityState_Walking);
        return;
    }
    parent->SetVelocity({});
    parent->SetState(TileEntityState_Idle);
    if (VillagerEntityComponent* villager = AsVillager(GetTargetEntity())) villager->GetKnockedOver(parent, true);
    // Dropping the target keeps the lion from striking the same villager again on the next tick.
    currentTarget = nullptr;
}

void CanvasLionComponent::GetNewTarget() {
    currentTarget = parent->parentTileMap->FindRandomVillager();
    if (!currentTarget) {
        parent->SetState(TileEntityState_Idle);
        parent->SetVelocity({});
        return;
    }
    targetPos = currentTarget->GetPositionForTargetting();
    SetVelocity();
    parent->SetState(TileEntityState_Walking);
}

}  // namespace bramble
