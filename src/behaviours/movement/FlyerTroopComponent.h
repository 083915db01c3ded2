#pragma once

#include "foundation/Vector.h"
#include "world/TileEntityComponent.h"

namespace bramble {

/// An attacker that never stops: it flies at a point near its target with a limited turn rate, and so circles it.
class FlyerTroopComponent : public TileEntityComponent {
public:
    void Init() override;
    void Update(float timeDelta) override;
    void HandleMessage(TileEntityMessageType msg, const MessagePayload& payload) override;

    void SetNewPreferredTarget(EntityType targetType);

private:
    bool ShouldUpdateAI() const;
    TileEntity* GetNewTarget();
    void SetVelocity(float timeDelta);
    void ChooseTargetPos();
    void DoAttack();

    TileEntity* currentTarget = nullptr;
    EntityType targetEntityType{};
    float turnSpeed = 0;
    Vector2 targetPos;
    Vector2 prevVel;
    float timeSinceUpdateTarget = 0;
};

}  // namespace bramble
