/*
 * Does the rotation, transform and plane arithmetic for scene nodes. Rotations are built as
 * quaternions from angles, an axis or a direction, and Affine::Compose combines them with scale
 * and position into the images of the three axes. ToEuler goes the other way by composing such a
 * transform and reading the angles off its axes. Angles are degrees at the interface and radians
 * inside. Degenerate input, such as zero lengths, flattened axes or parallel rays, has a defined
 * result in place of a division by zero.
 */
#include "platform/scene/Geometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace bramble {
namespace {

constexpr float kRadiansPerDegree = std::numbers::pi_v<float> / 180;

// Rounding noise just below zero becomes 0. Adding 360 to something like -0.00001 would round to
// exactly 360 in a float and leave the range [0, 360); -90 becomes 270 as expected.
float ToPositiveDegrees(float radians) {
    const float degrees = radians / kRadiansPerDegree;
    return degrees < -1e-4f ? degrees + 360 : std::max(degrees, 0.0f);
}

// The axes must be perpendicular and of unit length. Each form is the wanted quaternion times four
// times one of its components, which Normalized removes. A half turn about y has a trace of -1 and
// takes the third form: (0, 4, 0, 0) becomes (0, 1, 0, 0).
Quaternion FromAxes(Vector3 x, Vector3 y, Vector3 z) {
    // Each form divides by one component, so take the largest.
    if (x.x + y.y + z.z > 0) return Quaternion{y.z - z.y, z.x - x.z, x.y - y.x, 1 + x.x + y.y + z.z}.Normalized();
    if (x.x >= y.y && x.x >= z.z) return Quaternion{1 + x.x - y.y - z.z, x.y + y.x, x.z + z.x, y.z - z.y}.Normalized();
    if (y.y >= z.z) return Quaternion{x.y + y.x, 1 + y.y - x.x - z.z, y.z + z.y, z.x - x.z}.Normalized();
    return Quaternion{x.z + z.x, y.z + z.y, 1 + z.z - x.x - y.y, x.y - y.x}.Normalized();
}

// Lays the vectors out as rows, so MapVector yields the dot product of its input with each of
// them. The origin stays zero for the caller to set.
Affine FromRows(Vector3 x, Vector3 y, Vector3 z) { return {{x.x, y.x, z.x}, {x.y, y.y, z.y}, {x.z, y.z, z.z}, {}}; }

// Dividing by the squared length gives a vector whose dot product with `axis` is 1: (0, 0, 4)
// becomes (0, 0, 0.25).
Vector3 Reciprocal(Vector3 axis) {
    const float squared = axis.SqrMagnitude();
    return squared > 1e-30f ? axis / squared : Vector3{};
}

}  // namespace

Quaternion Quaternion::FromEuler(Vector3 degrees) {
    // The right factor of a product acts first, so the order written here is what makes z turn
    // before x and x before y.
    return AboutAxis({0, 1, 0}, degrees.y) * AboutAxis({1, 0, 0}, degrees.x) * AboutAxis({0, 0, 1}, degrees.z);
}

Quaternion Quaternion::AboutAxis(Vector3 axis, float degrees) {
    // A quaternion holds the sine and cosine of half the angle: 90 degrees about y gives y and w
    // of about 0.707.
    const float half = degrees * kRadiansPerDegree / 2;
    const Vector3 part = axis.Normalized() * std::sin(half);
    return Quaternion{part.x, part.y, part.z, std::cos(half)}.Normalized();
}

Quaternion Quaternion::Looking(Vector3 forward, Vector3 up) {
    const Vector3 z = forward.Normalized();
    if (z == Vector3{}) return {};
    Vector3 x = Vector3::Cross(up, z).Normalized();
    // Reached when `up` is parallel to the view direction and gives no sideways axis. The double
    // cross product keeps the part of (1, 0, 0) that is perpendicular to z. If z lies along that
    // axis too, nothing remains and the fixed axis on the next line is used.
    if (x == Vector3{}) x = Vector3::Cross(z, Vector3::Cross({1, 0, 0}, z)).Normalized();
    if (x == Vector3{}) x = {0, 0, -1};
    return FromAxes(x, Vector3::Cross(z, x), z);
}

