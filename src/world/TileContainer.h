#pragma once

#include "foundation/Event.h"
#include "world/WorldFwd.h"

namespace bramble {

/// One tile of one owner's layer.
class TileContainer {
public:
    void AddEntity(TileEntity* entity);
    void RemoveEntity(TileEntity* entity);
    const EntityList& GetEntities() const { return entities; }
    /// The first building or wall, or null.
    TileEntity* GetBuildingEntity() const;

    EntityList entities;  ///< In the order they arrived.
    Event<> onAddEntity;  ///< Defences listen to the tiles in their range instead of scanning them.
};

}  // namespace bramble
