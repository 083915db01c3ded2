/*
 * Draws a layer of tile sprites that marks the box being selected and, if wanted, the bare grid.
 * Create sizes the layer to the world and must run before the others have anything to draw.
 * SetPositions and ClearSelection then pass each tile to SetSpritePos, which makes sprites on
 * demand and leaves colour, depth and visibility to the cell.
 */
#include "village/screens/editing/MultiselectGrid.h"

#include "app/GameManager.h"
#include "platform/render/WorldSprite.h"
#include "platform/scene/ComponentType.h"
#include "views/ViewSupport.h"
#include "views/world/TileViewUtils.h"
#include "world/EntityLists.h"
#include "world/GameWorld.h"

namespace bramble {
namespace {

constexpr int kPushOverBuildings = -40;
constexpr int kPushUnderBuildings = 120;

// The ends may come in either order, so a box can be dragged in any direction: 5 lies between 7
// and 3.
bool IsBetween(int value, int end1, int end2) { return std::min(end1, end2) <= value && value <= std::max(end1, end2); }

}  // namespace

MultiselectGridSprite::MultiselectGridSprite(WorldSprite& sprite, bool selected) : sprite(sprite), selected(selected) {}

void MultiselectGridSprite::SetData(int x, int y, bool select, bool showBaseGrid) {
    if (!sprite) return;
    SetPush(select ? kPushOverBuildings : kPushUnderBuildings, x, y);
    if (select != selected) sprite->color = select ? selectColor : baseColor;
    sprite->visible = showBaseGrid || select;
    selected = select;
}

void MultiselectGridSprite::SetPush(int push, int x, int y) {
    // The initial -1 matches neither push, so the first call always positions the cell.
    if (std::exchange(prevPush, push) == push) return;
    Node& cell = sprite->node();
    // Back to the tile first, so that pushes don't add up: after -40, a push of 120 ends at 120,
    // not 80.
    cell.SetLocalPosition({static_cast<float>(x), 0, static_cast<float>(y)});
    TileViewUtils::PushAwayFromCamera(cell, static_cast<float>(push));
    TileViewUtils::FaceToWorldCamera(cell);
}

BRAMBLE_COMPONENT(MultiselectGrid);

void MultiselectGrid::Create() {
    node().DestroyChildren();
    const GameWorld* world = GameManager::activeWorld();
    size = world ? world->size() : WorldSetup(TileWorldMode::Canvas).Size;
    squares.assign(static_cast<std::size_t>(size.x) * static_cast<std::size_t>(size.y), std::nullopt);
    ClearSelection();
}

void MultiselectGrid::SetPositions(TilePosition corner1, TilePosition corner2) {
    // Visits the tiles outside the box too, so those it has shrunk away from are cleared.
    ForEachTile({}, size, [&](TilePosition tile) {
        SetSpritePos(tile.x, tile.y,
                     IsBetween(tile.x, corner1.x, corner2.x) && IsBetween(tile.y, corner1.y, corner2.y));
    });
}

void MultiselectGrid::ClearSelection() {
    ForEachTile({}, size, [this](TilePosition tile) { SetSpritePos(tile.x, tile.y, false); });
}

void MultiselectGrid::SetSpritePos(int x, int y, bool selected) {
    auto& square =
        squares.at(static_cast<std::size_t>(x) * static_cast<std::size_t>(size.y) + static_cast<std::size_t>(y));
    if (!square) {
        if (!selected && !ShowBaseGrid) return;
        // Made in the opposite state, so that the first change colours it.
        square.emplace(views::AddSprite(node(), SpriteName, SpriteName, {}), !selected);
    }
    square->SetData(x, y, selected, ShowBaseGrid);
}

}  // namespace bramble
