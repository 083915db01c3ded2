/*
 * Runs a conga line of units, along a closed route through the village if there is one. StartConga
 * finds the route, shuffles the units and gives each one that joins a place; Update then tells
 * them how far the line has come until the time runs out. The route goes from the start point
 * through random free tiles at two neighbouring corners and back, built one tile at a time.
 */
#include "village/ambience/CongaManager.h"

#include "behaviours/village/CanvasUnitEntityComponent.h"
#include "foundation/NonBattleRandomGenerator.h"
#include "world/TileMap.h"

#include <cstdlib>
#include <limits>

namespace bramble {
namespace {

constexpr float kSecondsBetweenPauses = 4.0f;
constexpr float kPauseSeconds = 1.2f;
constexpr int kMaxStartIndexWithoutRoute = 200;
constexpr int kCornerSize = 10;
constexpr int kMaxRedraws = 30;
constexpr int kMaxLegLength = 80;
// Distances are whole numbers, so half a step only makes a free tile win over an equally near
// wall; a wall at distance 4 costs 4.5 and still beats a free tile at 6.
constexpr float kWallPenalty = 0.5f;
constexpr TilePosition kNowhere(-100, -100);

int Random(int below) { return NonBattleRandomGenerator::GetInstance().Range(0, below); }

}  // namespace

void CongaManager::StartConga(std::vector<CanvasUnitEntityComponent*> unitsToConga, float time, TileEntity* startPoint,
                              bool fallbackToOutside) {
    if (IsActive()) EndActiveConga();
    route = startPoint ? CalculateRoute(*startPoint) : Route();
    if (startPoint && route.empty() && !fallbackToOutside) return;

    congaPause = 0.0f;
    timeSincePause = 0.0f;
    congaStartTime = congaTime = time;

    units.clear();
    while (!unitsToConga.empty()) {
        const auto picked = unitsToConga.begin() + Random(static_cast<int>(unitsToConga.size()));
        units.emplace_back(*picked);
        unitsToConga.erase(picked);
    }

    // On a route the line starts behind its first tile and files out of the building.
    int index = route.empty() ? Random(kMaxStartIndexWithoutRoute) : -static_cast<int>(units.size());
    // Five units on a route get places -5 to -1. One that does not join takes no place, so the
    // line has no gap.
    for (const auto& unit : units) {
        if (unit->JoinConga(index)) ++index;
    }
}

void CongaManager::Update(float timeDelta) {
    const bool pausing = KeepRhythm(timeDelta);
    if (congaTime <= 0.0f) {
        if (!units.empty()) EndActiveConga();
        return;
    }
    // Only walking time counts: with 30 seconds at the start and 20 left, the line has come 10
    // times congaSpeed.
    const float progress = (congaStartTime - congaTime) * CanvasUnitEntityComponent::congaSpeed;
    for (const auto& unit : units) {
        if (unit) unit->UpdateConga(progress, pausing, route);
    }
}

bool CongaManager::KeepRhythm(float timeDelta) {
    if (congaPause > 0.0f) {
        // The dance time stands still during a pause, so a conga of 10 seconds, with pauses after
        // about 4 and 8, lasts about 12.4.
        congaPause -= timeDelta;
        return true;
    }
    congaTime -= timeDelta;
    timeSincePause += timeDelta;
    if (timeSincePause > kSecondsBetweenPauses) {
        congaPause = kPauseSeconds;
        timeSincePause = 0.0f;
    }
    return false;
}

void CongaManager::EndActiveConga() {
    congaTime = 0.0f;
    // Emptying the list first means that the conga already counts as over while the units leave.
    for (const auto& unit : std::exchange(units, {})) {
        if (unit) unit->LeaveConga();
    }
}

CongaManager::Route CongaManager::CalculateRoute(TileEntity& startPoint) {
    if (!startPoint.parentTileMap) return {};
    TileMap& map = *startPoint.parentTileMap;
    const TilePosition start = startPoint.GetTilePos();

    Route tour{start};
    const int firstCorner = Random(4);
    // Consecutive numbers are neighbouring corners, and 3 is followed by 0.
    for (const int corner : {firstCorner, (firstCorner + 1) % 4}) {
        const auto wayPoint = FindEmptySquare(map, corner);
        if (!wayPoint || !RouteToWayPoint(tour, *wayPoint, map)) return {};
    }
    return RouteToWayPoint(tour, start, map) ? tour : Route();
}

std::optional<TilePosition> CongaManager::FindEmptySquare(TileMap& map, int corner) {
    // On a map 42 wide, the far side covers 32 to 41. The width serves both axes, so the map has
    // to be square.
    const int farSide = map.size.x - kCornerSize;
    const int left = corner == 1 || corner == 2 ? farSide : 0;
    const int top = corner >= 2 ? farSide : 0;
    for (int draw = 0; draw <= kMaxRedraws; ++draw) {
        const int x = left + Random(kCornerSize);
        const int y = top + Random(kCornerSize);
        if (!map.IsPositionBlocked({x, y})) return TilePosition(x, y);
    }
    return std::nullopt;
}

bool CongaManager::RouteToWayPoint(Route& route, TilePosition wayPoint, TileMap& map) {
    // The cap ends a leg that never arrives. The route must already hold a tile, and on failure it
    // keeps the steps taken, so the caller has to discard it.
    for (int steps = 0; steps < kMaxLegLength && route.back() != wayPoint; ++steps) {
        const TilePosition previous = route.size() > 1 ? route[route.size() - 2] : kNowhere;
        route.push_back(GetNext(previous, route.back(), wayPoint, map));
    }
    return route.back() == wayPoint;
}

// Starting each scan at random makes the line wind instead of walking one axis and then the other.
TilePosition CongaManager::GetNext(TilePosition previous, TilePosition current, TilePosition target, TileMap& map) {
    TilePosition best = current;
    float bestCost = std::numeric_limits<float>::max();
    for (const bool walls : {false, true}) {
        std::vector<TilePosition> candidates = FindValidPositions(current, map, walls);
        // Keeps the line from turning straight back. In a dead end no candidate is left and the
        // current tile is repeated; on the next step that tile is also the previous one, so the
        // way back is open again.
        std::erase(candidates, previous);
        const int count = static_cast<int>(candidates.size());
        const int first = Random(count);
        for (int i = 0; i < count; ++i) {
            const TilePosition tile = candidates[static_cast<std::size_t>((first + i) % count)];
            const int distance = std::abs(tile.x - target.x) + std::abs(tile.y - target.y);
            const float cost = static_cast<float>(distance) + (walls ? kWallPenalty : 0.0f);
            if (cost < bestCost) {
                bestCost = cost;
                best = tile;
            }
        }
    }
    return best;
}

std::vector<TilePosition> CongaManager::FindValidPositions(TilePosition tile, TileMap& map, bool walls) {
    std::vector<TilePosition> found;
    // No diagonals, which matches the way GetNext measures distance.
    for (const TilePosition step : {TilePosition(-1, 0), {0, -1}, {0, 1}, {1, 0}}) {
        const TilePosition next = tile + step;
        const bool wanted =
            walls ? map.IsDefensiveEntityOfTypeAtPosition(EntityType_Wall, next) : !map.IsPositionBlocked(next);
        if (wanted) found.push_back(next);
    }
    return found;
}

}  // namespace bramble
