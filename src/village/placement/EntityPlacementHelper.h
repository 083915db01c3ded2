#pragma once

#include "world/TilePosition.h"

namespace bramble {

class BuildingTemplate;
class EntityTemplate;
class TileEntity;
class TileMap;
class UserProfile;
enum class OwnerType;

// Finds room for a building. "No room" is a position whose x is negative.
class EntityPlacementHelper {
public:
    EntityPlacementHelper() = delete;

    // Searches outwards ring by ring, preferring tiles in line with the centre.
    static TilePosition FindPlacementNearTile(const EntityTemplate& entityTemplate, TilePosition center, TileMap& map,
                                              OwnerType owner);
    // Continues a row of like buildings when there is one.
    static TilePosition FindPlacementNearEntity(const EntityTemplate& entityTemplate, const TileEntity& anchorEntity,
                                                TileMap& map, OwnerType owner);

    static TilePosition FindFreeTilePosition(const EntityTemplate& entityTemplate, TilePosition centrePosition,
                                             TileMap& map, OwnerType owner);
    static TilePosition FindFreeTilePosition(const EntityTemplate& entityTemplate,
                                             const TileEntity& currentlySelectedEntity, TileMap& map, OwnerType owner);
    // Around the middle of the screen.
    static TilePosition FindFreeTilePosition(const TileEntity& entity, UserProfile& profile);
    static TilePosition FindFreeTilePositionBesideEntity(const TileEntity& entity, const TileEntity& besideEntity,
                                                         UserProfile& profile);

    // Puts the building on the map: as a placeholder for the player to move and confirm, or bought at once when its
    // template needs no confirmation. Null when there is no room.
    static TileEntity* StartBuyingBuilding(const BuildingTemplate& building, TileEntity* besideEntity,
                                           UserProfile& profile);
};

}  // namespace bramble
