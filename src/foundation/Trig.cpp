#include "foundation/Trig.h"

#include <cmath>
#include <limits>
#include <numbers>

#include "foundation/Rounding.h"

namespace bramble::Trig {
namespace {

constexpr double kHalfPi = std::numbers::pi / 2;
// A quarter turn in two pieces. The first has few enough bits that its multiples are exact.
constexpr double kHalfPiHigh = 0x1.921fb544p0;
constexpr double kHalfPiLow = 0x1.0b4611a626331p-34;

// 1 - x²/(n(n+1)) (1 - x²/((n+2)(n+3)) (...)): the series of cos x for n = 1 and of sin x / x for n = 2.
double AlternatingSeries(double x, int first) {
    double sum = 1;
    for (int n = first + 16; n >= first; n -= 2) sum = 1 - x * x / (n * (n + 1)) * sum;
    return sum;
}

double SinAfterQuarterTurns(double angle, int extraQuarters) {
    if (!std::isfinite(angle)) return std::numeric_limits<double>::quiet_NaN();
    if (std::fabs(angle) > 1e6) angle = std::fmod(angle, 4 * kHalfPi);
    const int quarters = RoundHalfAwayToInt(angle / kHalfPi);
    const double rest = angle - quarters * kHalfPiHigh - quarters * kHalfPiLow;
    const int quadrant = (quarters + extraQuarters) & 3;
    const double value = quadrant % 2 == 0 ? rest * AlternatingSeries(rest, 2) : AlternatingSeries(rest, 1);
    return quadrant < 2 ? value : -value;
}

// For 0..1. Halving the angle twice makes the series converge quickly.
double AtanOfRatio(double x) {
    for (int i = 0; i < 2; ++i) x = x / (1 + std::sqrt(1 + x * x));
    double sum = 0;
    for (int n = 25; n >= 1; n -= 2) sum = 1.0 / n - x * x * sum;
    return 4 * x * sum;
}

}  // namespace

double Sin(double angle) { return SinAfterQuarterTurns(angle, 0); }

double Cos(double angle) { return SinAfterQuarterTurns(angle, 1); }

double Acos(double cosine) { return Atan2(std::sqrt((1 - cosine) * (1 + cosine)), cosine); }

double Atan2(double y, double x) {
    const double across = std::fabs(x);
    const double up = std::fabs(y);
    if (across == 0 && up == 0) return 0;
    double angle = up <= across ? AtanOfRatio(up / across) : kHalfPi - AtanOfRatio(across / up);
    if (x < 0) angle = std::numbers::pi - angle;
    return y < 0 ? -angle : angle;
}

}  // namespace bramble::Trig
