#pragma once

#include "world/TileMap.h"

namespace bramble {

/// Calls `handler` whenever an opponent steps onto a tile within `range` of the component's entity.
template <typename Handler>
void WatchTilesAround(const TileEntityComponent& watcher, float range, Handler handler) {
    const TileEntity* entity = watcher.parent;
    for (TileContainer* tile : entity->parentTileMap->GetTileContainersWithinRange(entity, range)) {
        // A building is initialised again each time it comes back from the holding area.
        if (!tile->onAddEntity.HasHandlerOf(&watcher)) tile->onAddEntity.Add(&watcher, handler);
    }
}

}  // namespace bramble
