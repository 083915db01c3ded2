/*
 * Finds the bytes of a resource by a file name made of key and kind, first in a map of provided
 * entries and then among the files under the root. A map entry without bytes hides the file of
 * that name, so a missing entry and an empty one mean different things. A name that Files::Inside
 * refuses reads as a missing file.
 */
#include "platform/system/Resources.h"

#include "foundation/AppWide.h"
#include "foundation/Containers.h"
#include "platform/system/Files.h"

namespace bramble {
namespace {

namespace fs = std::filesystem;

// An executable at /opt/x/bin/app gives /opt/x/share/bramble. If the link cannot be read, the
// result is the relative path share/bramble.
fs::path InstalledRoot() {
    std::error_code ignored;
    return fs::read_symlink("/proc/self/exe", ignored).parent_path().parent_path() / "share/bramble";
}

struct Library {
    fs::path root = InstalledRoot();
    std::map<std::string, std::optional<std::string>> provided;
};

Library& TheLibrary() { return AppWide<Library>::Get(); }

std::string FileName(std::string_view key, std::string_view kind) { return std::string(key).append(kind); }

}  // namespace

fs::path Resources::Root() { return TheLibrary().root; }

void Resources::SetRoot(fs::path root) { TheLibrary().root = std::move(root); }

bool Resources::Exists(std::string_view key, std::string_view kind) {
    const std::string name = FileName(key, kind);
    if (const auto* bytes = FindValue(TheLibrary().provided, name)) return bytes->has_value();
    const auto path = Files::Inside(Root(), name);
    return path && Files::Exists(*path);
}

std::optional<std::string> Resources::Load(std::string_view key, std::string_view kind) {
    const std::string name = FileName(key, kind);
    if (const auto* bytes = FindValue(TheLibrary().provided, name)) return *bytes;
    const auto path = Files::Inside(Root(), name);
    return path ? Files::Read(*path) : std::nullopt;
}

std::optional<std::string> Resources::LoadData(std::string_view key) {
    const std::array kinds{".txt", ".json", ".bin"};
    // Memory is searched for all the kinds before the disk is, so a provided ".bin" wins over a
    // ".txt" file. The first entry found ends the search, even one that hides.
    for (const char* kind : kinds) {
        if (const auto* bytes = FindValue(TheLibrary().provided, FileName(key, kind))) return *bytes;
    }
    for (const char* kind : kinds) {
        if (auto bytes = Load(key, kind)) return bytes;
    }
    return std::nullopt;
}

std::vector<std::string> Resources::List(std::string_view folder, std::string_view kind) {
    std::set<std::string> names;
    std::error_code ignored;
    if (const auto path = folder.empty() ? Root() : Files::Inside(Root(), folder)) {
        for (const auto& entry : fs::recursive_directory_iterator(*path, ignored)) {
            if (entry.is_regular_file(ignored)) names.insert(entry.path().lexically_relative(Root()).generic_string());
        }
    }
    // Joining an empty name adds a closing slash: "config" becomes "config/", which does not match
    // "configOld/a.bin". An empty folder gives an empty prefix, which matches every name.
    const std::string prefix = (fs::path(folder) / "").generic_string();
    for (const auto& [name, bytes] : TheLibrary().provided) {
        if (bytes && name.starts_with(prefix)) names.insert(name);
        if (!bytes) names.erase(name);
    }

    std::vector<std::string> keys;
    for (const std::string& name : names) {
        if (name.ends_with(kind)) keys.push_back(name.substr(0, name.size() - kind.size()));
    }
    return keys;
}

void Resources::Provide(std::string_view key, std::string_view kind, std::optional<std::string> bytes) {
    TheLibrary().provided[FileName(key, kind)] = std::move(bytes);
}

}  // namespace bramble
