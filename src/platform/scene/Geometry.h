#pragma once

#include "foundation/Vector.h"

namespace bramble {

struct Vector4 {
    float x = 0, y = 0, z = 0, w = 0;
    bool operator==(const Vector4&) const = default;
};

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    float MaxX() const { return x + width; }
    float MaxY() const { return y + height; }
    bool Contains(Vector2 point) const { return point.x >= x && point.x < MaxX() && point.y >= y && point.y < MaxY(); }
    bool operator==(const Rect&) const = default;
};

/// A rotation in left-handed axes (x right, y up, z forward). Angles are degrees.
struct Quaternion {
    float x = 0, y = 0, z = 0, w = 1;

    /// Turns about z, then x, then y.
    static Quaternion FromEuler(Vector3 degrees);
    static Quaternion AboutAxis(Vector3 axis, float degrees);
    /// The rotation whose z axis is `forward`; the identity for a zero vector.
    static Quaternion Looking(Vector3 forward, Vector3 up = {0, 1, 0});

    /// Each angle lies in [0, 360).
    Vector3 ToEuler() const;
    Quaternion Normalized() const;
    Quaternion Inverse() const { return {-x, -y, -z, w}; }
    Quaternion operator*(const Quaternion& other) const;
    Vector3 operator*(Vector3 vector) const;
    bool operator==(const Quaternion&) const = default;
};

/// Maps one space into another: the images of the three axes and of the origin.
struct Affine {
    Vector3 xAxis{1, 0, 0}, yAxis{0, 1, 0}, zAxis{0, 0, 1}, origin{0, 0, 0};

    static Affine Compose(Vector3 position, const Quaternion& rotation, Vector3 scale);

    Vector3 MapVector(Vector3 v) const {
        return {xAxis.x * v.x + yAxis.x * v.y + zAxis.x * v.z, xAxis.y * v.x + yAxis.y * v.y + zAxis.y * v.z,
                xAxis.z * v.x + yAxis.z * v.y + zAxis.z * v.z};
    }
    Vector3 MapPoint(Vector3 point) const { return MapVector(point) + origin; }
    /// An axis that is scaled to nothing maps back to 0.
    Affine Inverse() const;
    Affine operator*(const Affine& inner) const {
        return {MapVector(inner.xAxis), MapVector(inner.yAxis), MapVector(inner.zAxis), MapPoint(inner.origin)};
    }
};

struct Ray {
    Vector3 origin, direction;
    Vector3 At(float distance) const { return origin + direction * distance; }
};

struct Plane {
    Vector3 normal{0, 1, 0}, point{0, 0, 0};

    /// Negative when the plane lies behind the ray, 0 when the ray is parallel to it.
    float DistanceAlong(const Ray& ray) const;
    Vector3 Intersect(const Ray& ray) const { return ray.At(DistanceAlong(ray)); }
};

}  // namespace bramble
