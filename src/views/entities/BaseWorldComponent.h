#pragma once

#include "ui/root/GameUiPanel.h"
#include "world/WorldFwd.h"
#include "world/WorldTypes.h"

namespace bramble {

class BattleManager;
class TileEntityViewComponent;

/// The order in which the components of one view start: each relies on what the earlier ones have set up.
namespace ViewStartOrder {
inline constexpr int EntityView = 3;
inline constexpr int CrewedVehicle = 2;
inline constexpr int BuildingOrTroop = 1;
}  // namespace ViewStartOrder

/// The base of whatever sits on an entity's view or on a screen over the world. Every look-up may answer null.
class BaseWorldComponent : public GameUiPanel {
public:
    /// The world that was shown when it first asked.
    GameWorld* getWorld() const;
    /// The entity view on the same node.
    TileEntityViewComponent* EntityView() const;
    virtual TileEntity* GetTileEntity() const;
    BattleManager* GetBattleManager() const;

protected:
    /// At home or on a visit.
    bool IsWorldFriendly() const;
    bool IsWorldMode(TileWorldMode mode) const;
    /// Posts "<the template's sound prefix>_<name>", unless the name is empty or the world is friendly.
    void PostBattleSound(const std::string& name) const;

private:
    mutable Ref<GameWorld> _world;
    mutable Ref<TileEntityViewComponent> tileEntityViewComponent;
};

}  // namespace bramble
