#pragma once

#include "foundation/Vector.h"

namespace bramble {

class Node;

/// Tells the hit areas of the world and the maps what the primary pointer does. The UI does not block this:
/// a receiver that minds asks for itself.
class WorldPicking {
public:
    /// The messages, none with an argument. All go to the node on which the pointer went down.
    static constexpr const char* Down = "OnPointerDown";
    /// Every later frame while it is held.
    static constexpr const char* Drag = "OnPointerDrag";
    /// When it is released over the same node; comes before `Up`.
    static constexpr const char* Tap = "OnPointerTap";
    /// Wherever it is released.
    static constexpr const char* Up = "OnPointerUp";

    static Node* NodeAt(Vector2 screenPoint);
    static void Step();
};

}  // namespace bramble
