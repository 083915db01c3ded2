/*
 * Box arithmetic on opposite corners: a box is made from a centre and size, tested in x and y, and
 * grown point by point.
 */
#pragma once

#include <algorithm>

#include "foundation/Vector.h"

namespace bramble {

/// A box along the axes.
struct Bounds {
    Vector3 min;
    Vector3 max;

    static constexpr Bounds Around(Vector3 center, Vector3 size) { return {center - size / 2, center + size / 2}; }

    constexpr Vector3 Center() const { return (min + max) / 2; }
    constexpr Vector3 Size() const { return max - min; }
    /// In x and y.
    constexpr bool Contains(Vector2 point) const {
        // Points on the edge count as inside.
        return point.x >= min.x && point.x <= max.x && point.y >= min.y && point.y <= max.y;
    }
    constexpr void Include(Vector3 point) {
        // This only grows the box, so begin with one that sits on the first point.
        min = {std::min(min.x, point.x), std::min(min.y, point.y), std::min(min.z, point.z)};
        max = {std::max(max.x, point.x), std::max(max.y, point.y), std::max(max.z, point.z)};
    }
    friend constexpr bool operator==(const Bounds&, const Bounds&) = default;
};

}  // namespace bramble
