#pragma once

#include <vector>

#include "platform/render/Drawable.h"

namespace bramble {

/// A flat polygon in one colour, convex or not, in the x-y plane of its node. <Mesh> in view assets.
class PolygonMesh : public Drawable {
public:
    static void Describe(ComponentType<PolygonMesh>& type);

    /// Three indices for each triangle. The outline may run either way round but must not cross itself.
    static std::vector<int> Triangulate(const std::vector<Vector2>& outline);

    const std::vector<Vector2>& Points() const { return points; }
    void SetPoints(std::vector<Vector2> outline);
    const std::vector<int>& Triangles() const { return triangles; }

    void Draw(DrawList& list) override;

    Color color = Color::White();

private:
    std::vector<Vector2> points;
    std::vector<int> triangles;
};

}  // namespace bramble
