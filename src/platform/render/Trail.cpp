/*
 * Records where the node has lately been and draws that path as a ribbon. LateStep puts a timed
 * point at the front of the deque when the node has moved and drops faded ones from the back. Draw
 * walks the same deque from head to tail.
 */
#include "platform/render/Trail.h"

#include <cmath>

#include "foundation/Time.h"
#include "platform/scene/ComponentType.h"

namespace bramble {

BRAMBLE_COMPONENT(Trail);

void Trail::Describe(ComponentType<Trail>& type) {
    type.Field("time", &Trail::time);
    type.Field("width", &Trail::width);
    type.Field("color", &Trail::color);
    type.Field("tailColor", &Trail::tailColor);
    type.Field("destroyWhenFaded", &Trail::destroyWhenFaded);
}

void Trail::LateStep() {
    const Vector3 position = node().Position();
    // A node at rest adds no point, so the age of the front point is how long it has stood still,
    // which the destroy test below measures.
    if (points.empty() || points.front().position != position) points.push_front({position, Time::Now()});
    const auto hasFaded = [this](const Point& point) { return Time::Now() - point.passedAt > time; };
    // One faded point stays, as the end of the tail.
    while (points.size() > 1 && hasFaded(points[points.size() - 2])) points.pop_back();
    if (destroyWhenFaded && hasFaded(points.front())) node().Destroy();
}

void Trail::Draw(DrawList& list) {
    const auto pixelOf = [&](std::size_t i) { return list.WorldToPixels().MapPoint(points[i].position).XY(); };
    const float pixelsInUnit =
        list.WorldToPixels().MapVector(list.Billboard({}, node().WorldScale().y).yAxis).Magnitude();
    std::vector<Vertex> edges;
    std::vector<int> triangles;
    for (std::size_t i = 0; i < points.size(); ++i) {
        // With time 0.3, a point passed 0.15 seconds ago has age 0.5, so the default width of 0.2
        // to 0 gives 0.1 units there, half on each side.
        const float age = Clamp01(static_cast<float>(Time::Now() - points[i].passedAt) / time);
        // At either end the point itself stands in for its missing neighbour.
        const Vector2 along = (pixelOf(i == 0 ? 0 : i - 1) - pixelOf(std::min(i + 1, points.size() - 1))).Normalized();
        const Vector2 side = Vector2{-along.y, along.x} * (std::lerp(width.x, width.y, age) * pixelsInUnit / 2);
        const Color shade = Color::Lerp(color, tailColor, age);
        edges.push_back({pixelOf(i) + side, {}, shade});
        edges.push_back({pixelOf(i) - side, {}, shade});
        const auto last = static_cast<int>(edges.size()) - 1;
        // The second point has last = 3 and gives triangles 0, 1, 2 and 1, 3, 2; a lone point
        // gives none.
        if (i > 0) triangles.insert(triangles.end(), {last - 3, last - 2, last - 1, last - 2, last, last - 1});
    }
    if (!triangles.empty()) list.AddTriangles(list.PixelsToWorld(), edges, triangles, {nullptr, material.get()});
}

}  // namespace bramble
