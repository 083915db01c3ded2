#pragma once

#include "foundation/Vector.h"
#include "world/TileEntityComponent.h"
#include "world/TilePosition.h"

namespace bramble {

class ITileEntityTarget;

/// The ball of the village football match: it flies, bounces and rebounds off buildings.
class FootballEntityComponent : public TileEntityComponent {
public:
    void Update(float timeDelta) override;
    void HandleMessage(TileEntityMessageType msg, const MessagePayload& payload) override;

    void GetKicked(const ITileEntityTarget* target);
    void StickToSpot(TilePosition kickPos);

private:
    void ConsiderBouncing();

    Vector2 velocity;
    /// In tiles a tick, not a second.
    float vertVelocity = 0;
    TilePosition lastTilePos;
};

}  // namespace bramble
