/*
 * Moves buildings between the map and a holding area while a village layout is edited, then either
 * undoes the edit or commits it. Start positions must be recorded before anything moves, because
 * the undo and the test for moved buildings rest on them. The holding area keeps one list per
 * template id; buildings join at the back and the placing methods pick from the front. Placement
 * goes through MoveEntityFromHoldingArea, which checks the tiles unless a restore is running. A
 * commit is refused until the holding area is empty.
 */
#include "config/BuildingTemplate.h"
#include "foundation/Logger.h"
#include "village/placement/MoveBuildingCommand.h"
#include "world/EntityLists.h"
#include "world/TileMap.h"

namespace bramble {
namespace {

bool IsWall(const TileEntity* entity) { return entity->entityType == EntityType_Wall; }

// Reset and commit both choose their buildings with this test, so what one would undo is what the
// other would save.
bool IsEditedAndMoved(const TileEntity* entity) {
    return TileMap::IsTileEntityValidForEditMode(entity) && entity->HasMovedDuringEditMode();
}

/// The next building to come out for each template, in the order the templates were first held.
EntityList FirstOfEach(const HoldingArea& area) {
    EntityList firsts;
    for (const auto& [id, held] : area) {
        // A list stays in the holding area under its id after its last building leaves, and
        // front() on an empty list is undefined.
        if (!held.empty()) firsts.push_back(held.front());
    }
    return firsts;
}

// With offset true, x and y count from the entity's own tile: an entity at (10, 4) with x 3 and y
// 0 gives (13, 4). With offset false the same call gives (3, 0).
TilePosition TileBeside(const TileEntity* entity, int x, int y, bool offset) {
    return TilePosition(x, y) + (offset ? entity->tilePos : TilePosition());
}

}  // namespace

// Null is accepted and fails the test, so callers may pass a pointer they have not checked.
bool TileMap::IsTileEntityValidForEditMode(const TileEntity* tileEntity) {
    return tileEntity && tileEntity->AsBuildingTemplate() && tileEntity->entityType != EntityType_Obstacle;
}

void TileMap::RecordStartPositionOfAllBuildings() {
    for (TileEntity* building : AllWhere(Everyone(), IsTileEntityValidForEditMode)) {
        building->RecordStartPositionForEditMode();
    }
}

// Looks for a building, not for a key, because emptied lists leave their ids behind in the holding
// area.
bool TileMap::IsEditModeHoldingAreaEmpty() const { return FirstOfEach(editModeHoldingArea).empty(); }

int TileMap::GetNumberOfBuildingInHoldingArea(const std::string& id) const {
    const auto held = editModeHoldingArea.find(id);
    return held == editModeHoldingArea.end() ? 0 : static_cast<int>(held->second.size());
}

// Buildings in one list share a template id, so the first of each list stands for the rest.
bool TileMap::AreAnyWallsInHoldingArea() const { return FirstWhere(FirstOfEach(editModeHoldingArea), IsWall); }

bool TileMap::AreAnyWallsInWorld() const { return FirstWhere(Everyone(), IsWall); }

bool TileMap::AreAnyValidBuildingsForEditModeInWorld() const {
    return FirstWhere(Everyone(), IsTileEntityValidForEditMode);
}

EntityList TileMap::FindAllEntitiesBetweenPositionsForEditMode(TilePosition tilePosition,
                                                               TilePosition endPosition) const {
    // The corners may come in either order, and one tile inside the box is enough. Corners (5, 8)
    // and (2, 3) span x 2 to 5 and y 3 to 8; a 3 by 3 building at (0, 2) reaches tile (2, 3) and
    // is found.
    const auto isOutsideBox = [=](TilePosition tile) {
        return tile.x < std::min(tilePosition.x, endPosition.x) || tile.x > std::max(tilePosition.x, endPosition.x) ||
               tile.y < std::min(tilePosition.y, endPosition.y) || tile.y > std::max(tilePosition.y, endPosition.y);
    };
    return AllWhere(Defenders(), [&](const TileEntity* entity) {
        return IsTileEntityValidForEditMode(entity) && !EveryTile(entity->tilePos, entity->tileSize, isOutsideBox);
    });
}

// ---- Taking buildings off the map. The walk-cost map is left as it was. ----

void TileMap::MoveEntityToHoldingArea(TileEntity* tileEntity, bool singular) {
    // Held twice, a building could be put down twice.
    if (!IsTileEntityValidForEditMode(tileEntity) || tileEntity->InHoldingArea) return;
    // The holding list takes the building before the map lets go of it, since the pointer is still
    // used after RemoveEntity.
    editModeHoldingArea[tileEntity->Template()->id].push_back(Adopt(tileEntity));
    RemoveEntity(tileEntity);
    tileEntity->AddedToHoldingArea();
    // Batch moves pass singular as false and raise the event once themselves, so listeners do not
    // run for every building.
    if (singular) OnChangedLayout.Raise();
}

void TileMap::MoveAllBuildingsToHoldingArea() { HoldAll(false); }

void TileMap::MoveAllWallsToHoldingArea() { HoldAll(true); }

void TileMap::HoldAll(bool wallsOnly) {
    for (const Layer& layer : allEntities) {
        // The copy keeps the loop steady while entities leave the layer. Its reversed order
        // decides what comes out first: A, B, C of one template are held as C, B, A, so C is at
        // the front.
        for (TileEntity* entity : EntityList(layer.entities.rbegin(), layer.entities.rend())) {
            if (!wallsOnly || IsWall(entity)) MoveEntityToHoldingArea(entity, false);
        }
    }
    OnChangedLayout.Raise();
}

// ---- Putting them back ----

bool TileMap::MoveEntityFromHoldingArea(TileEntity* entity, TilePosition pos) {
    auto held = entity ? editModeHoldingArea.find(entity->Template()->id) : editModeHoldingArea.end();
    if (held == editModeHoldingArea.end()) return false;
    // Checked before the building leaves its list, so a refused position keeps it in the holding
    // area.
    if (!doingEditModeRestore && !CanPlaceBuildingAtPosition(entity, pos)) return false;
    if (!RemoveFirst(held.value(), entity)) {
        Logger::ErrorCh(
            "world", ErrorCode::EDIT_MODE_ERROR,
            fmt::format("Tried to remove {} from holding area but it was not in holding area", entity->ToString()));
        return false;
    }
    // The new position is set before AddEntity, so the building joins the map where it is meant to
    // stand.
    entity->SetTilePosition(pos, true);
    entity->RemovedFromHoldingArea();
    AddEntity(entity);
    return true;
}

TileEntity* TileMap::PlaceBuldingFromHoldingArea(const std::string& buildingId, TilePosition tile) {
    // This guard covers the next line: at() throws for an unknown id, and front() needs a list
    // that is not empty.
    if (GetNumberOfBuildingInHoldingArea(buildingId) == 0) return nullptr;
    TileEntity* building = editModeHoldingArea.at(buildingId).front();
    return MoveEntityFromHoldingArea(building, tile) ? building : nullptr;
}

TileEntity* TileMap::GetEntityFromHoldingArea(const TileEntity* tileEntity) const {
    if (!tileEntity) return nullptr;
    const EntityTemplate& wanted = *tileEntity->Template();
    const EntityList waiting = FirstOfEach(editModeHoldingArea);
    // An exact template match wins; failing that, any held building of the same type will do, such
    // as one of another level.
    TileEntity* same = FirstWhere(waiting, [&](const TileEntity* held) { return held->Template()->id == wanted.id; });
    if (same) return same;
    return FirstWhere(waiting, [&](const TileEntity* held) { return held->Template()->type == wanted.type; });
}

TileEntity* TileMap::RestoreAnotherFromHoldingArea(const TileEntity* tileEntity, int x, int y, bool offset) {
    TileEntity* another = GetEntityFromHoldingArea(tileEntity);
    // The result names the building that was picked, not whether it fitted.
    // CanRestoreAnotherFromHoldingArea answers that beforehand for the same arguments.
    if (another) MoveEntityFromHoldingArea(another, TileBeside(tileEntity, x, y, offset));
    return another;
}

bool TileMap::CanRestoreAnotherFromHoldingArea(const TileEntity* tileEntity, int x, int y, bool offset) const {
    const TileEntity* another = GetEntityFromHoldingArea(tileEntity);
    return another && CanPlaceBuildingAtPosition(another, TileBeside(tileEntity, x, y, offset));
}

void TileMap::PlaceWallFromHoldingAreaAtPosition(int x, int y) {
    TileEntity* strongest = nullptr;
    for (TileEntity* held : FirstOfEach(editModeHoldingArea)) {
        if (held->AsBuildingTemplate()->category() != BuildingTemplate::Category_WALL) continue;
        // On equal levels the earlier one stays: with walls of level 3, 5 and 5 the first level 5
        // is placed. With no wall held, strongest stays null and the call does nothing, so the
        // surrounding methods may run past the supply.
        if (!strongest || held->Template()->level() > strongest->Template()->level()) strongest = held;
    }
    if (strongest) MoveEntityFromHoldingArea(strongest, {x, y});
}

// The building's own tiles are tried too, and refuse.
void TileMap::SurroundWithWalls(const TileEntity* tileEntity) {
    // One tile is added on each side: a 3 by 3 building at (4, 4) gives a 5 by 5 area from (3, 3),
    // of which 16 tiles form the ring.
    ForEachTile(tileEntity->tilePos - TilePosition(1, 1), tileEntity->tileSize + TilePosition(2, 2),
                [this](TilePosition tile) { PlaceWallFromHoldingAreaAtPosition(tile.x, tile.y); });
}

void TileMap::SurroundAllBuildingsWithWalls() {
    for (const TileEntity* building : GetAllProperBuildings()) SurroundWithWalls(building);
}

// ---- Cancel and save ----

void TileMap::ResetAllBuildingsToStartOfEdit() {
    // Buildings may overlap for a moment, until all of them are back.
    doingEditModeRestore = true;
    for (TileEntity* moved : AllWhere(Everyone(), IsEditedAndMoved))
        moved->SetTilePosition(moved->GetEditModeStartPos());
    // Iterates over a copy of the holding area, because each successful move takes a building out
    // of the real lists.
    for (const auto& [id, held] : HoldingArea(editModeHoldingArea)) {
        for (TileEntity* building : held) MoveEntityFromHoldingArea(building, building->GetEditModeStartPos());
    }
    editModeHoldingArea.clear();
    // Left on, the flag would let later placements skip the tile check and make walk costs count
    // for nothing.
    doingEditModeRestore = false;
}

bool TileMap::CommitEditModeChanges() {
    if (!IsEditModeHoldingAreaEmpty()) return false;
    // The buildings already stand on their new tiles; the command is given that same position.
    // Those that came back to where they started are passed over.
    for (TileEntity* moved : AllWhere(Everyone(), IsEditedAndMoved)) {
        MoveBuildingCommand(*moved, moved->tilePos, true).execute();
    }
    return true;
}

}  // namespace bramble
