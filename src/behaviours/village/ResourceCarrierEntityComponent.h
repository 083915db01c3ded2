#pragma once

#include "behaviours/village/CanvasUnitEntityComponent.h"

namespace bramble {

/// Carries a load from one building to another and vanishes on arrival.
class ResourceCarrierEntityComponent : public CanvasUnitEntityComponent {
public:
    void Init() override;
    bool CanJoinConga() const override { return false; }

    /// Called before the carrier is added to the world.
    void SetEndPoint(TileEntity* endPoint);

protected:
    void DoUpdate(float timeDelta) override;

private:
    void CalcTargetPos(const ITileEntityTarget& target);
    void DoDelivery();

    float timeAtBuilding = 0;
};

}  // namespace bramble
