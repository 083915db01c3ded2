/*
 * Lays a row of arrow sprites from a given tile to the edge of the map, along the direction that
 * DirectionalSpawnUtils picks for the position and size. The arrows are children of one node, so
 * destroying that node clears the lane, and its existence is what IsBusy reports. A call with
 * another position replaces the lane.
 */
#include "battle_ui/deploy/DirectionEditor.h"

#include "behaviours/spawning/DirectionalSpawnUtils.h"
#include "foundation/Rounding.h"
#include "platform/render/WorldSprite.h"
#include "platform/scene/ComponentType.h"
#include "services/screens/SpritesLibrary.h"
#include "views/world/TileViewUtils.h"
#include "views/world/WorldView.h"
#include "world/GameWorld.h"

namespace bramble {
namespace {

constexpr float laneTileScale = 0.93f;
constexpr float laneDistanceBehind = 20;

}  // namespace

BRAMBLE_COMPONENT(DirectionEditor);

TilePosition DirectionEditor::GetTilePositionForPosition(Vector2 position) {
    return {FloorToInt(position.x), FloorToInt(position.y)};
}

void DirectionEditor::ShowDirectionFromPositionAndSize(Vector2 position, Vector2 size, bool canDeployAnywhere) {
    const WorldView* view = WorldView::current();
    // Only the position is compared, so a changed size alone does not redraw a lane that is
    // showing.
    if (!view || !view->world() || (IsBusy() && position == _position)) return;
    _position = position;
    HideDirection();
    _directionEffect = Node::Create("directionLane");

    const TileMap& map = *view->world()->tilemap;
    _direction = DirectionalSpawnUtils::ChooseRollDirectionAwayFromClosestMapSide(position, size, map);
    // Leaving here keeps the empty lane node, so IsBusy stays true and the same position is not
    // worked out again.
    if (!canDeployAnywhere && !map.CanDeployAtTilePosition(GetTilePositionForPosition(position), false)) return;
    // Ends only when a step leaves the map, so the direction must not be zero.
    for (; map.DoesPositionExist(GetTilePositionForPosition(position)); position += _direction) AddLaneTile(position);
}

// The arrow is drawn pointing along -x, to the upper left, and mirrored for the other three ways.
void DirectionEditor::AddLaneTile(Vector2 position) {
    Node& tile = _directionEffect->AddChild("AttackPath");
    WorldSprite& arrow =
        TileViewUtils::AddTileSpriteComponents(tile, SpritesLibrary::spritesCollection(), "AttackPath");
    const bool goesRight = _direction.x > 0 || _direction.y > 0;
    const bool goesDown = _direction.x > 0 || _direction.y < 0;
    // Direction (1, 0) mirrors both axes, (0, 1) only x, (0, -1) only y, and (-1, 0) neither.
    arrow.scale = Vector3{goesRight ? -1.0f : 1.0f, goesDown ? -1.0f : 1.0f, 1} * laneTileScale;
    TileViewUtils::FaceToWorldCamera(tile);
    tile.SetLocalPosition({position.x, 0, position.y});
    TileViewUtils::PushAwayFromCamera(tile, laneDistanceBehind);
}

void DirectionEditor::HideDirection() {
    if (const Ref<Node> lane = std::exchange(_directionEffect, nullptr)) lane->Destroy();
}

}  // namespace bramble
