#pragma once

#include "world/TileEntityComponent.h"

namespace bramble {

/// Lets an attacking ground troop leave its route to fight defending units, and calls its allies in when attacked.
class UnitPursuerEntityComponent : public TileEntityComponent {
public:
    void Init() override;
    void Update(float timeDelta) override;
    void HandleMessage(TileEntityMessageType msg, const MessagePayload& payload) override;

    /// False when cutting through to the unit would cost more than carrying on to the troop's own buildings.
    bool StartPursuingTarget(TileEntity* target);

private:
    void Pursue();
    bool FindAnotherDefenderToAttack();
    void HandleNewTarget(TileEntity* target, float alertRange);
    bool NewTargetIsCloserThanCurrentTarget(const TileEntity& target) const;

    /// Reach of the alert and of the search for another unit, in tiles.
    int PURSUE_RANGE = 6;
    TileEntity* currentTarget = nullptr;
    TileEntity* currentBlocker = nullptr;
    float sqrRange = 0;
    float range = 0;
    float speed = 0;
    bool handledMessageThisFrame = false;
};

}  // namespace bramble
