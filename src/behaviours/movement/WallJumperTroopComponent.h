#pragma once

#include "world/TileEntityComponent.h"
#include "world/TilePosition.h"

namespace bramble {

/// An attacker that walks straight at its target and jumps the walls on the way.
class WallJumperTroopComponent : public TileEntityComponent {
public:
    void Init() override;
    void Update(float timeDelta) override;
    void HandleMessage(TileEntityMessageType msg, const MessagePayload& payload) override;

    void SetNewPreferredTarget(EntityType targetType);

private:
    bool ShouldUpdateAI() const;
    TileEntity* GetNewTarget() const;
    void SetVelocity();
    void DoAttack();

    TileEntity* currentTarget = nullptr;
    TilePosition prevTile;
    EntityType targetEntityType{};
};

}  // namespace bramble
