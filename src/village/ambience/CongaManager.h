#pragma once

#include "foundation/Ref.h"
#include "world/TilePosition.h"

#include <optional>
#include <vector>

namespace bramble {

class CanvasUnitEntityComponent;
class TileEntity;
class TileMap;

// Lines the village's units up and dances them round two corners of the village, walking and pausing in rhythm.
class CongaManager {
public:
    using Route = std::vector<TilePosition>;

    // Without a start point, or without a way round and with fallbackToOutside, the line has no route.
    void StartConga(std::vector<CanvasUnitEntityComponent*> unitsToConga, float time, TileEntity* startPoint,
                    bool fallbackToOutside);
    void Update(float timeDelta);
    void EndActiveConga();
    bool IsActive() const { return congaTime > 0.0f && !units.empty(); }

    // Empty when there is no way round.
    static Route CalculateRoute(TileEntity& startPoint);
    static std::optional<TilePosition> FindEmptySquare(TileMap& map, int corner);
    static bool RouteToWayPoint(Route& route, TilePosition wayPoint, TileMap& map);
    static TilePosition GetNext(TilePosition previous, TilePosition current, TilePosition target, TileMap& map);
    // The free neighbours of a tile, or those that hold a wall.
    static std::vector<TilePosition> FindValidPositions(TilePosition tile, TileMap& map, bool walls);

private:
    // True while the line stands still.
    bool KeepRhythm(float timeDelta);

    float congaTime = 0.0f;
    float congaPause = 0.0f;
    float timeSincePause = 0.0f;
    float congaStartTime = 0.0f;
    std::vector<Ref<CanvasUnitEntityComponent>> units;
    Route route;
};

}  // namespace bramble
