/*
 * Steers a unit towards the node named in a TargetNodeSelected message, and brakes it in states
 * that don't allow movement. Init draws a personal offset once, which shifts the aim point inside
 * the nodes that follow. The velocity then stands until another message or Update changes it.
 */
#include "behaviours/movement/MoverTileEntityComponent.h"

#include "behaviours/BehaviourSupport.h"
#include "behaviours/buffs/BuffStatusFlags.h"
#include "world/pathing/WalkCostNode.h"

namespace bramble {

// One axis gets the wide range and the other the narrow one, so the offsets fill a cross: (0.9,
// 0.5) can occur, (0.9, 0.9) can't.
void MoverTileEntityComponent::Init() {
    const float axis = BattleRandom().Range(0.0f, 1.0f);
    const float wide = BattleRandom().Range(-offsetRangeHigh, offsetRangeHigh);
    const float narrow = BattleRandom().Range(-offsetRangeLow, offsetRangeLow);
    offset = axis > 0.5f ? Vector2{wide, narrow} : Vector2{narrow, wide};
}

void MoverTileEntityComponent::Update(float) {
    const TileEntityStateType state = parent->state;
    // Knockback and pursuit set their own velocity, which Update would cancel if their states were
    // missing here.
    const bool mayMove = state == TileEntityState_Walking || state == TileEntityState_BeingKnockedBack ||
                         state == TileEntityState_Dying || state == TileEntityState_PursuingUnit;
    if (!mayMove && parent->velocity() != Vector2{}) parent->SetVelocity({});
}

void MoverTileEntityComponent::HandleMessage(TileEntityMessageType msg, const MessagePayload& payload) {
    if (msg != TileEntityMessageType::TargetNodeSelected) return;
    // A node sent during an attack must not pull the unit away from it.
    if (parent->state != TileEntityState_Idle && parent->state != TileEntityState_Walking) return;
    if (parent->HasStatus(BuffStatusFlags::stun)) return;

    const WalkCostNode* node = payload.Node();
    if (!node) {
        parent->SetVelocity({});
        return;
    }
    const Vector2 direction = (CalculateNextPosition(*node) - parent->GetFullTilePosition()).Normalized();
    parent->SetState(TileEntityState_Walking);
    parent->SetVelocity(direction * parent->Parameters->moveTilePerSec());
}

Vector2 MoverTileEntityComponent::CalculateNextPosition(const WalkCostNode& node) const {
    return node.tilePos.ToVector2() + node.tileOffset + offset * node.radius;
}

}  // namespace bramble
