#pragma once

#include "foundation/EnumNames.h"
#include "foundation/Vector.h"

namespace bramble {

/// One of the nine points of a rectangle.
BRAMBLE_NAMED_ENUM(Pivot, TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight);

/// The point as fractions of the rectangle from its bottom left corner.
constexpr Vector2 FractionOf(Pivot pivot) {
    const int column = static_cast<int>(pivot) % 3;
    const int row = static_cast<int>(pivot) / 3;
    return {static_cast<float>(column) / 2, 1 - static_cast<float>(row) / 2};
}

}  // namespace bramble
