/*
 * Takes the guid from the second line of a metadata text, and writes a fresh metadata file around
 * a given guid.
 */
#include "telemetry/editor/MetaFileUtils.h"

#include <fmt/format.h>

#include "foundation/StringUtils.h"
#include "platform/system/Files.h"

namespace bramble {

std::optional<std::string> MetaFileUtils::GetGuidFromMetaString(const std::string& meta) {
    constexpr std::string_view kLabel = "guid: ";
    const auto lines = StringUtils::Split(meta, '\n');
    // For "guid: ab12" the result is "ab12", while a bare "guid: " gives an empty string rather
    // than nothing.
    if (lines.size() < 2 || lines[1].size() < kLabel.size()) return std::nullopt;
    return lines[1].substr(kLabel.size());
}

std::optional<std::string> MetaFileUtils::GetGuidFromMeta(const std::filesystem::path& path) {
    // A failed read becomes an empty text, which is too short to hold a guid.
    return path.empty() ? std::nullopt : GetGuidFromMetaString(Files::Read(path).value_or(""));
}

void MetaFileUtils::OverwriteWithEmptyMetaFileUsingGuid(const std::filesystem::path& path, const std::string& guid) {
    if (!path.empty()) Files::Write(path, fmt::format(EmptyMetaTemplate, guid));
}

}  // namespace bramble
