#pragma once

/// Trigonometry for the simulation, in radians. The C library's differs in the last bit between processors; this is
/// built from + - * / and sqrt alone, so a replay gives the same result everywhere.
namespace bramble::Trig {

double Sin(double angle);
double Cos(double angle);
/// NaN outside -1..1.
double Acos(double cosine);
double Atan2(double y, double x);

inline float Sin(float angle) { return static_cast<float>(Sin(static_cast<double>(angle))); }
inline float Cos(float angle) { return static_cast<float>(Cos(static_cast<double>(angle))); }
inline float Acos(float cosine) { return static_cast<float>(Acos(static_cast<double>(cosine))); }
inline float Atan2(float y, float x) {
    return static_cast<float>(Atan2(static_cast<double>(y), static_cast<double>(x)));
}

}  // namespace bramble::Trig
