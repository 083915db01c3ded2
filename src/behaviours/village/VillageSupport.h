/*
 * Gives the village figures one random generator and short lookups that accept a null entity.
 */
#pragma once

#include "behaviours/defence/GuildHallTileEntityComponent.h"
#include "behaviours/village/VillagerEntityComponent.h"
#include "foundation/NonBattleRandomGenerator.h"
#include "world/GameWorld.h"

namespace bramble {

// What the bodies of the village figures share. Not for headers.

inline NonBattleRandomGenerator& VillageRandom() { return NonBattleRandomGenerator::GetInstance(); }

/// Villages are square.
inline int VillageWidth(const TileEntity& figure) { return figure.parentTileMap->size.x; }

// Whole tiles from 0 to one less than the width. The tile may be occupied, as nothing is checked
// here.
inline Vector2 DrawVillageTile(const TileEntity& figure) {
    const int x = VillageRandom().Range(0, VillageWidth(figure));
    const int y = VillageRandom().Range(0, VillageWidth(figure));
    return TilePosition(x, y).ToVector2();
}

inline VillagerEntityComponent* AsVillager(const TileEntity* entity) {
    return entity ? entity->FindComponentType<VillagerEntityComponent>() : nullptr;
}

// Does nothing for null or for a building without the guild hall component, so callers can pass
// whatever their target is.
inline void WakeIfClanHall(const TileEntity* building) {
    if (auto* hall = building ? building->FindComponentType<GuildHallTileEntityComponent>() : nullptr)
        hall->SetActiveOnCanvas();
}

}  // namespace bramble
