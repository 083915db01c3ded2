/*
 * Picks the manifest entries a load needs and fetches them in manifest order, reporting each step
 * to a handler. LoadViaRoutine gives each chosen entry a BundleLoad, whose Attempt is repeated
 * until there is a bundle or the attempts run out; in the latter case the whole load ends. Bundles
 * the caller already holds are handed back without a download. The derived loader changes only the
 * choice of entries.
 */
#include "services/bundles/AssetBundleLoader.h"

#include "foundation/Containers.h"
#include "services/ServicesPresenter.h"

namespace bramble {
namespace {

constexpr int kAttempts = 3;
constexpr double kRetryPauseSeconds = 5;
// The manifest gives no versions: a changed bundle is told by its checksum.
constexpr int kVersion = 1;
// Keeps a wild size in the manifest from overflowing the total.
constexpr std::int64_t kLargestBundle = std::int64_t{1} << 40;
constexpr auto kChannel = LogChannels::AssetBundle;

// One bundle's turn in a load.
struct BundleLoad {
    const BundleManifestEntry& entry;
    AssetBundleLoader::IProgressHandler& handler;
    float progressBefore;
    float share;
    std::int64_t totalBytes;
    // Asked once, before the first attempt, so the whole turn is reported the same way even if a
    // download fills the cache meanwhile. It reads `entry`, which therefore has to be declared
    // above it.
    bool isCached = BundleCache::IsVersionCached(entry.url, kVersion);
    std::shared_ptr<const AssetBundle> bundle;

    void Report(float filePercent) const {
        // For the second of four bundles, half loaded, the whole stands at 0.25 + 0.5 * 0.25 =
        // 0.375.
        handler.OnBundleLoadProgress(
            {progressBefore + filePercent * share, filePercent, entry.sizeBytes, totalBytes, isCached});
    }

    Routine Attempt(int attempt) {
        Logger::InfoCh(kChannel, fmt::format("Begining bundle attempt {}/{} for '{}'.", attempt, kAttempts, entry.url));
        auto request =
            WWWUtils::CreateWWWLoadFromCacheOrDownloadWithTryCatch(entry.url, kVersion, entry.crc, entry.local);
        // WWWUtils has logged the reason. The attempt still counts, but there is no retry notice
        // and no pause.
        if (!request) co_return;

        const WebRequest& web = *request->web;
        TimeoutHelper timeout(AssetBundleLoader::DownloadProgressStuckTimeOutSeconds);
        const Routine download = timeout.Watch(web, [this](float progress) { Report(progress); });
        co_await download;

        if (timeout.TimedOut())
            Logger::WarnCh(kChannel, fmt::format("Timeout downloading asset bundle '{}'.", entry.url));
        // Progress below 1 also catches a request that ended early without giving an error.
        if (timeout.TimedOut() || !web.error.empty() || web.progress < 1) {
            handler.OnBundleRetry(entry, ErrorCode::ASSET_BUNDLE_DOWNLOAD_TIMEOUT_ERROR,
                                  timeout.TimedOut() ? "Timed out." : web.error, attempt, kAttempts);
        } else if (bundle = request->Bundle(); !bundle) {
            handler.OnBundleRetry(entry, ErrorCode::ASSET_BUNDLE_DOWNLOAD_ERROR, kNotABundle, attempt, kAttempts);
        }
        if (!bundle) co_await WaitSeconds(kRetryPauseSeconds);
    }
};

}  // namespace

bool AssetBundleLoader::ShouldLoadAssetBundle(const BundleManifestEntry& entry, const std::string& langKey) const {
    return entry.shouldLoadOnStartup || Contains(entry.shouldLoadOnLanguage, langKey);
}

// Start-up bundles are passed over unless they list the language too.
bool AssetBundleByLanguageLoader::ShouldLoadAssetBundle(const BundleManifestEntry& entry,
                                                        const std::string& langKey) const {
    return Contains(entry.shouldLoadOnLanguage, langKey);
}

Routine AssetBundleLoader::LoadViaRoutine(std::vector<BundleManifestEntry> manifestEntries,
                                          const BundlesByUrl& existingAssetBundles, std::string langKey,
                                          IProgressHandler& progressHandler) const {
    Logger::DebugCh(kChannel, "Starting asset bundle load.");
    progressHandler.OnBundleLoadStart();

    std::vector<BundleManifestEntry> selected;
    std::int64_t totalBytes = 0;
    for (const auto& entry : manifestEntries) {
        if (!ShouldLoadAssetBundle(entry, langKey)) continue;
        selected.push_back(entry);
        totalBytes += std::clamp<std::int64_t>(entry.sizeBytes, 0, kLargestBundle);
    }
    Logger::DebugCh(kChannel, fmt::format("Found {}/{} which should be loaded at start up.", selected.size(),
                                          manifestEntries.size()));
    // The default values put the display at 0 before the first bundle has anything to report.
    if (!selected.empty()) progressHandler.OnBundleLoadProgress({});

    float progress = 0;
    for (const auto& entry : selected) {
        BundleLoad load{entry, progressHandler, progress, 1.0f / static_cast<float>(selected.size()), totalBytes};
        // Moved on before the `continue` below, so a bundle already held counts as well: with four
        // bundles, the third starts at 0.5 either way.
        progress += load.share;
        // Looked up anew for each entry, because the handler may add to this table during the
        // load. A second entry with the same address then gets the bundle just loaded.
        if (existingAssetBundles.contains(entry.url)) {
            load.Report(1);
            progressHandler.OnBundleLoadComplete(entry, existingAssetBundles.at(entry.url));
            continue;
        }

        for (int attempt = 1; !load.bundle && attempt <= kAttempts; ++attempt) co_await load.Attempt(attempt);
        if (!load.bundle) {
            if (entry.shouldLoadOnStartup) AssetBundleManifestLoader::DeleteCachedManifestKeys();
            progressHandler.OnBundleLoadFailed(entry);
            co_return progressHandler.OnBundleLoadFinished();
        }
        if (!load.bundle->MainAsset().empty()) Presenter<ServicesPresenter>().InstantiateMainAsset(*load.bundle);
        progressHandler.OnBundleLoadComplete(entry, load.bundle);
        // A cached bundle needs this report: its request is done from the start, so Watch ends
        // without calling back.
        load.Report(1);
    }
    Logger::DebugCh(kChannel, "Finishing asset bundle load.");
    progressHandler.OnBundleLoadFinished();
}

}  // namespace bramble
