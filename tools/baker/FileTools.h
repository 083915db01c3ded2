#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace bramble::baker {

/// Empty when the file does not exist.
std::string ReadFile(const std::filesystem::path& file);
/// By rename, so that a running game never sees half a file. A file that has these bytes already is left alone.
void WriteFile(const std::filesystem::path& file, std::string_view bytes);
/// The files below a folder, sorted; only those with the extension if one is given.
std::vector<std::filesystem::path> FilesBelow(const std::filesystem::path& folder, std::string_view extension = {});

}  // namespace bramble::baker
