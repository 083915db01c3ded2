/*
 * Keeps one tile's entities in arrival order; additions raise an event after the list holds the
 * newcomer, removals raise nothing.
 */
#include "world/TileContainer.h"

#include "world/EntityLists.h"

namespace bramble {

void TileContainer::AddEntity(TileEntity* entity) {
    entities.push_back(entity);
    onAddEntity.Raise();
}

void TileContainer::RemoveEntity(TileEntity* entity) { RemoveFirst(entities, entity); }

TileEntity* TileContainer::GetBuildingEntity() const { return FirstWhere(entities, &TileEntity::IsBuildingType); }

}  // namespace bramble
