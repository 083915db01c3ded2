#include "services/streaming/ImageDownload.h"

#include "platform/system/Files.h"
#include "services/device/DeviceBridge.h"

namespace bramble {

bool SaveDownloadedImage(const std::filesystem::path& path, std::string_view bytes, std::string_view subject) {
    try {
        Files::Write(path, bytes);
    } catch (const std::system_error& error) {
        Logger::WarnCh(LogChannels::Asset, fmt::format("Writing stream failed. {} {}", subject, error.what()));
        return false;
    }
    NoBackupUtil::SetDoNotBackup(path);
    return true;
}

// A name made from an address can be empty, "." or "..", all of which exist as folders.
bool IsImageOnDevice(const std::filesystem::path& path) {
    std::error_code ignored;
    return std::filesystem::is_regular_file(path, ignored);
}

}  // namespace bramble