// Gives an equivalent set of angles, not necessarily those the rotation was made from. `level` is
// never negative, so pitch stays within 90 degrees of level: (120, 0, 0) comes back as (60, 180,
// 180).
Vector3 Quaternion::ToEuler() const {
    const Affine m = Affine::Compose({}, Normalized(), Vector3::One());
    const float level = std::hypot(m.zAxis.x, m.zAxis.z);
    const float pitch = ToPositiveDegrees(std::atan2(-m.zAxis.y, level));
    // Looking straight up or down, yaw and roll are the same turn.
    if (level < 1e-4f) return {pitch, ToPositiveDegrees(std::atan2(-m.xAxis.z, m.xAxis.x)), 0};
    return {pitch, ToPositiveDegrees(std::atan2(m.zAxis.x, m.zAxis.z)),
            ToPositiveDegrees(std::atan2(m.xAxis.y, m.yAxis.y))};
}

Quaternion Quaternion::Normalized() const {
    const float length = std::sqrt(x * x + y * y + z * z + w * w);
    // A quaternion without length becomes the identity, so the callers here can go on with a valid
    // rotation.
    return length > 1e-12f ? Quaternion{x / length, y / length, z / length, w / length} : Quaternion{};
}

Quaternion Quaternion::operator*(const Quaternion& o) const {
    return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y + y * o.w + z * o.x - x * o.z,
            w * o.z + z * o.w + x * o.y - y * o.x, w * o.w - x * o.x - y * o.y - z * o.z};
}

// A shortcut for q * v * inverse(q) that holds only for unit quaternions; any other length would
// distort the vector.
Vector3 Quaternion::operator*(Vector3 vector) const {
    const Vector3 axis{x, y, z};
    const Vector3 twice = Vector3::Cross(axis, vector) * 2;
    return vector + twice * w + Vector3::Cross(axis, twice);
}

// Scale acts first, along the unrotated axes, then rotation, then position. An identity rotation
// skips the products and keeps the axes exact.
Affine Affine::Compose(Vector3 position, const Quaternion& rotation, Vector3 scale) {
    Affine result{{scale.x, 0, 0}, {0, scale.y, 0}, {0, 0, scale.z}, position};
    if (rotation == Quaternion{}) return result;
    return {rotation * result.xAxis, rotation * result.yAxis, rotation * result.zAxis, position};
}

// The rows of the inverse are cross products of the axes divided by the volume they span. When an
// axis is scaled to nothing that volume is 0, and each axis is inverted by itself: scale (2, 0, 4)
// gives 0.5, 0 and 0.25. That fallback is exact only if the remaining axes are perpendicular.
Affine Affine::Inverse() const {
    const Vector3 yz = Vector3::Cross(yAxis, zAxis);
    const float volume = Vector3::Dot(xAxis, yz);
    Affine inverse = std::abs(volume) > 1e-30f ? FromRows(yz / volume, Vector3::Cross(zAxis, xAxis) / volume,
                                                          Vector3::Cross(xAxis, yAxis) / volume)
                                               : FromRows(Reciprocal(xAxis), Reciprocal(yAxis), Reciprocal(zAxis));
    // Must follow the rows, since it maps the old origin through them: undoing p * M + origin
    // means subtracting the mapped origin.
    inverse.origin = -inverse.MapVector(origin);
    return inverse;
}

// The distance counts lengths of `direction`, which need not be 1. From height 10 along (0, -2, 0)
// to the ground it is -10 / -2 = 5. For a parallel ray the 0 makes Intersect return the start of
// the ray.
float Plane::DistanceAlong(const Ray& ray) const {
    const float approach = Vector3::Dot(ray.direction, normal);
    return std::abs(approach) < 1e-7f ? 0 : Vector3::Dot(point - ray.origin, normal) / approach;
}

}  // namespace bramble
