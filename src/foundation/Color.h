#pragma once

#include "foundation/MathUtils.h"

namespace bramble {

/// Straight alpha; channels run from 0 to 1 but are not clamped.
struct Color {
    float r = 0;
    float g = 0;
    float b = 0;
    float a = 1;

    static constexpr Color White() { return {1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0}; }
    static constexpr Color Grey() { return {0.5f, 0.5f, 0.5f}; }
    static constexpr Color Red() { return {1, 0, 0}; }
    static constexpr Color Green() { return {0, 1, 0}; }
    static constexpr Color Blue() { return {0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }

    /// `t` is clamped to 0..1.
    static constexpr Color Lerp(Color from, Color to, float t) { return from + (to - from) * Clamp01(t); }
    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }

    friend constexpr Color operator+(Color x, Color y) { return {x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a}; }
    friend constexpr Color operator-(Color x, Color y) { return {x.r - y.r, x.g - y.g, x.b - y.b, x.a - y.a}; }
    friend constexpr Color operator*(Color x, Color y) { return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a}; }
    friend constexpr Color operator*(Color x, float k) { return {x.r * k, x.g * k, x.b * k, x.a * k}; }
    friend constexpr bool operator==(Color, Color) = default;
};

struct ColorExtensionMethods {
    /// For a colour whose red, green and blue are given from 0 to 255.
    static constexpr Color RgbToColor(Color c) { return {c.r / 255, c.g / 255, c.b / 255, c.a}; }
};

}  // namespace bramble
