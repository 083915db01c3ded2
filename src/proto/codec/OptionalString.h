#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace bramble {

// A string field without a default. On the wire "absent" and "empty" differ, but almost no reader cares, so this is a
// std::string in every respect (it compares, joins, hashes and formats as its text, "" when absent) that also
// remembers whether it was ever given a value.
class OptionalString : public std::string {
public:
    OptionalString() = default;
    OptionalString(std::nullopt_t) {}
    OptionalString(std::nullptr_t) {}
    OptionalString(const std::string& text) : std::string(text), given(true) {}
    OptionalString(std::string&& text) : std::string(std::move(text)), given(true) {}
    OptionalString(std::string_view text) : std::string(text), given(true) {}
    OptionalString(const char* text) : std::string(text ? text : ""), given(text != nullptr) {}
    OptionalString(const std::optional<std::string>& text)
        : std::string(text.value_or(std::string())), given(text.has_value()) {}

    bool IsSet() const { return given || !empty(); }
    const std::string& Text() const { return *this; }
    std::optional<std::string> ToOptional() const {
        return IsSet() ? std::optional<std::string>(Text()) : std::nullopt;
    }

    // Marks the field as present and gives its text to change in place.
    std::string& Ensure() {
        given = true;
        return *this;
    }

    void Reset() {
        clear();
        given = false;
    }

    // Unlike ==, tells an absent string from an empty one.
    bool SameAs(const OptionalString& other) const { return IsSet() == other.IsSet() && Text() == other.Text(); }

private:
    bool given = false;
};

}  // namespace bramble

template <>
struct std::hash<bramble::OptionalString> : std::hash<std::string> {};
