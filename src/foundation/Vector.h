/*
 * Provides float vectors of two and three components as plain values. Lengths build on each other:
 * Dot gives SqrMagnitude, its root is Magnitude, and Distance and Normalized use that. The
 * compound operators go through the binary ones, so both forms round alike. Float addition depends
 * on grouping, so even a harmless-looking reordering of a sum can change the last bit of a result.
 */
#pragma once

#include <cmath>

#include "foundation/MathUtils.h"

// Single precision throughout. The simulation uses these, so the order of their operations is part of every replay.
namespace bramble {

// An aggregate, built as {x, y} throughout, so the order of the fields is part of its use.
struct Vector2 {
    float x = 0;
    float y = 0;

    static constexpr Vector2 Zero() { return {}; }
    static constexpr Vector2 One() { return {1, 1}; }

    static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    // From (1, 2) to (4, 6) the difference is (-3, -4) and the distance 5.
    static float Distance(Vector2 a, Vector2 b) { return (a - b).Magnitude(); }
    /// `t` is clamped to 0..1.
    static constexpr Vector2 Lerp(Vector2 from, Vector2 to, float t) { return from + (to - from) * Clamp01(t); }
    // Component by component, unlike Dot: (2, 3) and (4, 5) give (8, 15).
    static constexpr Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }

    // Avoids the square root, so to compare lengths it is enough to compare this with a squared
    // limit. Components beyond about 1.8e19 overflow to infinity when squared.
    constexpr float SqrMagnitude() const { return Dot(*this, *this); }
    float Magnitude() const { return std::sqrt(SqrMagnitude()); }
    /// Zero for a vector too short to have a direction.
    Vector2 Normalized() const {
        const float length = Magnitude();
        // The limit keeps a tiny or zero length out of the division. A NaN length fails the
        // comparison too and gives zero. (3, 4) gives (0.6, 0.8).
        return length > 1e-5f ? *this / length : Vector2{};
    }

    friend constexpr Vector2 operator+(Vector2 a, Vector2 b) { return {a.x + b.x, a.y + b.y}; }
    friend constexpr Vector2 operator-(Vector2 a, Vector2 b) { return {a.x - b.x, a.y - b.y}; }
    friend constexpr Vector2 operator-(Vector2 a) { return {-a.x, -a.y}; }
    friend constexpr Vector2 operator*(Vector2 a, float k) { return {a.x * k, a.y * k}; }
    // Hands over to the operator above, so the side the factor stands on cannot change the result.
    friend constexpr Vector2 operator*(float k, Vector2 a) { return a * k; }
    // Divides each component; multiplying by 1 / k instead could round differently. A zero `k` is
    // not caught and gives infinities or NaN at run time.
    friend constexpr Vector2 operator/(Vector2 a, float k) { return {a.x / k, a.y / k}; }
    constexpr Vector2& operator+=(Vector2 other) { return *this = *this + other; }
    constexpr Vector2& operator-=(Vector2 other) { return *this = *this - other; }
    constexpr Vector2& operator*=(float k) { return *this = *this * k; }
    constexpr Vector2& operator/=(float k) { return *this = *this / k; }
    /// Exact, with no tolerance.
    friend constexpr bool operator==(Vector2, Vector2) = default;
};

// The height is y, since XZ takes the other two as the ground plane.
struct Vector3 {
    float x = 0;
    float y = 0;
    float z = 0;

    static constexpr Vector3 Zero() { return {}; }
    static constexpr Vector3 One() { return {1, 1, 1}; }

    // Adds x and y first, then z; another grouping may round differently.
    static constexpr float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    static float Distance(Vector3 a, Vector3 b) { return (a - b).Magnitude(); }
    /// `t` is clamped to 0..1.
    static constexpr Vector3 Lerp(Vector3 from, Vector3 to, float t) { return from + (to - from) * Clamp01(t); }
    static constexpr Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    // The order of the arguments sets the sign: (1, 0, 0) with (0, 1, 0) gives (0, 0, 1), and
    // swapped it gives (0, 0, -1). Parallel vectors give zero, apart from rounding.
    static constexpr Vector3 Cross(Vector3 a, Vector3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    // Drops z, whereas XZ below drops the height.
    constexpr Vector2 XY() const { return {x, y}; }
    /// The point on the ground plane.
    constexpr Vector2 XZ() const { return {x, z}; }

    constexpr float SqrMagnitude() const { return Dot(*this, *this); }
    // (2, 3, 6) gives the root of 4 + 9 + 36, which is 7.
    float Magnitude() const { return std::sqrt(SqrMagnitude()); }
    /// Zero for a vector too short to have a direction.
    Vector3 Normalized() const {
        const float length = Magnitude();
        // The same limit as in Vector2, so flat vectors are treated alike in both types.
        return length > 1e-5f ? *this / length : Vector3{};
    }

    friend constexpr Vector3 operator+(Vector3 a, Vector3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend constexpr Vector3 operator-(Vector3 a, Vector3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    friend constexpr Vector3 operator-(Vector3 a) { return {-a.x, -a.y, -a.z}; }
    friend constexpr Vector3 operator*(Vector3 a, float k) { return {a.x * k, a.y * k, a.z * k}; }
    friend constexpr Vector3 operator*(float k, Vector3 a) { return a * k; }
    friend constexpr Vector3 operator/(Vector3 a, float k) { return {a.x / k, a.y / k, a.z / k}; }
    // The argument is a copy, so adding a vector to itself works.
    constexpr Vector3& operator+=(Vector3 other) { return *this = *this + other; }
    constexpr Vector3& operator-=(Vector3 other) { return *this = *this - other; }
    constexpr Vector3& operator*=(float k) { return *this = *this * k; }
    constexpr Vector3& operator/=(float k) { return *this = *this / k; }
    /// Exact, with no tolerance.
    friend constexpr bool operator==(Vector3, Vector3) = default;
};

}  // namespace bramble
