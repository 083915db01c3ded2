#pragma once

#include <optional>

#include "behaviours/IDirectionalEntityComponent.h"
#include "foundation/Event.h"
#include "foundation/Vector.h"
#include "world/TileEntityComponent.h"

namespace bramble {

/// The rolling boulder: crosses the whole village in a straight line, crushing and hopping over what it meets.
class GiantBoulderTroopComponent : public TileEntityComponent, public IDirectionalEntityComponent {
public:
    static constexpr float GIANT_BOULDER_SELF_DESTRUCT_TIME = 2.0f;
    /// The part of a jump after which the boulder may bounce again without landing.
    static constexpr float GIANT_BOULDER_QUICK_BOUNCE_THRESHOLD = 0.8f;

    void OnParentSet() override;
    void Init() override;
    void Update(float timeDelta) override;
    void HandleMessage(TileEntityMessageType msg, const MessagePayload& payload) override;
    void SetDirection(TilePosition direction) override;

    Vector2 RollDirection() const { return _rollDirection; }
    bool IsAlive() const { return _timeUntilSelfDestruct == 0; }

    Event<GiantBoulderTroopComponent&> onCollide;
    Event<GiantBoulderTroopComponent&> onJump;
    Event<GiantBoulderTroopComponent&> onLand;
    Event<GiantBoulderTroopComponent&> onHitEdgeOfOmap;

private:
    static bool ShouldIgnoreBecauseIsUntriggeredTrap(TileEntity& entity);
    bool CanDoQuickBounce() const;
    void UpdateRollDirection();
    void StrikeWhatIsInReach();
    void Collide();
    void Jump();
    void UpdateJump(float timeDelta);
    void Land();
    void HitEdgeOfMap();
    void CheckForSelfDestruct(float timeDelta);
    void OnStateChanged(TileEntityStateType newState);

    Vector2 _rollDirection;
    Vector2 _cachedVelocity;
    float _timeUntilSelfDestruct = 0;
    bool _isJumping = false;
    float _jumpCollisionRange = 1.5f;
    /// The phase of the jump, from 0 to pi.
    float _jumpProgress = 0;
    float _jumpHeight = 3;
    float _jumpDuration = 1;
    std::optional<TilePosition> _initialDirection;
};

}  // namespace bramble
