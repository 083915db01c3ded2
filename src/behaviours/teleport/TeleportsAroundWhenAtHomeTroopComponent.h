#pragma once

#include "behaviours/teleport/TeleportsAroundBaseEntityComponent.h"
#include "behaviours/village/ICanvasTroop.h"

namespace bramble {

/// At home a teleporter hops between the camps, the liquid storages and the command centre, loitering at each.
class TeleportsAroundWhenAtHomeTroopComponent : public TeleportsAroundBaseEntityComponent, public ICanvasTroop {
public:
    static constexpr float LOITER_TIME = 6.0f;
    static constexpr float RANDOM_LOITER_TIME = 3.0f;

    bool IsDonation() const override { return donated; }
    void SetDonation() override { donated = true; }
    bool CanBeDonated() const override { return !donated; }
    void HeadToPortalForDonation() override { RemoveNow(); }
    /// It books no space at the camps it visits.
    const ITileEntityTarget* CurrentCampTarget() const override { return nullptr; }
    TileEntity* GetParent() const override { return parent; }
    void RemoveNow() override;

protected:
    TileEntity* FindTarget() override;
    Vector2 GetTargetTeleportPosition(const TileEntity& target, TeleportToSide sideToTeleport) override;
    Vector2 GetRandomTeleportPositionInMap() override;
    Vector2 GetTeleportPositionAdjustedByAccuracy(Vector2 position) const override { return position; }
    Vector2 ClampToTileMapBounds(Vector2 position) const override;
    void OnStartDoingSomethingAtTarget() override;
    void DoSomethingAtTarget(float deltaTime) override;

private:
    bool donated = false;
    float _loiterTimeRemaining = 0;
};

}  // namespace bramble
