#pragma once

#include <optional>
#include <span>
#include <vector>

#include "platform/scene/Component.h"

namespace bramble {

class Camera;

/// Something that the pointer can hit while it is enabled on an active node, visible or not.
class HitArea : public Component {
public:
    static void Describe(ComponentType<HitArea>& type);

    using Filter = bool (*)(const HitArea&, const Camera&, Vector2 screenPoint);
    /// The nearest area under a screen point, of those that the camera sees and `accepts` lets through.
    /// At one distance the greater depth wins, and then the later in the tree.
    static HitArea* Pick(const Camera& camera, Vector2 screenPoint, Filter accepts);

    int depth = 0;

protected:
    /// How far from the camera the area is hit, if it is. `toPixels` leads from the node's space to the screen.
    virtual std::optional<float> DistanceAt(const Affine& toPixels, Vector2 screenPoint) const = 0;

    static std::optional<float> DistanceToTriangles(const Affine& toPixels, Vector2 screenPoint,
                                                    std::span<const Vector3> points, std::span<const int> triangles);
    static std::optional<float> DistanceToBox(const Affine& toPixels, Vector2 screenPoint, Vector3 center,
                                              Vector3 size);

    void WhenEnabled() override;
    void WhenDisabled() override;
};

/// Triangles in the node's space: a building's footprint, a region of a map.
class HitShape : public HitArea {
public:
    static void Describe(ComponentType<HitShape>& type);

    std::vector<Vector3> points;
    /// Three indexes into `points` for each. With none, the points are the corners of a convex polygon.
    std::vector<int> triangles;

protected:
    std::optional<float> DistanceAt(const Affine& toPixels, Vector2 screenPoint) const override;
};

}  // namespace bramble
