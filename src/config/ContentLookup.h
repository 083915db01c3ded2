#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "foundation/EnumNames.h"
#include "foundation/StringUtils.h"

namespace bramble {

// Small helpers shared by the files of this folder.

/// The first record whose field has that value.
template <class Record, class Field, class Value>
Record* FindFirst(std::vector<Record>& records, Field Record::*field, const Value& value) {
    for (Record& record : records) {
        if (record.*field == value) return &record;
    }
    return nullptr;
}

template <class Record>
Record* FindById(std::vector<Record>& records, const std::string& id) {
    return FindFirst(records, &Record::id, id);
}

/// What a cache holds, made on first use.
template <class T, class Make>
const T& Cached(std::optional<T>& cache, Make make) {
    if (!cache) cache.emplace(make());
    return *cache;
}

/// The pointer stored under `key`, or null.
template <class Map, class Key>
typename Map::mapped_type ValueOrNull(const Map& map, const Key& key) {
    const auto found = map.find(key);
    return found == map.end() ? nullptr : found->second;
}

/// A comma list of integers. A malformed one is logged and gives none.
std::vector<int> ParseContentIntegers(const std::string& text);

void WarnOfUnknownMember(const std::string& text, std::string_view enumName);

/// Reads a member of an enumeration that counts from 0 by its exact name or its number, and warns of anything else.
template <NamedEnum E>
std::optional<E> ParseContentEnum(const std::string& text, std::string_view enumName) {
    if (const auto named = ParseEnum<E>(text)) return named;
    const auto number = NumberFormat::TryParseInt(text);
    if (number && *number >= 0 && *number < std::ssize(EnumEntries<E>())) return static_cast<E>(*number);
    WarnOfUnknownMember(text, enumName);
    return std::nullopt;
}

}  // namespace bramble
