#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace bramble {

struct FormatError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// Numbers to and from text, never through the C locale.
struct NumberFormat {
    /// The bit pattern as a decimal integer: exact, and alike on every device.
    static std::string approxFormat(float num);
    static std::string approxFormat(double num);

    /// At most 7 significant digits (15 for a double), with "." and no trailing zeros.
    static std::string General(float value);
    static std::string General(double value);

    // In the player's language. A float is first cut to 7 significant digits (a double to 15), then rounded half away
    // from zero.
    static std::string Fixed(float value, int decimals);
    static std::string Fixed(double value, int decimals);
    static std::string Grouped(float value, int decimals = 0);
    static std::string Grouped(double value, int decimals = 0);
    static std::string Grouped(std::int64_t value);
    static std::string Grouped(int value) { return Grouped(std::int64_t{value}); }

    // Surrounding white space and a sign are allowed; the decimal point is ".".
    static std::optional<int> TryParseInt(std::string_view text);
    static std::optional<std::int64_t> TryParseLong(std::string_view text);
    static std::optional<float> TryParseFloat(std::string_view text);
    static std::optional<double> TryParseDouble(std::string_view text);

    // These throw FormatError.
    static int ParseInt(std::string_view text);
    static std::int64_t ParseLong(std::string_view text);
    static float ParseFloat(std::string_view text);
};

}  // namespace bramble
