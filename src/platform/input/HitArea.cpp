/*
 * Finds what lies under the pointer. Enabled areas keep themselves in one shared list, and Pick
 * goes through it, asking each area that the camera sees for its distance at the screen point.
 * Areas answer by projecting triangles to the screen, where x and y are tested against the point
 * and z is the distance. The nearest hit wins, and near-equal distances are settled by depth and
 * then by place in the tree.
 */
#include "platform/input/HitArea.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "foundation/AppWide.h"
#include "platform/render/Camera.h"
#include "platform/scene/ComponentType.h"
#include "platform/scene/Stage.h"

namespace bramble {
namespace {

// Well below one UI unit, and well above the rounding of a projection.
constexpr float sameDistance = 1e-4f;

struct RunningHitAreas {
    std::vector<HitArea*> all;
};

/// The place among its siblings of each ancestor, from the top down.
std::vector<std::ptrdiff_t> PathOf(const Node& node) {
    std::vector<std::ptrdiff_t> path;
    for (const Node* step = &node; step; step = step->Parent()) {
        const auto& siblings = step->Parent() ? step->Parent()->Children() : Stage::Get().TopLevelNodes();
        path.insert(path.begin(), std::find(siblings.begin(), siblings.end(), step) - siblings.begin());
    }
    return path;
}

bool WinsTie(const HitArea& area, const HitArea& rival) {
    return area.depth != rival.depth ? area.depth > rival.depth : PathOf(area.node()) > PathOf(rival.node());
}

float Cross(Vector2 a, Vector2 b) { return a.x * b.y - a.y * b.x; }

// Writes the point as a + alongB * toB + alongC * toC, and mixes the corners' z in the same
// shares. For a (0,0,10), b (4,0,10), c (0,4,14) and the point (1,1), area is 16, both shares are
// 0.25 and the distance is 11.
std::optional<float> DistanceToTriangle(Vector3 a, Vector3 b, Vector3 c, Vector2 point) {
    const Vector2 toB = (b - a).XY();
    const Vector2 toC = (c - a).XY();
    const float area = Cross(toB, toC);
    // A triangle seen edge-on covers nothing, and dividing by its area would fail. Otherwise the
    // sign cancels in the division, so corners may run either way round.
    if (std::abs(area) < 1e-6f) return std::nullopt;
    const float alongB = Cross(point - a.XY(), toC) / area;
    const float alongC = Cross(toB, point - a.XY()) / area;
    // The slack closes the seam between two triangles.
    constexpr float slack = 1e-5f;
    if (alongB >= -slack && alongC >= -slack && alongB + alongC <= 1 + slack) {
        return a.z + (b.z - a.z) * alongB + (c.z - a.z) * alongC;
    }
    return std::nullopt;
}

}  // namespace

BRAMBLE_COMPONENT(HitArea);
BRAMBLE_COMPONENT(HitShape);

void HitArea::Describe(ComponentType<HitArea>& type) { type.Field("depth", &HitArea::depth); }

// The list holds plain pointers, so an area must be taken off it through WhenDisabled before it is
// destroyed.
void HitArea::WhenEnabled() { AppWide<RunningHitAreas>::Get().all.push_back(this); }

void HitArea::WhenDisabled() {
    if (auto* areas = AppWide<RunningHitAreas>::Find()) std::erase(areas->all, this);
}

HitArea* HitArea::Pick(const Camera& camera, Vector2 screenPoint, Filter accepts) {
    const Affine worldToPixels = camera.WorldToPixels();
    HitArea* best = nullptr;
    float nearest = 0;
    for (HitArea* area : AppWide<RunningHitAreas>::Get().all) {
        if (!camera.Sees(area->node().layer)) continue;
        // The node's transform applies first and the camera's after it, which takes points from
        // the node's space straight to pixels.
        const auto distance = area->DistanceAt(worldToPixels * area->node().ToWorld(), screenPoint);
        if (!distance || *distance < camera.nearPlane || *distance > camera.farPlane) continue;
        // The filter comes after the distance tests, so it is asked only about areas that are
        // really hit.
        if (!accepts(*area, camera, screenPoint)) continue;
        // With 5 as the nearest so far, 5.00005 is a tie, 5.1 is passed over and 4.9 takes its
        // place.
        if (best && (std::abs(*distance - nearest) < sameDistance ? !WinsTie(*area, *best) : *distance > nearest))
            continue;
        best = area;
        nearest = *distance;
    }
    return best;
}

std::optional<float> HitArea::DistanceToTriangles(const Affine& toPixels, Vector2 screenPoint,
                                                  std::span<const Vector3> points, std::span<const int> triangles) {
    std::optional<float> nearest;
    const auto isPoint = [&](int index) { return index >= 0 && static_cast<std::size_t>(index) < points.size(); };
    const auto corner = [&](int index) { return toPixels.MapPoint(points[static_cast<std::size_t>(index)]); };
    for (; triangles.size() >= 3; triangles = triangles.subspan(3)) {
        // A triangle with an index outside the points is skipped, and the others still count. One
        // or two indexes left over at the end are ignored.
        if (!std::all_of(triangles.begin(), triangles.begin() + 3, isPoint)) continue;
        const auto hit =
            DistanceToTriangle(corner(triangles[0]), corner(triangles[1]), corner(triangles[2]), screenPoint);
        if (hit && (!nearest || *hit < *nearest)) nearest = hit;
    }
    return nearest;
}

std::optional<float> HitArea::DistanceToBox(const Affine& toPixels, Vector2 screenPoint, Vector3 center, Vector3 size) {
    // A corner's three bits say on which side it lies along x, y and z.
    static constexpr int faces[] = {0, 1, 3, 0, 3, 2, 4, 5, 7, 4, 7, 6, 0, 1, 5, 0, 5, 4,
                                    2, 3, 7, 2, 7, 6, 0, 2, 6, 0, 6, 4, 1, 3, 7, 1, 7, 5};
    std::array<Vector3, 8> corners;
    for (std::size_t i = 0; i < corners.size(); ++i) {
        // Corner 5 has bits 1 and 4, so it lies at +x, -y, +z.
        corners[i] = center + Vector3::Scale(size, {i & 1 ? 0.5f : -0.5f, i & 2 ? 0.5f : -0.5f, i & 4 ? 0.5f : -0.5f});
    }
    const std::span<const int> all(faces);
    // The first six indexes are the two triangles of the low z side. In a box with no thickness
    // the high side coincides with it, so that one is enough.
    return DistanceToTriangles(toPixels, screenPoint, corners, size.z == 0 ? all.first(6) : all);
}

void HitShape::Describe(ComponentType<HitShape>& type) {
    type.Field("points", &HitShape::points);
    type.Field("triangles", &HitShape::triangles);
}

std::optional<float> HitShape::DistanceAt(const Affine& toPixels, Vector2 screenPoint) const {
    if (!triangles.empty()) return DistanceToTriangles(toPixels, screenPoint, points, triangles);
    std::vector<int> fan;
    // Five points give the triangles 0 1 2, 0 2 3 and 0 3 4, which fill the polygon only if it is
    // convex. Fewer than three points give none, and so no hit.
    for (int i = 2; i < static_cast<int>(points.size()); ++i) fan.insert(fan.end(), {0, i - 1, i});
    return DistanceToTriangles(toPixels, screenPoint, points, fan);
}

}  // namespace bramble
