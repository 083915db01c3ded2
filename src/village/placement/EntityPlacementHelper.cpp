/*
 * Finds a tile for a new building and starts its purchase. The overloads that look for a free tile
 * all lead to two searches: one works outwards from a centre in square rings, the other first
 * tries to extend a row beside an existing building and then falls back on the rings.
 * StartBuyingBuilding uses the result to place a new entity, select it, and complete the purchase
 * at once if no confirmation is needed.
 */
#include "village/placement/EntityPlacementHelper.h"

#include "app/GameManager.h"
#include "behaviours/building/StructureTileEntityComponent.h"
#include "config/BuildingTemplate.h"
#include "config/ConfigPresenter.h"
#include "economy/shop/ShopCommands.h"
#include "foundation/Logger.h"
#include "foundation/Presenter.h"
#include "profile/UserProfile.h"
#include "village/VillagePresenter.h"
#include "world/GameWorld.h"

#include <algorithm>
#include <cstdlib>

namespace bramble {
namespace {

constexpr int kMaxSearchRadius = 127;

// The values of a template's skipBuildConfirm.
constexpr int kSkipConfirmWhenRepeating = 1;
constexpr int kSkipConfirmAlways = 2;

// A tile without a container holds nothing, so it gives false.
bool HoldsType(const TileMap& map, TilePosition tile, const std::string& type) {
    const TileContainer* container = map.GetTileContainerAtPosition(Owner_Defence, tile);
    return container && std::any_of(container->entities.begin(), container->entities.end(),
                                    [&](const TileEntity* entity) { return entity->Template()->type == type; });
}

}  // namespace

TilePosition EntityPlacementHelper::FindPlacementNearTile(const EntityTemplate& entityTemplate, TilePosition center,
                                                          TileMap& map, OwnerType owner) {
    // Radius 0 is the centre itself, so that tile is returned if it can take the entity.
    for (int radius = 0; radius <= kMaxSearchRadius; ++radius) {
        std::optional<TilePosition> offAxis;
        for (int dx = -radius; dx <= radius; ++dx) {
            // The inside of the ring has been searched already.
            const int step = std::abs(dx) == radius ? 1 : 2 * radius;
            // The two outer columns are walked in full, the others only at top and bottom. At
            // radius 2, dx = -2 visits dy from -2 to 2, while dx = 0 visits only -2 and 2. At
            // radius 0 the step is 1, not 0, so the loop ends.
            for (int dy = -radius; dy <= radius; dy += step) {
                const TilePosition tile = center + TilePosition(dx, dy);
                if (!map.CanPlaceEntityTypeAtPosition(&entityTemplate, owner, tile)) continue;
                if (dx == 0 || dy == 0) return tile;
                // Kept rather than returned, because a tile in line with the centre may still turn
                // up in this ring. The last one found is used.
                offAxis = tile;
            }
        }
        if (offAxis) return *offAxis;
    }
    // The negative x is the signal for no room, which callers must test before using the position.
    return {-1, center.y + kMaxSearchRadius};
}

TilePosition EntityPlacementHelper::FindPlacementNearEntity(const EntityTemplate& entityTemplate,
                                                            const TileEntity& anchorEntity, TileMap& map,
                                                            OwnerType owner) {
    const TilePosition center = anchorEntity.GetTilePos();
    if (anchorEntity.Template()->type == entityTemplate.type) {
        for (const TilePosition direction : {TilePosition(0, 1), {1, 0}, {0, -1}, {-1, 0}}) {
            // A like neighbour on one side means the row can grow on the opposite side. For an
            // anchor at (5, 5) with a neighbour at (5, 6), the tile tried is (5, 4).
            if (HoldsType(map, center + direction, entityTemplate.type) &&
                map.CanPlaceEntityTypeAtPosition(&entityTemplate, owner, center - direction)) {
                return center - direction;
            }
        }
    }
    return FindPlacementNearTile(entityTemplate, center, map, owner);
}

TilePosition EntityPlacementHelper::FindFreeTilePosition(const EntityTemplate& entityTemplate,
                                                         TilePosition centrePosition, TileMap& map, OwnerType owner) {
    return FindPlacementNearTile(entityTemplate, centrePosition, map, owner);
}

TilePosition EntityPlacementHelper::FindFreeTilePosition(const EntityTemplate& entityTemplate,
                                                         const TileEntity& currentlySelectedEntity, TileMap& map,
                                                         OwnerType owner) {
    return FindPlacementNearEntity(entityTemplate, currentlySelectedEntity, map, owner);
}

TilePosition EntityPlacementHelper::FindFreeTilePosition(const TileEntity& entity, UserProfile& profile) {
    TileMap& map = *profile.world->tilemap;
    // Falls back on the middle of the map when the screen centre gives no tile.
    const TilePosition center = Presenter<ConfigPresenter>().TileAtScreenCentre().value_or(map.GetCenterPosition());
    return FindPlacementNearTile(*entity.Template(), center, map, Owner_Defence);
}

TilePosition EntityPlacementHelper::FindFreeTilePositionBesideEntity(const TileEntity& entity,
                                                                     const TileEntity& besideEntity,
                                                                     UserProfile& profile) {
    return FindPlacementNearEntity(*entity.Template(), besideEntity, *profile.world->tilemap, Owner_Defence);
}

TileEntity* EntityPlacementHelper::StartBuyingBuilding(const BuildingTemplate& building, TileEntity* besideEntity,
                                                       UserProfile& profile) {
    if (!profile.CanAfford(building.purchaseCost())) {
        Logger::LogCh(LogChannels::World, "Buy from shop panel where not affordable... ?");
    }
    // With the repeating setting, confirmation is skipped only when there is a building to place
    // the new one beside; the first of a series is still confirmed.
    const bool buyAtOnce = building.skipBuildConfirm() == kSkipConfirmAlways ||
                           (building.skipBuildConfirm() == kSkipConfirmWhenRepeating && besideEntity);
    const bool placeholder = !buyAtOnce && !GameManager::instance().editorMode;
    const TileEntityPtr entity = building.createEntity(Owner_Defence, nullptr, placeholder);

    const TilePosition position = besideEntity ? FindFreeTilePositionBesideEntity(*entity, *besideEntity, profile)
                                               : FindFreeTilePosition(*entity, profile);
    // Nothing has been added to the world or bought yet, so leaving here needs no undoing.
    if (position.x < 0) return nullptr;
    entity->SetTilePosition(position);
    if (besideEntity) besideEntity->CopyDataTo(entity.get());

    VillagePresenter& screen = Presenter<VillagePresenter>();
    // Requested before AddEntity, so the screen already knows what to select when the entity
    // arrives.
    screen.SelectWhenAdded(*entity);
    profile.world->AddEntity(entity);
    screen.PanTo((position + TilePosition(0, building.tileHeight())).ToVector2());

    if (buyAtOnce) {
        // The id is assigned before the purchase command gets the entity. A building awaiting
        // confirmation receives no id here.
        entity->SetId(profile.NextItemId());
        entity->StructureComponent()->StartBuilding();
        BuyBuildingCommand(profile, building, *entity, false).execute();
    }
    // A plain pointer that gives the caller no ownership; the shared pointer held here ends with
    // this call.
    return entity.get();
}

}  // namespace bramble
