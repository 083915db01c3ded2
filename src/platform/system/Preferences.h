#pragma once

#include <string>
#include <string_view>

namespace bramble {

/// The player's key-and-value store: one file in the data folder, read on first use. A key holds a number or a text;
/// asked for as the other kind, it reads as absent. Changes reach the disk within the frame. Main thread only.
class Preferences {
public:
    static int GetInt(std::string_view key, int fallback = 0);
    static std::string GetString(std::string_view key, std::string_view fallback = {});
    static bool HasKey(std::string_view key);

    static void SetInt(std::string_view key, int value);
    static void SetString(std::string_view key, std::string_view value);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();

    /// Writes pending changes now. A failure is logged.
    static void Save();
};

}  // namespace bramble
