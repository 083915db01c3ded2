#pragma once

#include <optional>
#include <vector>

#include "foundation/Color.h"
#include "platform/scene/Component.h"
#include "world/TilePosition.h"

namespace bramble {

class WorldSprite;

/// One tile of the box selection's layer.
class MultiselectGridSprite {
public:
    static constexpr Color baseColor{0.3f, 0.3f, 0.5f, 1};
    static constexpr Color selectColor{0.8f, 1, 0.6f, 1};

    MultiselectGridSprite(WorldSprite& sprite, bool selected);
    void SetData(int x, int y, bool select, bool showBaseGrid);

private:
    void SetPush(int push, int x, int y);

    Ref<WorldSprite> sprite;
    bool selected;
    int prevPush = -1;
};

/// Draws the box that the player drags in edit mode, and the bare grid. A cell is made when it first shows.
class MultiselectGrid : public Component {
public:
    static constexpr char SpriteName[] = "Grid_green_edge";

    void Create();
    /// Both corners are inside the box.
    void SetPositions(TilePosition corner1, TilePosition corner2);
    void ClearSelection();
    void SetSpritePos(int x, int y, bool selected);

    /// Takes effect with the next change of the box.
    bool ShowBaseGrid = false;

private:
    TilePosition size;
    /// Column by column.
    std::vector<std::optional<MultiselectGridSprite>> squares;
};

}  // namespace bramble
