/*
 * Rebuilds a set of line sprites each time the tile map announces a new deployability map. PieceAt
 * picks the sprite and rotation for a closed tile from its open neighbours, and
 * HandleDeployMapGenerated turns those picks into child nodes. The subscription is made on
 * creation, so the world view and its world must exist by then.
 */
#include "battle_ui/deploy/WorldNoDeployGrid.h"

#include "platform/render/WorldSprite.h"
#include "platform/scene/ComponentType.h"
#include "services/screens/SpritesLibrary.h"
#include "views/world/TileViewUtils.h"
#include "views/world/WorldView.h"
#include "world/GameWorld.h"

namespace bramble {
namespace {

constexpr float pieceScale = 0.54f;
constexpr Color outlineColor{1, 0.2f, 0.2f, 0.8f};

}  // namespace

BRAMBLE_COMPONENT(WorldNoDeployGrid);

void WorldNoDeployGrid::WhenCreated() {
    const WorldView* view = WorldView::current();
    if (!view || !view->world()) return;
    view->world()->tilemap->onDeployMapGenerated.Add(
        this, [this](TileMap* tilemap, const DeployabilityMap& map) { HandleDeployMapGenerated(*tilemap, map); });
}

std::optional<WorldNoDeployGrid::Piece> WorldNoDeployGrid::PieceAt(const DeployabilityMap& map, int x, int y) {
    const auto open = [&](int dx, int dy) { return map.CanDeployAtPoint(x + dx, y + dy); };
    if (open(0, 0)) return std::nullopt;
    const bool left = open(-1, 0), up = open(0, 1), down = open(0, -1), right = open(1, 0);

    // Corners must be tested before single sides: down with right gives SpriteSideOpen at 90, down
    // alone SpriteSide at 90.
    if (down && left) return Piece{SpriteSideOpen, 180};
    if (down) return Piece{right ? SpriteSideOpen : SpriteSide, 90};
    if (left) return up ? Piece{SpriteSideOpen, -90} : Piece{SpriteSide, 180};
    if (up) return right ? Piece{SpriteSideOpen, 0} : Piece{SpriteSide, -90};
    if (right) return Piece{SpriteSide, 0};
    // Reached only when all four sides are closed, so a diagonal matters just at an inner corner.
    // The first open one wins.
    if (open(1, 1)) return Piece{SpriteSideClosed, 0};
    if (open(1, -1)) return Piece{SpriteSideClosed, 90};
    if (open(-1, 1)) return Piece{SpriteSideClosed, -90};
    if (open(-1, -1)) return Piece{SpriteSideClosed, 180};
    return std::nullopt;
}

void WorldNoDeployGrid::HandleDeployMapGenerated(const TileMap& tilemap, const DeployabilityMap& map) {
    node().DestroyChildren();
    // Starting at 1 keeps the lookups at x - 1 and y - 1 from going below 0.
    for (int x = 1; x < tilemap.size.x; ++x) {
        for (int y = 1; y < tilemap.size.y; ++y) {
            const std::optional<Piece> piece = PieceAt(map, x, y);
            if (!piece) continue;
            Node& tile = node().AddChild(std::string(piece->sprite));
            tile.SetLocalPosition({static_cast<float>(x), 0, static_cast<float>(y)});
            // The 90 about x lays the sprite flat, as tile y runs along world z.
            tile.SetLocalEuler({90, piece->rotation, 0});
            WorldSprite& line =
                TileViewUtils::AddTileSpriteComponents(tile, SpritesLibrary::spritesCollection(), piece->sprite);
            line.scale = {pieceScale, pieceScale, pieceScale};
            line.color = outlineColor;
        }
    }
}

}  // namespace bramble
