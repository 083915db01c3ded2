/*
 * Declares the follower, which keeps one ally as its target and shares a single timer between
 * searching, swapping and steering.
 */
#pragma once

#include "behaviours/ITargetingEntity.h"
#include "foundation/Vector.h"
#include "world/TileEntityComponent.h"
#include "world/TilePosition.h"

namespace bramble {

class WalkCostNode;

/// A healer's movement: follows injured allies closely enough for its ally buff to reach them.
class AllyFollowerEntityComponent : public TileEntityComponent, public ITargetingEntity {
public:
    void Init() override;
    void Update(float timeDelta) override;
    void HandleMessage(TileEntityMessageType msg, const MessagePayload& payload) override;
    const ITileEntityTarget* CurrentTarget() const override;

private:
    TileEntity* GetNewTarget() const;
    void Search();
    void LeaveHealedAlly();
    void Steer(Vector2 direction);
    const WalkCostNode* FindWayAround(TilePosition step) const;
    void RestartTimer();

    TileEntity* currentTarget = nullptr;
    // Counts up in seconds; work is due once it passes the recalculation interval.
    float timeSinceRecalc = 0;
    float speed = 0;
    // Squared stopping distance, already shorter than the full buff range.
    float sqrRange = 0;
};

}  // namespace bramble
