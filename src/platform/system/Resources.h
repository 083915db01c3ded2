#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace bramble {

/// The built-in resources, by key and kind. A key is a path with no extension ("config/gameConfig"); the kind is the
/// extension (".bin"). Keys often come from the server, so one never resolves outside the root. Main thread only.
class Resources {
public:
    /// "share/bramble" beside the folder of the executable, unless one was set.
    static std::filesystem::path Root();
    static void SetRoot(std::filesystem::path root);

    static bool Exists(std::string_view key, std::string_view kind);
    static std::optional<std::string> Load(std::string_view key, std::string_view kind);
    /// A resource of any of the plain kinds ".txt", ".json" and ".bin".
    static std::optional<std::string> LoadData(std::string_view key);
    /// The keys of that kind in and below `folder`, sorted.
    static std::vector<std::string> List(std::string_view folder, std::string_view kind);

    /// Supplies a resource from memory, ahead of the built-in one. Nothing for `bytes` hides it.
    static void Provide(std::string_view key, std::string_view kind, std::optional<std::string> bytes);
};

}  // namespace bramble
