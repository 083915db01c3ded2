/*
 * Evaluates quadratic curves and finds their control points.
 */
#include "behaviours/attack/Bezier.h"

namespace bramble {

namespace Bezier {

float Curve(float from, float control, float to, float t) {
    const float rest = 1 - t;
    return rest * rest * from + 2 * rest * t * control + t * t * to;
}

Vector3 Curve(Vector3 from, Vector3 control, Vector3 to, float t) {
    return {Curve(from.x, control.x, to.x, t), Curve(from.y, control.y, to.y, t), Curve(from.z, control.z, to.z, t)};
}

// The middle of a curve gets only half of the control point's height, hence the doubling: a point
// 3 above the line gives a control point 6 above it.
Vector3 Control(Vector3 from, Vector3 to, Vector3 point) {
    const Vector3 along = (to - from).Normalized();
    const Vector3 foot = from + along * Vector3::Dot(along, point - from);
    return foot + (point - foot) * 2;
}

}  // namespace Bezier

}  // namespace bramble
