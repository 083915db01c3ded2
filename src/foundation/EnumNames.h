#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

// An enumeration whose names are needed as text declares one table beside it:
//
//     enum class Side { Attacker, Defender };
//     BRAMBLE_ENUM_NAMES(Side, {Attacker, "Attacker"}, {Defender, "Defender"})
//
// or, where the members count from 0 and the texts are their names:
//
//     BRAMBLE_NAMED_ENUM(Side, Attacker, Defender);
namespace bramble {

template <class E>
struct EnumEntry {
    E value;
    std::string_view name;
};

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires(E value) {
    EnumTable(value);
};

template <NamedEnum E>
std::span<const EnumEntry<E>> EnumEntries() {
    return EnumTable(E{});
}

/// The first name of `value`; empty if it is no member.
template <NamedEnum E>
std::string_view EnumName(E value) {
    for (const auto& entry : EnumEntries<E>()) {
        if (entry.value == value) return entry.name;
    }
    return {};
}

/// The name of `value`, or its number if it has none.
template <class E>
requires std::is_enum_v<E> std::string EnumText(E value) {
    if constexpr (NamedEnum<E>) {
        if (const auto name = EnumName(value); !name.empty()) return std::string(name);
    }
    return std::to_string(static_cast<long long>(value));
}

enum class LetterCase { Exact, Ignore };

/// Folds a-z only.
bool EqualsIgnoreCase(std::string_view a, std::string_view b);

template <NamedEnum E>
std::optional<E> ParseEnum(std::string_view name, LetterCase letterCase = LetterCase::Exact) {
    for (const auto& entry : EnumEntries<E>()) {
        if (letterCase == LetterCase::Exact ? entry.name == name : EqualsIgnoreCase(entry.name, name)) {
            return entry.value;
        }
    }
    return std::nullopt;
}

/// The table of BRAMBLE_NAMED_ENUM, cut from the text of its member list at compile time.
template <class E, std::size_t Count>
struct EnumNameList {
    EnumEntry<E> entries[Count]{};

    constexpr explicit EnumNameList(std::string_view members) {
        for (std::size_t i = 0; i < Count; ++i) {
            members.remove_prefix(members.find_first_not_of(", "));
            entries[i] = {static_cast<E>(i), members.substr(0, members.find_first_of(", "))};
            members.remove_prefix(entries[i].name.size());
        }
    }
};

constexpr std::size_t CountEnumMembers(std::string_view members) {
    std::size_t count = members.ends_with(',') ? 0 : 1;
    for (const char c : members) count += c == ',' ? 1 : 0;
    return count;
}

}  // namespace bramble

#define BRAMBLE_ENUM_NAMES(Enum, ...)                                           \
    inline std::span<const ::bramble::EnumEntry<Enum>> EnumTable(Enum) {        \
        using enum Enum;                                                        \
        static constexpr ::bramble::EnumEntry<Enum> kEntries[] = {__VA_ARGS__}; \
        return kEntries;                                                        \
    }

#define BRAMBLE_NAMED_ENUM(Enum, ...)                                                                                  \
    enum class Enum { __VA_ARGS__ };                                                                                   \
    inline std::span<const ::bramble::EnumEntry<Enum>> EnumTable(Enum) {                                               \
        static constexpr ::bramble::EnumNameList<Enum, ::bramble::CountEnumMembers(#__VA_ARGS__)> kList(#__VA_ARGS__); \
        return kList.entries;                                                                                          \
    }                                                                                                                  \
    static_assert(std::string_view(#__VA_ARGS__).find('=') == std::string_view::npos, "members must count from 0")
