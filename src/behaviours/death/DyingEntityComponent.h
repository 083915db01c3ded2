#pragma once

#include "foundation/Vector.h"
#include "world/TileEntityComponent.h"

namespace bramble {

/// Throws a troop to the ground. A dead one is then offered to a resurrector and removed; a living one gets up again.
class DyingEntityComponent : public TileEntityComponent {
public:
    void Update(float timeDelta) override;
    void HandleMessage(TileEntityMessageType msg, const MessagePayload& payload) override;

    bool WasResurrected() const { return resurrected; }

    TileEntity* KilledByTarget = nullptr;

private:
    void OnDeath(TileEntity* killer);
    void StartBeingKnockedBack(TileEntity& pusher, bool dying);
    Vector2 DirectionAwayFrom(const TileEntity& pusher) const;
    void Slide(float timeDelta);
    void LieAndGetUp(float timeDelta);
    void ConsiderDeath();
    void OfferToResurrector();

    Vector2 velocity;
    float vertVelocity = 0;
    float knockbackTime = 0;
    float startKnockbackTime = 0;
    float getUpTime = 0;
    float lieTime = 0;
    /// The largest tilt in degrees, and how fast it is reached.
    float endRot = 90;
    float fallOverRate = 300;
    /// Applied once a step, not once a second.
    float retardationRate = 0.9f;
    bool resurrected = false;
};

}  // namespace bramble
