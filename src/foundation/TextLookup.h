#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "foundation/Replacements.h"

namespace bramble {

struct NumberSeparators {
    std::string group = ",";
    std::string decimal = ".";
};

/// How the layers below the game reach the player's language. Lang fills it in; until then a key stands for itself.
struct TextLookup {
    static TextLookup& Get();

    /// The text of `key` with its placeholders filled.
    static std::string Text(std::string_view key, const Replacements& replacements = {});
    /// The same for a key that a language may leave out, which gives "".
    static std::string OptionalText(std::string_view key);

    /// The text of a key in the player's language or else in English. `required` is false for an optional key.
    std::function<std::optional<std::string>(std::string_view key, bool required)> find;
    NumberSeparators separators;
};

}  // namespace bramble
