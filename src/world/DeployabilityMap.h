#pragma once

#include <vector>

#include "world/TilePosition.h"

namespace bramble {

class WalkCostMap;

/// A rectangle in tile units. It holds the points on its low edges, but not those on its high ones.
struct TileArea {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
};

/// Where an attacker may drop troops: far enough from walls and buildings, and inside the tutorial's zones.
class DeployabilityMap {
public:
    DeployabilityMap() = default;
    DeployabilityMap(int sizeX, int sizeY) { Resize(sizeX, sizeY); }

    void Resize(int newSizeX, int newSizeY);
    /// Draws from the battle generator, and forgets any zones.
    void GenerateDeployabilityMap(WalkCostMap& walkmap, int wallBoundary, int buildingBoundary);
    /// Also closes the band outside the grid.
    void SetDeployableAreas(const std::vector<TileArea>& areas);

    bool CanDeployAtPoint(int x, int y) const;
    bool CanDeployAtPoint(TilePosition tile) const { return CanDeployAtPoint(tile.x, tile.y); }
    /// 0 on an occupied tile, -1 where it could not be measured.
    int DistanceFromBuildingAtPoint(TilePosition tile) const;
    /// Without the zones; tile (x, y) is at x * sizeY + y.
    const std::vector<bool>& GetFullMap() const { return map; }

    int sizeX = 0;
    int sizeY = 0;
    bool canDeployInOuterArea = true;

private:
    bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < sizeX && y < sizeY; }
    std::size_t IndexOf(int x, int y) const {
        return static_cast<std::size_t>(x) * static_cast<std::size_t>(sizeY) + static_cast<std::size_t>(y);
    }

    std::vector<bool> map;
    std::vector<bool> triggerMap;
    std::vector<int> buildingDistanceMap;
};

}  // namespace bramble
