#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace bramble {

/// A downloadable archive of assets under flat file names ("shield.png"), read in place. It holds data only.
///
/// Layout, with big-endian 32-bit lengths: "BRMB1", the main asset's name, the number of assets, and then each asset's
/// name and bytes, every one behind its length.
class AssetBundle {
public:
    /// Null unless every length fits and nothing is left over.
    static std::shared_ptr<const AssetBundle> Open(std::string archive);
    static std::string Pack(const std::map<std::string, std::string>& files, std::string_view mainAsset = {});
    static std::uint32_t Crc(std::string_view archive);

    /// Holds an asset of that name, of whatever kind.
    bool Contains(std::string_view name) const;
    /// `kind` is the extension. The bytes live as long as the bundle.
    std::optional<std::string_view> Load(std::string_view name, std::string_view kind) const;
    /// The name of a view asset in the bundle; empty if it has no main asset.
    std::string_view MainAsset() const { return mainAsset; }
    const std::map<std::string_view, std::string_view>& Files() const { return files; }

private:
    std::string archive;
    std::string_view mainAsset;
    std::map<std::string_view, std::string_view> files;
};

}  // namespace bramble
