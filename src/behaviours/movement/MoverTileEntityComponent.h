#pragma once

#include "foundation/Vector.h"
#include "world/TileEntityComponent.h"

namespace bramble {

class WalkCostNode;

/// Turns the path selector's next node into a velocity. Each troop aims at its own spot inside a tile, so that a
/// group on one route spreads out.
class MoverTileEntityComponent : public TileEntityComponent {
public:
    static constexpr float offsetRangeHigh = 0.99f;
    static constexpr float offsetRangeLow = 0.6f;

    void Init() override;
    void Update(float timeDelta) override;
    void HandleMessage(TileEntityMessageType msg, const MessagePayload& payload) override;

    Vector2 CalculateNextPosition(const WalkCostNode& node) const;

private:
    Vector2 offset;
};

}  // namespace bramble
