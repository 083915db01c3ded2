#include "platform/tween/Easing.h"

#include <cmath>

namespace bramble {
namespace {

double Square(double x) { return x * x; }

// Overshoots the goal by a tenth before it settles.
double Overshoot(double t) {
    constexpr double pull = 1.7;
    const double left = 1 - t;
    return 1 - Square(left) * ((pull + 1) * left - pull);
}

// A dropped ball: one fall, then three hops that each last half as long as the one before.
double Bounce(double t) {
    constexpr double fallTime = 4.0 / 11;
    if (t < fallTime) return Square(t / fallTime);
    double hopStart = fallTime;
    double halfHop = fallTime / 2;
    while (t > hopStart + 2 * halfHop && halfHop > fallTime / 8) {
        hopStart += 2 * halfHop;
        halfHop /= 2;
    }
    return 1 - (Square(halfHop) - Square(t - hopStart - halfHop)) / Square(fallTime);
}

}  // namespace

double Eased(EaseType ease, double t) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    const double left = 1 - t;
    switch (ease) {
        case EaseType::Linear: return t;
        case EaseType::EaseInQuad: return Square(t);
        case EaseType::EaseOutQuad: return 1 - Square(left);
        case EaseType::EaseInOutQuad: return t < 0.5 ? 2 * Square(t) : 1 - 2 * Square(left);
        case EaseType::EaseOutCubic: return 1 - Square(left) * left;
        case EaseType::EaseInExpo: return std::exp2(-10 * left);
        case EaseType::EaseInCirc: return 1 - std::sqrt(1 - Square(t));
        case EaseType::EaseOutCirc: return std::sqrt(1 - Square(left));
        case EaseType::EaseOutBack: return Overshoot(t);
        case EaseType::EaseOutBounce: return Bounce(t);
    }
    return t;
}

}  // namespace bramble
