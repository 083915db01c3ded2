#pragma once

#include <deque>

#include "platform/render/Drawable.h"

namespace bramble {

/// A ribbon, facing the screen, along the path that its node has lately taken.
class Trail : public Drawable {
public:
    static void Describe(ComponentType<Trail>& type);

    void Clear() { points.clear(); }
    void Draw(DrawList& list) override;

    /// Seconds for which a point of the path shows.
    float time = 0.3f;
    /// At the head and at the tail, in the node's units.
    Vector2 width{0.2f, 0};
    Color color = Color::White();
    Color tailColor = Color::White().WithAlpha(0);
    /// Destroys the node once it has stood still for `time`.
    bool destroyWhenFaded = false;

protected:
    void WhenDisabled() override { Clear(); }
    void LateStep() override;

private:
    struct Point {
        Vector3 position;
        double passedAt = 0;
    };

    /// The newest first.
    std::deque<Point> points;
};

}  // namespace bramble
