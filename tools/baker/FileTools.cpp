/*
 * Reads, replaces and lists files for the baker. Bytes pass through unchanged, and a write goes to
 * a temporary file beside the target, which then takes its place.
 */
#include "FileTools.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace bramble::baker {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& file) {
    std::ostringstream bytes;
    bytes << std::ifstream(file, std::ios::binary).rdbuf();
    return std::move(bytes).str();
}

void WriteFile(const fs::path& file, std::string_view bytes) {
    // ReadFile gives an empty string for a missing file too, so without the exists check a new
    // empty file would not be created.
    if (fs::exists(file) && ReadFile(file) == bytes) return;
    if (file.has_parent_path()) fs::create_directories(file.parent_path());
    const fs::path temporary = file.string() + ".partial";
    std::ofstream out(temporary, std::ios::binary);
    out.write(bytes.data(), std::ssize(bytes));
    out.close();
    // Closing flushes the last bytes, so a failed write shows here, before the rename replaces the
    // old file.
    if (!out) throw std::runtime_error("cannot write " + file.string());
    fs::rename(temporary, file);
}

std::vector<fs::path> FilesBelow(const fs::path& folder, std::string_view extension) {
    std::vector<fs::path> files;
    if (!fs::is_directory(folder)) return files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        const bool wanted = extension.empty() || entry.path().extension() == extension;
        if (wanted && entry.is_regular_file()) files.push_back(entry.path());
    }
    // Directory iteration has no set order.
    std::sort(files.begin(), files.end());
    return files;
}

}  // namespace bramble::baker
