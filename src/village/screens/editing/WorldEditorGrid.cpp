/*
 * Draws the cells under and around the selection and colours them by whether the ground is free.
 * InitSelectionEffect builds the sprites once, at offsets from the first view's tile, and
 * UpdateSelectionGrid then only shifts their parent and recolours them. A drag step therefore
 * needs just the update, while a change in which views are selected, or in how they lie to each
 * other, needs a new build.
 */
#include "foundation/Rounding.h"
#include "platform/render/WorldSprite.h"
#include "views/ViewSupport.h"
#include "views/world/TileViewUtils.h"
#include "village/screens/editing/WorldEditor.h"
#include "world/EntityLists.h"
#include "world/TileMap.h"

namespace bramble {
namespace {

constexpr float kPushWhileMoving = -20;
constexpr float kPushAtRest = 120;

constexpr Color kOuterRing{1, 1, 1, 0.4f};
constexpr Color kSwapCell{1, 0.5f, 0.2f, 0.6f};
constexpr Color kFreeCell{0.7f, 1, 1, 0.2f};

Vector3 OnGround(TilePosition tile) { return {static_cast<float>(tile.x), 0, static_cast<float>(tile.y)}; }

}  // namespace

void WorldEditor::InitSelectionEffect() {
    HideSelectionEffect();
    selectionEffect = node().AddChild("selectionGrid");
    // Shared by the three passes so that each tile gets one sprite and the footprint wins over the
    // rings. A single 3 by 3 building gets 9 inner cells, then 25 - 9 = 16, then 49 - 25 = 24.
    std::unordered_set<TilePosition> cells;
    CreateGridSprites(0, Color::White(), innerSelection, cells);
    CreateGridSprites(1, Color::White(), outerSelection, cells);
    CreateGridSprites(2, kOuterRing, outerSelection, cells);
    UpdateSelectionGrid();
}

// Cells count from the first view's own first tile, which lines up footprints of every size.
void WorldEditor::CreateGridSprites(int bound, Color color, GridSprites& addList,
                                    std::unordered_set<TilePosition>& existingTiles) {
    const std::vector<SelectableComponent*> selected = LiveSelections();
    const TilePosition margin(bound, bound);
    for (const SelectableComponent* selectable : selected) {
        // With the first view at (10, 10) and another at (13, 10), the other's corner is (3, 0); a
        // margin of 1 starts its cells at (2, -1). An empty selection skips the loop, so front()
        // is not reached.
        const TilePosition corner = selectable->TileOfView() - selected.front()->TileOfView();
        ForEachTile(corner - margin, selectable->Building().tileSize + margin + margin, [&](TilePosition cell) {
            if (!existingTiles.insert(cell).second) return;
            auto& sprite = views::AddSprite(*selectionEffect, "Grid_green_edge", "Grid_green_edge", OnGround(cell));
            TileViewUtils::FaceToWorldCamera(sprite.node());
            sprite.color = color;
            addList.emplace_back(sprite);
        });
    }
}

// True over a building to swap with.
bool WorldEditor::ShowSingleValidity(SelectableComponent& selectable) const {
    // A swap is considered only where the building does not fit as it is.
    if (IsTileViewPositionValid(selectable) || !GetReplaceable(selectable)) {
        ShowValidity(selectable);
        return false;
    }
    selectable.node().Send("OnMoveValid");
    // Has to come second, or the tint for a valid spot would cover the one for a swap.
    selectable.node().Send("OnMoveReplaceable");
    return true;
}

void WorldEditor::UpdateSelectionGrid() {
    SelectableComponent* first = CurrentSelection();
    if (!selectionEffect || !first) return;
    // Kept apart from the node's own position, which the push below shifts; the tile tests need
    // the unpushed one.
    const Vector3 origin = OnGround(first->TileOfView());
    selectionEffect->SetLocalPosition(origin);
    TileViewUtils::PushAwayFromCamera(*selectionEffect, IsMoveInProgress ? kPushWhileMoving : kPushAtRest);

    // Only a lone building can swap, so a group is judged cell by cell.
    const bool replaceable = _selections.size() == 1 && ShowSingleValidity(*first);
    const auto isClear = [&](const WorldSprite& cell) {
        return IsGridSubTileClear(origin + cell.node().LocalPosition());
    };
    for (const auto& cell : innerSelection) {
        // Over a swap partner the cells are occupied, yet they count as usable and take the swap
        // colour.
        const bool blocked = !replaceable && !isClear(*cell);
        cell->SetSprite(blocked ? "Grid_red" : "Grid_green");
        cell->color = blocked ? Color::White() : replaceable ? kSwapCell : kFreeCell;
    }
    // The rings show just the free tiles around the footprint and vanish over occupied ones.
    for (const auto& cell : outerSelection) cell->visible = isClear(*cell);
}

bool WorldEditor::IsGridSubTileClear(Vector3 v) const {
    // Without entities no cell is clear. The coordinates are sums of whole tiles, so truncating
    // loses nothing.
    return !_selectionEntities.empty() &&
           Map().IsTileClearForBuilding(_selectionEntities.front(), {TruncateToInt(v.x), TruncateToInt(v.z)},
                                        &_selectionEntities);
}

void WorldEditor::HideSelectionEffect() {
    views::DestroyAndForget(selectionEffect);
    // The sprites hang under the node just destroyed, so their references go with it.
    innerSelection.clear();
    outerSelection.clear();
}

}  // namespace bramble
