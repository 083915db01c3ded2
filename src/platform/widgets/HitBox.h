#pragma once

#include "platform/input/HitArea.h"
#include "platform/widgets/Bounds.h"

namespace bramble {

/// A box in its node's space that the pointer can hit, in the UI or in the world.
class HitBox : public HitArea {
public:
    static void Describe(ComponentType<HitBox>& type);

    /// Gives the node a box that fits its widgets, unless it can be hit already.
    static void EnsureOn(Node& node);

    Vector3 center;
    /// While this is zero the box follows the widgets on and below the node; with none it is a unit square.
    Vector3 size;

    Bounds Box() const;

protected:
    std::optional<float> DistanceAt(const Affine& toPixels, Vector2 screenPoint) const override;
};

}  // namespace bramble
