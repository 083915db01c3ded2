#pragma once

#include "foundation/Vector.h"

namespace bramble {

/// Quadratic curves.
namespace Bezier {

float Curve(float from, float control, float to, float t);
Vector3 Curve(Vector3 from, Vector3 control, Vector3 to, float t);
/// The control point that lifts the middle of the curve as far from the line as `point` is.
Vector3 Control(Vector3 from, Vector3 to, Vector3 point);

}  // namespace Bezier

}  // namespace bramble
