#pragma once

#include "foundation/Vector.h"
#include "world/TileEntityComponent.h"

namespace bramble {

/// Pushes a living attacker away from a heavy hit: it slides, slowing down, then stands for a moment.
class KnockbackEntityComponent : public TileEntityComponent {
public:
    void Update(float timeDelta) override;
    void HandleMessage(TileEntityMessageType msg, const MessagePayload& payload) override;

    bool StartBeingKnockedBack(TileEntity* hitter);

private:
    bool IsHeldStill() const;

    Vector2 velocity;
    float knockbackTime = 0;
    float startKnockbackTime = 0;
    float knockbackNoMoveTime = 0;
};

}  // namespace bramble
