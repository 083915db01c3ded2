/*
 * Counts the uses of each key, and forgets a key when its count returns to zero.
 */
#pragma once

#include <map>

namespace bramble {

template <class Key>
class ReferenceCounter {
public:
    void Increase(const Key& key) { ++referenceCounts[key]; }

    // A key without an entry is ignored, so an extra Decrease cannot make a count negative.
    void Decrease(const Key& key) {
        const auto entry = referenceCounts.find(key);
        if (entry != referenceCounts.end() && --entry->second == 0) referenceCounts.erase(entry);
    }

    int GetCountForKey(const Key& key) const {
        const auto entry = referenceCounts.find(key);
        return entry == referenceCounts.end() ? 0 : entry->second;
    }

private:
    std::map<Key, int> referenceCounts;
};

}  // namespace bramble
