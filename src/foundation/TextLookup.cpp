/*
 * Passes key lookups to the `find` function set on the one shared TextLookup. With no function or
 * no text found, Text gives back the key and OptionalText an empty string.
 */
#include "foundation/TextLookup.h"

#include "foundation/AppWide.h"
#include "foundation/StringUtils.h"

namespace bramble {

TextLookup& TextLookup::Get() { return AppWide<TextLookup>::Get(); }

std::string TextLookup::Text(std::string_view key, const Replacements& replacements) {
    const auto text = Get().find ? Get().find(key, true) : std::nullopt;
    // Placeholders are filled only in a text that was found.
    return text ? StringUtils::ReplaceParametersInString(*text, replacements) : std::string(key);
}

std::string TextLookup::OptionalText(std::string_view key) {
    return Get().find ? Get().find(key, false).value_or("") : "";
}

}  // namespace bramble
