#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace bramble {

/// The few loading-screen texts that are needed before there is any content to take them from.
class HardCodedText {
public:
    static constexpr char LOADING_SCREEN_DOWNLOADING_ASSET_BUNDLE_MANIFEST_KEY[] = "LoadingScreenDownloadingManifest";
    static constexpr char LOADING_SCREEN_DOWNLOADING_ASSET_BUNDLES_KEY[] = "LoadingScreenDownloading";
    static constexpr char LOADING_SCREEN_DOWNLOADING_ASSET_BUNDLES_WITH_SIZE_KEY[] = "LoadingScreenDownloadingWithSize";
    static constexpr char LOADING_SCREEN_CACHED_ASSET_BUNDLES_WITH_SIZE_KEY[] = "LoadingScreenCachedWithSize";
    static constexpr char LOADING_SCREEN_LOADCACHED_ASSET_BUNDLES_WITH_SIZE_KEY[] = "LoadingScreenLoadCachedWithSize";

    /// In the device's language when there is a translation, else in English.
    static std::optional<std::string> GetString(std::string_view textKey);

    static std::string LoadingScreenDownloadingAssetBundleManifest();
    static std::string LoadingScreenDownloadingAssetBundles();
    /// Sizes are in megabytes.
    static std::string LoadingScreenDownloadingAssetBundlesWithSize(float doneSize, float totalSize);
    static std::string LoadingScreenCachedAssetBundlesWithSize(float doneSize, float totalSize);
};

}  // namespace bramble
