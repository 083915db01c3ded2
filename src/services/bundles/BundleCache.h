#pragma once

#include <filesystem>

#include "platform/system/Web.h"
#include "services/bundles/AssetBundle.h"

namespace bramble {

/// Downloaded bundles on disk, by address and version. Only a bundle that was checked whole ever gets there.
class BundleCache {
public:
    static bool IsVersionCached(const std::string& url, int version);
    /// Null if it is not there, is damaged, or has another checksum than `crc`.
    static std::shared_ptr<const AssetBundle> Load(const std::string& url, int version,
                                                   std::optional<std::uint32_t> crc = {});
    /// Checks a download and keeps it. Null if it is no bundle or has another checksum than `crc`.
    static std::shared_ptr<const AssetBundle> Store(const std::string& url, int version,
                                                    std::optional<std::uint32_t> crc, std::string archive);
    static void Clear();
};

/// Why a download that came through whole gave no bundle.
inline constexpr char kNotABundle[] =
    "Asset bundle was missing from the download. Perhaps it is for the wrong platform?";

/// A bundle on its way from the cache, or from the web into the cache.
struct BundleRequest {
    /// Null until `web` is done, and then if it failed or brought no sound bundle.
    std::shared_ptr<const AssetBundle> Bundle();

    std::string url;
    int version = 0;
    std::optional<std::uint32_t> crc;
    std::shared_ptr<WebRequest> web;
    std::shared_ptr<const AssetBundle> bundle;
};

}  // namespace bramble
