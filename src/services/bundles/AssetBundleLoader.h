#pragma once

#include <tsl/ordered_map.h>

#include "services/bundles/AssetBundleManifestLoader.h"

namespace bramble {

using BundlesByUrl = tsl::ordered_map<std::string, std::shared_ptr<const AssetBundle>>;

/// Loads, one after another, the bundles that are needed at start-up or for a language. It keeps none of them.
class AssetBundleLoader {
public:
    static constexpr float DownloadProgressStuckTimeOutSeconds = 30;

    struct Progress {
        /// Of the whole load, in which every bundle weighs the same, and of the current bundle; both 0 to 1.
        float percentage = 0;
        float filePercent = 0;
        std::int64_t sizesBytes = 0;
        std::int64_t totalBytesForAllBundles = 0;
        bool isCached = true;
    };

    struct IProgressHandler {
        virtual ~IProgressHandler() = default;
        virtual void OnBundleLoadStart() {}
        virtual void OnBundleLoadProgress(const Progress&) {}
        virtual void OnBundleLoadComplete(const BundleManifestEntry&, std::shared_ptr<const AssetBundle>) {}
        virtual void OnBundleRetry(const BundleManifestEntry&, ErrorCode, const std::string& /*error*/, int /*attempt*/,
                                   int /*retries*/) {}
        virtual void OnBundleLoadFailed(const BundleManifestEntry&) {}
        virtual void OnBundleLoadFinished() {}
    };

    virtual ~AssetBundleLoader() = default;
    virtual bool ShouldLoadAssetBundle(const BundleManifestEntry& entry, const std::string& langKey) const;

    /// The loader, the table and the handler must outlive the routine. It ends at the first bundle that cannot be had.
    Routine LoadViaRoutine(std::vector<BundleManifestEntry> manifestEntries, const BundlesByUrl& existingAssetBundles,
                           std::string langKey, IProgressHandler& progressHandler) const;
};

class AssetBundleByLanguageLoader : public AssetBundleLoader {
public:
    bool ShouldLoadAssetBundle(const BundleManifestEntry& entry, const std::string& langKey) const override;
};

}  // namespace bramble
