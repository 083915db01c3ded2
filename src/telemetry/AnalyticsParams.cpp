/*
 * Looks parameters up by a linear search through the entries, and converts a value by visiting the
 * kind it holds. Reading with at() throws for a missing key, while operator[] appends one.
 */
#include "telemetry/AnalyticsParams.h"

#include "foundation/Containers.h"
#include "foundation/Loggable.h"
#include "foundation/NumberFormat.h"

namespace bramble {
namespace {

auto HasKey(std::string_view key) {
    return [key](const AnalyticsParams::Entry& entry) { return entry.first == key; };
}

}  // namespace

double AnalyticsValue::ToNumber() const {
    return std::visit(
        [this]<class T>(const T& held) -> double {
            if constexpr (std::is_arithmetic_v<T>) return static_cast<double>(held);
            // Text, null and dates go through their text form, so a string "12.5" gives 12.5. A
            // text that does not parse ends in value() on an empty result, which throws.
            return NumberFormat::TryParseDouble(ToString()).value();
        },
        value);
}

std::string AnalyticsValue::ToString() const {
    return std::visit(
        []<class T>(const T& held) {
            if constexpr (std::is_same_v<T, std::monostate>) {
                return std::string();
            } else {
                return LogValue(held).text;
            }
        },
        value);
}

AnalyticsValue& AnalyticsParams::operator[](std::string_view key) {
    Entry* entry = FindIf(entries, HasKey(key));
    // A new key starts as null at the end of the list. The returned reference lasts only until
    // another key is added, since the vector may then move its entries.
    return entry ? entry->second : entries.emplace_back(key, nullptr).second;
}

const AnalyticsValue& AnalyticsParams::at(std::string_view key) const {
    if (const Entry* entry = FindIf(entries, HasKey(key))) return entry->second;
    throw std::out_of_range(fmt::format("No analytics parameter '{}'", key));
}

bool AnalyticsParams::contains(std::string_view key) const { return FindIf(entries, HasKey(key)) != nullptr; }

}  // namespace bramble
