#pragma once

#include <algorithm>
#include <iterator>
#include <memory>

namespace bramble {

template <class List, class Value>
bool Contains(const List& list, const Value& value) {
    return std::find(std::begin(list), std::end(list), value) != std::end(list);
}

/// The first element that matches, or null.
template <class List, class Predicate>
auto FindIf(List& list, Predicate matches) -> decltype(std::addressof(*std::begin(list))) {
    const auto found = std::find_if(std::begin(list), std::end(list), matches);
    return found == std::end(list) ? nullptr : std::addressof(*found);
}

/// The value of `key` in a map, or null.
template <class Map, class Key>
auto FindValue(Map& map, const Key& key) -> decltype(std::addressof(map.begin()->second)) {
    const auto found = map.find(key);
    return found == map.end() ? nullptr : std::addressof(found->second);
}

/// Removes the first occurrence only, and says whether there was one.
template <class List, class Value>
bool RemoveFirst(List& list, const Value& value) {
    const auto found = std::find(list.begin(), list.end(), value);
    if (found == list.end()) return false;
    list.erase(found);
    return true;
}

}  // namespace bramble
