#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace bramble {

/// Writes a downloaded image whole or not at all. A failure is logged with `subject`.
bool SaveDownloadedImage(const std::filesystem::path& path, std::string_view bytes, std::string_view subject);

bool IsImageOnDevice(const std::filesystem::path& path);

}  // namespace bramble
