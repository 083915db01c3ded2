#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace bramble {

class Files {
public:
    using Path = std::filesystem::path;

    /// Where saves, caches and preferences live: "bramble" in the XDG data folder, unless one was set.
    static Path DataFolder();
    static void SetDataFolder(Path folder);

    /// `root/name`, or nothing for a name that is empty, absolute or holds "..". Every name that came from outside
    /// goes through here.
    static std::optional<Path> Inside(const Path& root, std::string_view name);

    static bool Exists(const Path& path);
    /// Nothing if the file is missing or cannot be read.
    static std::optional<std::string> Read(const Path& path);
    /// Writes to a temporary name and renames, so the file is always whole. Makes the folders it needs.
    /// Throws std::system_error, leaving the old file as it was.
    static void Write(const Path& path, std::string_view bytes);
    /// True if a file was removed.
    static bool Delete(const Path& path);
    /// Renames a damaged file to a free name beside it, so that it is kept but not read again. False if that failed.
    static bool SetAside(const Path& path);
};

}  // namespace bramble
