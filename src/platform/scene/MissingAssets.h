#pragma once

#include <set>
#include <string>
#include <string_view>

namespace bramble {

/// Remembers what was asked for and not found. The game carries on without it; tests fail on it.
class MissingAssets {
public:
    /// `kind` is "sprite", "clip", "view", "text" and so on.
    static void Report(std::string_view kind, std::string_view name);
    /// The entries so far, as "kind name", and forgets them.
    static std::set<std::string> Take();
};

}  // namespace bramble
