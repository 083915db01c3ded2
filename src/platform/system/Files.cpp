/*
 * Finds the game's data folder and reads, replaces, deletes and sets aside files. Write fills a
 * temporary file through WriteAll and then renames it over the target, so a failed write leaves
 * the old content in place. Write reports failure by throwing, the others by their return value.
 */
#include "platform/system/Files.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <system_error>

#include "foundation/AppWide.h"

namespace bramble {
namespace {

namespace fs = std::filesystem;

fs::path DefaultDataFolder() {
    // A relative or empty XDG_DATA_HOME is ignored, as it would depend on the working directory.
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data == '/') return fs::path(data) / "bramble";
    const char* home = std::getenv("HOME");
    return fs::path(home ? home : ".") / ".local/share/bramble";
}

struct DataLocation {
    fs::path folder = DefaultDataFolder();
};

// One write may take only part of the bytes, so it repeats with the remainder and retries after a
// signal. On false, errno holds the cause.
bool WriteAll(int file, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(file, bytes.data(), bytes.size());
        if (written < 0 && errno != EINTR) return false;
        if (written > 0) bytes.remove_prefix(written);
    }
    return ::fdatasync(file) == 0;
}

}  // namespace

Files::Path Files::DataFolder() { return AppWide<DataLocation>::Get().folder; }

void Files::SetDataFolder(Path folder) { AppWide<DataLocation>::Get().folder = std::move(folder); }

std::optional<Files::Path> Files::Inside(const Path& root, std::string_view name) {
    // The explicit length 2 keeps the NUL in the set of refused characters.
    if (name.empty() || name.find_first_of(std::string_view("\\\0", 2)) != std::string_view::npos) return std::nullopt;
    const Path relative(name);
    // Appending an absolute path with / would discard the root.
    if (relative.has_root_path()) return std::nullopt;
    // Compares whole steps: "a..b" passes, "a/../b" does not.
    for (const Path& step : relative) {
        if (step == "..") return std::nullopt;
    }
    return root / relative;
}

bool Files::Exists(const Path& path) {
    std::error_code ignored;
    return fs::exists(path, ignored);
}

std::optional<std::string> Files::Read(const Path& path) {
    std::error_code error;
    const auto size = fs::file_size(path, error);
    if (error) return std::nullopt;
    std::string bytes(size, '\0');
    // A file that turns out shorter than its size fails instead of giving partial content; an
    // empty file gives an empty string.
    if (!std::ifstream(path, std::ios::binary).read(bytes.data(), std::ssize(bytes))) return std::nullopt;
    return bytes;
}

void Files::Write(const Path& path, std::string_view bytes) {
    if (path.has_parent_path()) fs::create_directories(path.parent_path());
    const std::string temporary = path.string() + ".tmp";
    const int file = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (file < 0) throw std::system_error(errno, std::generic_category(), "Cannot write " + path.string());

    // The cause is saved now because close may overwrite errno.
    int failure = WriteAll(file, bytes) ? 0 : errno;
    ::close(file);
    if (failure == 0 && ::rename(temporary.c_str(), path.c_str()) != 0) failure = errno;
    if (failure == 0) return;
    Delete(temporary);
    throw std::system_error(failure, std::generic_category(), "Cannot write " + path.string());
}

bool Files::Delete(const Path& path) {
    std::error_code ignored;
    return fs::remove(path, ignored);
}

bool Files::SetAside(const Path& path) {
    Path aside = path.string() + ".damaged";
    // Renaming would replace an earlier copy, so it looks for a free name: .damaged, .damaged2,
    // .damaged3.
    for (int copy = 2; Exists(aside); ++copy) aside = path.string() + ".damaged" + std::to_string(copy);
    std::error_code error;
    fs::rename(path, aside, error);
    return !error;
}

}  // namespace bramble
