#pragma once

#include "world/TileEntityComponent.h"
#include "world/TilePosition.h"

namespace bramble {

/// A troop fighting for the village: picks an attacker, walks to it over the walls and hands it to its attack.
class DefensiveUnitEntityComponent : public TileEntityComponent {
public:
    void Init() override;
    void Update(float timeDelta) override;
    void HandleMessage(TileEntityMessageType msg, const MessagePayload& payload) override;

    TileEntity* GetNewTarget() const;

private:
    bool ShouldUpdateDefensiveAI() const;
    void HandOverTarget();
    void Search();
    void SetVelocity();
    void DoAttack();

    TileEntity* currentTarget = nullptr;
    float timeSinceRecalc = 0;
    TilePosition prevTile;
    bool goToAttackStateNextFrame = false;
};

}  // namespace bramble
