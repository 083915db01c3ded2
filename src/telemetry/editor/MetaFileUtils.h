#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace bramble {

/// Reads and writes the identifier in the metadata file that an asset editor keeps beside a village file.
struct MetaFileUtils {
    static constexpr char EmptyMetaTemplate[] = "fileFormatVersion: 2\nguid: {0}\nTextScriptImporter:\n  userData: \n";

    /// Nothing for a text that is too short to hold one.
    static std::optional<std::string> GetGuidFromMetaString(const std::string& meta);
    static std::optional<std::string> GetGuidFromMeta(const std::filesystem::path& path);
    static void OverwriteWithEmptyMetaFileUsingGuid(const std::filesystem::path& path, const std::string& guid);
};

}  // namespace bramble
