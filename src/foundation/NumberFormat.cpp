/*
 * Turns numbers into text and back. The localised forms get rounded decimal digits from
 * ScaledDigits, and Localised then adds the sign and the separators of TextLookup. All parsing
 * ends in TryParse, on which Parse builds the throwing variants. ScaledDigits also parses, to read
 * the exponent of its own scientific text.
 */
#include "foundation/NumberFormat.h"

#include <fmt/format.h>

#include <bit>
#include <charconv>
#include <cmath>

#include "foundation/StringUtils.h"
#include "foundation/TextLookup.h"

namespace bramble {
namespace {

// Cutting to this many digits first keeps binary error out of the rounding: 1.005f is stored
// slightly below 1.005, yet gives 1.01 at two decimals.
constexpr int kFloatDigits = 7;
constexpr int kDoubleDigits = 15;

// Expects digits without a sign. It works from the right, so an insertion never moves a position
// still to come: 1234567 is split at 4, then at 1.
std::string WithGroups(std::string digits) {
    for (auto at = std::ssize(digits) - 3; at > 0; at -= 3) digits.insert(at, TextLookup::Get().separators.group);
    return digits;
}

// Adds one, carrying through nines: 199 becomes 200, 999 becomes 1000, and an empty string becomes
// 1.
void Increment(std::string& digits) {
    for (auto digit = digits.rbegin(); digit != digits.rend(); ++digit) {
        if (++*digit <= '9') return;
        *digit = '0';
    }
    digits.insert(digits.begin(), '1');
}

// |value| × 10^decimals as a whole number. The rounding is done on decimal digits, so 0.25 gives 0.3, unlike printf.
std::string ScaledDigits(double value, int significant, int decimals) {
    const std::string scientific = fmt::format("{:.{}e}", std::fabs(value), significant - 1);
    const std::size_t exponentAt = scientific.find('e');
    // For 0.25 at one decimal the text is 2.500000e-01, so `kept` is -1 + 1 + 1 = 1. The digits
    // are cut to 25, and the 5 turns the 2 into 3.
    const int kept = NumberFormat::ParseInt(scientific.substr(exponentAt + 1)) + 1 + decimals;
    // The value is below a tenth of the last place, so it rounds to zero, which Localised pads. At
    // exactly 0 the first digit still decides: 0.06 at one decimal gives 1.
    if (kept < 0) return "";
    std::string digits = scientific[0] + scientific.substr(2, exponentAt - 2);
    digits.resize(kept + 1, '0');
    const bool roundsUp = digits.back() >= '5';
    digits.pop_back();
    if (roundsUp) Increment(digits);
    return digits;
}

std::string Localised(double value, int significant, int decimals, bool grouped) {
    // Infinity and NaN have no exponent for ScaledDigits to read.
    if (!std::isfinite(value)) return NumberFormat::General(value);
    decimals = std::max(decimals, 0);
    std::string digits = ScaledDigits(value, significant, decimals);
    // Tested after rounding, so that -0.04 at one decimal does not become a negative zero.
    const bool negative = value < 0 && digits.find_first_not_of('0') != std::string::npos;
    // Guarantees a digit before the decimal separator: 0.05 at two decimals has the digits 5,
    // padded to 005.
    if (std::ssize(digits) <= decimals) digits = std::string(decimals + 1 - digits.size(), '0') + digits;
    const std::string whole = digits.substr(0, digits.size() - decimals);
    return fmt::format("{}{}{}{}", negative ? "-" : "", grouped ? WithGroups(whole) : whole,
                       decimals > 0 ? TextLookup::Get().separators.decimal : "", digits.substr(whole.size()));
}

std::string Shortest(double value, int significant) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
    // Negative zero also compares equal to 0, and so loses its sign.
    return value == 0 ? "0" : fmt::format("{:.{}G}", value, significant);
}

template <class Number>
std::optional<Number> TryParse(std::string_view original) {
    const std::string trimmed = StringUtils::Trim(original);
    std::string_view text = trimmed;
    // from_chars accepts no plus sign. "+-5" keeps its plus and so fails, instead of being read as
    // -5.
    if (text.starts_with('+') && !text.starts_with("+-")) text.remove_prefix(1);
    Number value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Trailing characters are an error, and so are the "inf" and "nan" that from_chars accepts for
    // real numbers.
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

template <class Number>
Number Parse(std::string_view text) {
    if (const auto value = TryParse<Number>(text)) return *value;
    throw FormatError(fmt::format("'{}' is not a number of the expected kind", text));
}

}  // namespace

std::string NumberFormat::approxFormat(float num) { return std::to_string(std::bit_cast<std::int32_t>(num)); }
std::string NumberFormat::approxFormat(double num) { return std::to_string(std::bit_cast<std::int64_t>(num)); }

std::string NumberFormat::General(float value) { return Shortest(value, kFloatDigits); }
std::string NumberFormat::General(double value) { return Shortest(value, kDoubleDigits); }

std::string NumberFormat::Fixed(float value, int decimals) { return Localised(value, kFloatDigits, decimals, false); }
std::string NumberFormat::Fixed(double value, int decimals) { return Localised(value, kDoubleDigits, decimals, false); }
std::string NumberFormat::Grouped(float value, int decimals) { return Localised(value, kFloatDigits, decimals, true); }
std::string NumberFormat::Grouped(double value, int decimals) {
    return Localised(value, kDoubleDigits, decimals, true);
}

std::string NumberFormat::Grouped(std::int64_t value) {
    const std::string text = std::to_string(value);
    // The sign comes off the text, because negating the lowest 64-bit value would overflow. Left
    // on, it would count as a digit and -123 would get a separator after the minus.
    return value < 0 ? '-' + WithGroups(text.substr(1)) : WithGroups(text);
}

std::optional<int> NumberFormat::TryParseInt(std::string_view text) { return TryParse<int>(text); }
std::optional<std::int64_t> NumberFormat::TryParseLong(std::string_view text) { return TryParse<std::int64_t>(text); }
std::optional<float> NumberFormat::TryParseFloat(std::string_view text) { return TryParse<float>(text); }
std::optional<double> NumberFormat::TryParseDouble(std::string_view text) { return TryParse<double>(text); }

int NumberFormat::ParseInt(std::string_view text) { return Parse<int>(text); }
std::int64_t NumberFormat::ParseLong(std::string_view text) { return Parse<std::int64_t>(text); }
float NumberFormat::ParseFloat(std::string_view text) { return Parse<float>(text); }

}  // namespace bramble
