#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "foundation/DateTime.h"
#include "foundation/EnumNames.h"

namespace bramble {

/// One parameter of an analytics event. It keeps its kind, because purchases and grants are recognised by it.
class AnalyticsValue {
public:
    AnalyticsValue() = default;
    AnalyticsValue(std::nullptr_t) {}

    template <class T>
    AnalyticsValue(const T& from) {
        if constexpr (std::is_convertible_v<const T&, std::string_view>) {
            value = std::string(std::string_view(from));
        } else if constexpr (std::is_enum_v<T>) {
            value = EnumText(from);
        } else if constexpr (std::is_unsigned_v<T> && !std::is_same_v<T, bool>) {
            value = static_cast<std::int64_t>(from);
        } else {
            value = from;
        }
    }

    template <class T>
    AnalyticsValue(const std::optional<T>& from) : AnalyticsValue(from ? AnalyticsValue(*from) : AnalyticsValue()) {}

    bool IsNull() const { return std::holds_alternative<std::monostate>(value); }
    /// Throws unless the value is exactly of that kind.
    template <class T>
    const T& As() const {
        return std::get<T>(value);
    }
    /// Any kind of number, or a text that holds one. Throws otherwise.
    double ToNumber() const;
    std::string ToString() const;

    friend bool operator==(const AnalyticsValue&, const AnalyticsValue&) = default;

private:
    std::variant<std::monostate, bool, int, std::int64_t, float, double, std::string, DateTime> value;
};

/// The parameters of an analytics event, in the order they were first set.
class AnalyticsParams {
public:
    using Entry = std::pair<std::string, AnalyticsValue>;

    AnalyticsParams() = default;
    AnalyticsParams(std::initializer_list<Entry> initial) : entries(initial) {}

    AnalyticsValue& operator[](std::string_view key);
    /// Throws std::out_of_range for a key that was never set.
    const AnalyticsValue& at(std::string_view key) const;
    bool contains(std::string_view key) const;
    bool empty() const { return entries.empty(); }
    auto begin() const { return entries.begin(); }
    auto end() const { return entries.end(); }

private:
    std::vector<Entry> entries;
};

}  // namespace bramble
