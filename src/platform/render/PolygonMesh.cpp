/*
 * Fills an outline by cutting off one ear after another. SetPoints triangulates once and keeps
 * indices into the points, while Draw builds the vertices anew each time, so a colour change needs
 * no new triangulation.
 */
#include "platform/render/PolygonMesh.h"

#include <algorithm>
#include <numeric>

#include "platform/scene/ComponentType.h"

namespace bramble {
namespace {

/// Positive when a, b, c turn counter-clockwise.
float Turn(Vector2 a, Vector2 b, Vector2 c) { return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x); }

// Sums a fan of signed triangles from the first point; parts outside a hollow outline cancel out.
// A unit square gives 2, or -2 when it runs clockwise.
float DoubleArea(const std::vector<Vector2>& outline) {
    float area = 0;
    for (std::size_t i = 2; i < outline.size(); ++i) area += Turn(outline[0], outline[i - 1], outline[i]);
    return area;
}

/// A corner that can be cut off: it is convex, and no other corner lies in its triangle.
bool IsEar(const std::vector<Vector2>& outline, const std::vector<int>& ring, std::size_t corner) {
    // Wraps round, so a triangle may span the end of the ring. The tip that would be cut off is b,
    // at `corner + 1`.
    const auto at = [&](std::size_t i) { return outline[static_cast<std::size_t>(ring[i % ring.size()])]; };
    const Vector2 a = at(corner), b = at(corner + 1), c = at(corner + 2);
    // Zero passes, so a point on a straight edge can be cut off too.
    if (Turn(a, b, c) < 0) return false;
    for (std::size_t i = corner + 3; i < corner + ring.size(); ++i) {
        const Vector2 p = at(i);
        // Points that share a place with a triangle corner do not block it, but others on its edge
        // do.
        if (p != a && p != b && p != c && Turn(a, b, p) >= 0 && Turn(b, c, p) >= 0 && Turn(c, a, p) >= 0) return false;
    }
    return true;
}

}  // namespace

BRAMBLE_COMPONENT(PolygonMesh);

void PolygonMesh::Describe(ComponentType<PolygonMesh>& type) {
    type.Tag("Mesh");
    type.Property("points", &PolygonMesh::Points, &PolygonMesh::SetPoints);
    type.Field("color", &PolygonMesh::color);
    type.Attribute<float>("alpha", [](PolygonMesh& self, float alpha) { self.color.a = alpha; });
}

std::vector<int> PolygonMesh::Triangulate(const std::vector<Vector2>& outline) {
    std::vector<int> ring(outline.size());
    std::iota(ring.begin(), ring.end(), 0);
    // Only the ring is reversed: the indices still fit the outline, and the triangles come out
    // counter-clockwise.
    if (DoubleArea(outline) < 0) std::reverse(ring.begin(), ring.end());

    std::vector<int> result;
    // Each pass removes one corner. A square gives 0, 1, 2, then loses 1 and gives 0, 2, 3.
    while (ring.size() >= 3) {
        std::size_t corner = 0;
        while (corner < ring.size() && !IsEar(outline, ring, corner)) ++corner;
        // With no ear left the loop could not shrink the ring, so it ends with the triangles found
        // so far.
        if (corner == ring.size()) break;
        for (std::size_t i = corner; i < corner + 3; ++i) result.push_back(ring[i % ring.size()]);
        ring.erase(ring.begin() + static_cast<std::ptrdiff_t>((corner + 1) % ring.size()));
    }
    return result;
}

void PolygonMesh::SetPoints(std::vector<Vector2> outline) {
    points = std::move(outline);
    triangles = Triangulate(points);
}

void PolygonMesh::Draw(DrawList& list) {
    std::vector<Vertex> vertices;
    for (const Vector2 point : points) vertices.push_back({point, {}, color});
    list.AddTriangles(node().ToWorld(), vertices, triangles, {nullptr, material.get()});
}

}  // namespace bramble
