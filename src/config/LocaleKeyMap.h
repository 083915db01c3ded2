#pragma once

#include <optional>
#include <string>

namespace bramble {

/// From the device's language to the key of a language in the content.
class LocaleKeyMap {
public:
    /// Nothing for a language that the game has never been offered in.
    static std::optional<std::string> GetIso6391Key(const std::string& systemLanguage);
    /// Chinese gets its region from the device's country; any other key stays.
    static std::string ProcessKeyFromIso6391(const std::string& key);
    static std::string GetSystemIso6391Key(const std::string& fallback);
};

}  // namespace bramble
