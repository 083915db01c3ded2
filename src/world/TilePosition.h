#pragma once

#include <cstdint>
#include <string>

#include "foundation/Vector.h"

namespace bramble {

/// A tile of the grid; also a footprint size, or a step from one tile to another. "Up" is decreasing y.
struct TilePosition {
    int x = 0;
    int y = 0;

    constexpr TilePosition() = default;
    constexpr TilePosition(int x, int y) : x(x), y(y) {}

    friend constexpr bool operator==(TilePosition, TilePosition) = default;
    friend constexpr TilePosition operator+(TilePosition a, TilePosition b) {
        return {Signed(Bits(a.x) + Bits(b.x)), Signed(Bits(a.y) + Bits(b.y))};
    }
    friend constexpr TilePosition operator-(TilePosition a, TilePosition b) {
        return {Signed(Bits(a.x) - Bits(b.x)), Signed(Bits(a.y) - Bits(b.y))};
    }

    constexpr int GetHashCode() const { return Signed((Bits(x) * 397u) ^ Bits(y)); }
    constexpr float GetSqrMagnitude() const {
        return static_cast<float>(Signed(Bits(x) * Bits(x) + Bits(y) * Bits(y)));
    }
    Vector2 ToVector2() const { return {static_cast<float>(x), static_cast<float>(y)}; }
    std::string ToString() const { return "[" + std::to_string(x) + ", " + std::to_string(y) + "]"; }

private:
    // Positions come from records and replays, so their arithmetic wraps instead of overflowing.
    static constexpr std::uint32_t Bits(int value) { return static_cast<std::uint32_t>(value); }
    static constexpr int Signed(std::uint32_t bits) { return static_cast<int>(bits); }
};

enum class TileDirection { Up, Right, Down, Left, NotDefined };

/// The unit step of a direction; (0, 0) when it is not defined.
constexpr TilePosition StepOf(TileDirection direction) {
    switch (direction) {
        case TileDirection::Up: return {0, -1};
        case TileDirection::Right: return {1, 0};
        case TileDirection::Down: return {0, 1};
        case TileDirection::Left: return {-1, 0};
        default: return {0, 0};
    }
}

/// What came of an entity's attempt to step onto a neighbouring tile.
struct TileEntityMoveResult {
    bool success = false;
    bool stuck = false;  ///< Refused while pressed diagonally against a blocked tile.
    TilePosition newTile;

    std::string ToString() const {
        return std::string("Move Result: ") + (success ? "True" : "False") + " @ " + newTile.ToString();
    }
};

}  // namespace bramble

template <>
struct std::hash<bramble::TilePosition> {
    std::size_t operator()(bramble::TilePosition tile) const { return static_cast<std::size_t>(tile.GetHashCode()); }
};
