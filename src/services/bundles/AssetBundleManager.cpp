/*
 * Holds the app's manifest entries and bundles, and finds assets in them. At start-up the manifest
 * comes first and its handler fills ManifestEntries; the bundles chosen from these then go into
 * bundlesByUrl. After a success the manager listens for language changes, each of which starts a
 * background load for the new language. The nested handlers carry the loaders' events to the
 * manager's tables, the log and the loading screen. ResourceLoader asks the bundles before the
 * built-in resources.
 */
#include "services/bundles/AssetBundleManager.h"

#include "app/GameManager.h"
#include "config/HardCodedText.h"
#include "config/Lang.h"
#include "foundation/Containers.h"
#include "foundation/DebugUtils.h"
#include "foundation/NumberFormat.h"
#include "foundation/Rounding.h"
#include "foundation/RoutineHelperManager.h"
#include "platform/system/Device.h"
#include "platform/system/Resources.h"
#include "services/ServicesPresenter.h"

namespace bramble {
namespace {

constexpr auto kChannel = LogChannels::AssetBundle;

// Has to be paired with HideLoadingScreen, which also takes back the request to keep the screen
// awake.
void ShowLoadingScreen(const std::string& text) {
    Presenter<ServicesPresenter>().ShowPreloader(text);
    Device::Get().KeepScreenAwake(true);
}

void HideLoadingScreen() {
    Device::Get().KeepScreenAwake(false);
    Presenter<ServicesPresenter>().HidePreloader();
}

void RestartWith(ErrorCode code) {
    GameManager::instance().RestartDueToError("AssetBundleDownloadFailedError", true, code);
}

// Turns to float before dividing, so fractions survive: 1572864 bytes give 1.5.
float Megabytes(std::int64_t bytes) { return static_cast<float>(bytes) / 1024 / 1024; }

}  // namespace

// Shows the manifest load on the loading screen. Both endings hide the screen; a success leaves
// the entries with the manager, while a failure clears the manifest and asks for a restart.
struct AssetBundleManager::ManifestProgressHandler : AssetBundleManifestLoader::IProgressHandler {
    explicit ManifestProgressHandler(AssetBundleManager& owner) : manager(owner) {}

    void OnStartManifestLoad() override {
        ShowLoadingScreen(HardCodedText::LoadingScreenDownloadingAssetBundleManifest());
        Logger::DebugCh(kChannel, "Starting manifest load - showing loading screen.");
    }

    void OnManifestLoadProgress(float percentage) override {
        Presenter<ServicesPresenter>().SetPreloaderProgress(percentage);
        Logger::DebugCh(kChannel, "Manifest load progress " + NumberFormat::General(percentage) + ".");
    }

    void OnClearCachedManifestDueToError() override {
        Logger::DebugCh(kChannel, "Manifest load caused cached version to be cleared.");
    }

    void OnManifestLoadSuccess(const std::vector<BundleManifestEntry>& entries) override {
        // Has to happen within this call, because the start-up routine reads ManifestEntries as
        // soon as the manifest load returns.
        manager.RegisterManifestEntries(entries);
        HideLoadingScreen();
        Logger::DebugCh(kChannel, "Manifest load success - hiding loading screen.");
    }

    void OnManifestLoadFailure(AssetBundleManifestLoader&) override {
        Logger::DebugCh(kChannel, "Manifest load failed - hiding loading screen.");
        HideLoadingScreen();
        manager.ClearManifest();
        RestartWith(ErrorCode::ASSET_BUNDLE_MANIFEST_DOWNLOAD_ERROR);
    }

    AssetBundleManager& manager;
};

// The part that start-up and background loads share: each bundle that arrives is counted and
// handed to the manager, and each failed attempt is logged with the language. The derived handlers
// supply the wording and decide what is shown on screen.
struct AssetBundleManager::BundleProgressHandler : AssetBundleLoader::IProgressHandler {
    BundleProgressHandler(AssetBundleManager& owner, std::string language)
        : manager(owner), langKey(std::move(language)) {}

    void OnBundleLoadComplete(const BundleManifestEntry& entry, std::shared_ptr<const AssetBundle> bundle) override {
        LogLoaded(entry.url);
        // Counts bundles that the manager held before as well, since the loader reports those as
        // complete too.
        ++NumberOfBundlesLoaded;
        manager.RegisterAssetBundle(entry, std::move(bundle));
    }

    void OnBundleRetry(const BundleManifestEntry& entry, ErrorCode code, const std::string& error, int attempt,
                       int retries) override {
        Logger::ErrorCh(kChannel, code,
                        fmt::format("{}{}' attempt ({}/{}) for language key '{}'. Will retry. {}", RetryPrefix(),
                                    entry.url, attempt, retries, langKey, error));
    }

    virtual void LogLoaded(const std::string& url) const = 0;
    virtual const char* RetryPrefix() const = 0;

    AssetBundleManager& manager;
    std::string langKey;
    int NumberOfBundlesLoaded = 0;
};

// Drives the loading screen during the start-up load and decides at its end whether the game goes
// on or restarts.
struct AssetBundleManager::StartupAssetBundleLoaderProgressHandler : BundleProgressHandler {
    using BundleProgressHandler::BundleProgressHandler;

    void OnBundleLoadStart() override {
        Logger::InfoCh(kChannel, "Started download of asset bundles.");
        ShowLoadingScreen(HardCodedText::LoadingScreenDownloadingAssetBundles());
    }

    void OnBundleLoadProgress(const AssetBundleLoader::Progress& progress) override {
        // An estimate, as every bundle weighs the same in `percentage`. After the first of two
        // bundles, with 2000000 bytes in all, it gives 1000000, whatever the size of that first
        // one.
        const std::int64_t loaded =
            TruncateToLong(static_cast<float>(progress.totalBytesForAllBundles) * progress.percentage);
        Logger::DebugCh(kChannel, fmt::format("Bundle load progress {}, {}/{}.",
                                              NumberFormat::General(progress.percentage), loaded, progress.sizesBytes));
        // Chooses between two functions that take the same arguments; the call with both sizes in
        // megabytes follows below.
        const auto text = progress.isCached ? HardCodedText::LoadingScreenCachedAssetBundlesWithSize
                                            : HardCodedText::LoadingScreenDownloadingAssetBundlesWithSize;
        Presenter<ServicesPresenter>().SetPreloaderProgress(progress.percentage);
        Presenter<ServicesPresenter>().SetPreloaderText(
            text(Megabytes(loaded), Megabytes(progress.totalBytesForAllBundles)));
    }

    // The loader stops at the first bundle it cannot get, so this count ends as 0 or 1.
    void OnBundleLoadFailed(const BundleManifestEntry&) override { ++errors; }

    // The loader calls this after a failure as well as after a success, so the loading screen is
    // hidden here and not in OnBundleLoadFailed.
    void OnBundleLoadFinished() override {
        Logger::InfoCh(kChannel, fmt::format("Finished download of asset bundles with {} errors.", errors));
        HideLoadingScreen();
        if (errors > 0) {
            RestartWith(ErrorCode::ASSET_BUNDLE_DOWNLOAD_ERROR);
            manager.ClearManifest();
        } else {
            Presenter<ServicesPresenter>().StartUpBundlesLoaded();
            // Comes only after a success, so a language change during the first start-up load does
            // not start a background load beside it.
            manager.StartWatchingForLanguageChanges();
        }
    }

    void LogLoaded(const std::string& url) const override {
        Logger::InfoCh(kChannel, fmt::format("Downloaded asset bundle '{}' complete.", url));
    }
    const char* RetryPrefix() const override { return "Error downloading asset bundle '"; }

    int errors = 0;
};

// Leaves the loading screen alone and does not override OnBundleLoadFailed, so a language bundle
// that cannot be had shows up in the log but does not restart the game.
struct AssetBundleManager::BackgroundAssetBundleLoaderProgressHandler : BundleProgressHandler {
    using BundleProgressHandler::BundleProgressHandler;

    void OnBundleLoadStart() override {
        Logger::DebugCh(kChannel, "Started background download of asset bundles.");
        manager.backgroundBundlesLoaded = false;
    }

    void OnBundleLoadFinished() override {
        Logger::DebugCh(kChannel, "Finished background download of asset bundles.");
        // One bundle is enough, even if a later one failed. It stays false when the language
        // needed none.
        manager.backgroundBundlesLoaded = NumberOfBundlesLoaded > 0;
    }

    void LogLoaded(const std::string& url) const override {
        Logger::DebugCh(kChannel, fmt::format("Background downloaded asset bundle '{}'.", url));
    }
    const char* RetryPrefix() const override { return "Error background downloading asset bundle '"; }
};

AssetBundleManager& AssetBundleManager::Instance() { return AppWide<AssetBundleManager>::Get(); }

Routine AssetBundleManager::LoadAssetBundlesForStartUpRoutine() {
    // The loader doubles as the mark that start-up has begun, so a second call returns here
    // whether the first is still waiting or has finished.
    if (manifestLoader) {
        co_return Logger::LogCh(kChannel, "Skipping asset bundle for start up because it looks like its already done.");
    }
    // Held here too, because a failure drops the member while the load is still running.
    const auto loader = manifestLoader = std::make_shared<AssetBundleManifestLoader>();
    // The handlers are locals of this routine and so stay alive across its waits, which the
    // loaders rely on.
    ManifestProgressHandler manifestHandler(*this);
    co_await loader->LoadViaRoutine(manifestHandler);

    const AssetBundleLoader bundleStartupLoader;
    StartupAssetBundleLoaderProgressHandler handler(*this, Lang::GetSelectedLocaleKey());
    // The entries are copied into the loader's routine, but bundlesByUrl goes by reference and
    // grows through `handler` during the load. The language is the one selected when the handler
    // was made, even if it changes meanwhile.
    co_await bundleStartupLoader.LoadViaRoutine(ManifestEntries, bundlesByUrl, handler.langKey, handler);
}

void AssetBundleManager::StartWatchingForLanguageChanges() {
    // Removing first keeps a repeated call from leaving two handlers, which would start two loads
    // for each change.
    UninstallBundleByLanguageChecker();
    Lang::OnLanguageChange().Add(this, [this](const std::string& key) { OnLanguageChangeHandler(key); });
}

void AssetBundleManager::UninstallBundleByLanguageChecker() { Lang::OnLanguageChange().Remove(this); }

void AssetBundleManager::OnLanguageChangeHandler(const std::string& languageKey) {
    GetRoutineHelper().StartRoutine(LoadAssetBundlesForLanguageRoutine(languageKey));
}

// Takes the key by value, because the routine can outlive the string that the language event
// passed by reference.
Routine AssetBundleManager::LoadAssetBundlesForLanguageRoutine(std::string languageKey) {
    Logger::DebugCh(kChannel, fmt::format("Starting background load of asset bundles for language '{}'.", languageKey));
    // The member does not own the loader; the `loader` local below does. It therefore expires by
    // itself when that routine ends, however it ends, and no flag has to be reset.
    const bool inProgress = !bundleByLanguageLoader.expired();
    if (inProgress || !manifestLoader || !manifestLoader->ManifestEntries) {
        // Both endings bring the quote that closes the language key.
        co_return Logger::WarnCh(kChannel, fmt::format("Skipping asset bundle load for language '{}{}", languageKey,
                                                       inProgress ? "' because one is already in progress."
                                                                  : "' because manifest wasn't already available."));
    }
    const auto loader = std::make_shared<AssetBundleByLanguageLoader>();
    bundleByLanguageLoader = loader;
    BackgroundAssetBundleLoaderProgressHandler handler(*this, languageKey);
    // The dereferenced entries are copied into the routine, so dropping the manifest loader during
    // the wait does not disturb this load.
    co_await loader->LoadViaRoutine(*manifestLoader->ManifestEntries, bundlesByUrl, languageKey, handler);
}

void AssetBundleManager::SetRoutineHelperOverride(RoutineRunner& runner) {
    const DebugLogMethod trace(LogChannels::AssetBundle_HiResolution);
    routineHelper = runner;
}

void AssetBundleManager::ClearRoutineHelperOverride() {
    const DebugLogMethod trace(LogChannels::AssetBundle_HiResolution);
    // Asks the runner to stop its routines while it can still be reached. With no override set,
    // the shared helper is left alone.
    if (routineHelper) routineHelper->StopAllRoutines();
    routineHelper.Reset();
}

// Chosen anew at each call, so an override takes effect from the next routine started and does not
// move one already running.
RoutineHelper& AssetBundleManager::GetRoutineHelper() {
    return routineHelper ? *routineHelper : RoutineHelperManager::GetRoutineHelper();
}

void AssetBundleManager::RegisterManifestEntries(const std::vector<BundleManifestEntry>& entries) {
    for (const auto& entry : entries) {
        const auto sameAddress = [&entry](const BundleManifestEntry& known) { return known.url == entry.url; };
        // The first entry for an address wins; a later one is dropped even if its checksum or size
        // differs.
        if (!FindIf(ManifestEntries, sameAddress)) ManifestEntries.push_back(entry);
    }
}

void AssetBundleManager::RegisterAssetBundle(const BundleManifestEntry& entry,
                                             std::shared_ptr<const AssetBundle> bundle) {
    // emplace leaves an existing bundle in place, and with it the views that LoadResource has
    // handed out from it. A null bundle is not stored and falls through to the log line.
    if (bundle && bundlesByUrl.emplace(entry.url, std::move(bundle)).second) return;
    Logger::DebugCh(kChannel, fmt::format("Ignoring asset budle '{}' as its already loaded.", entry.url));
}

// "icons/items/shield" gives "shield", to match the flat names in a bundle. "shield", "/shield"
// and "icons/" come back unchanged. The result points into `name` and lives no longer than that
// does.
std::string_view AssetBundleManager::GetResourceNameForFlatAbStructure(std::string_view name) {
    const auto slash = name.rfind('/');
    if (slash == std::string_view::npos || slash == 0 || slash + 1 == name.size()) return name;
    const std::string_view stripped = name.substr(slash + 1);
    Logger::DebugCh(LogChannels::ResourceLoader,
                    fmt::format("Stripping name to match AB flat structure '{}' -> '{}'.", name, stripped));
    return stripped;
}

std::optional<std::string_view> AssetBundleManager::LoadResource(std::string_view name, std::string_view kind) const {
    Logger::DebugCh(LogChannels::ResourceLoader, fmt::format("Finding asset '{}' from bundles.", name));
    const std::string_view flatName = GetResourceNameForFlatAbStructure(name);
    // Takes the first bundle, in the order they were added, that has the name in any kind. Only
    // that bundle is then asked for `kind`.
    const auto* holder = FindIf(bundlesByUrl, [flatName](const auto& held) { return held.second->Contains(flatName); });
    const auto bytes = holder ? holder->second->Load(flatName, kind) : std::nullopt;
    if (!bytes)
        Logger::DebugCh(LogChannels::ResourceLoader, fmt::format("Failed to find asset '{}' from bundles.", flatName));
    return bytes;
}

std::optional<std::string> ResourceLoader::Load(std::string_view name, std::string_view kind) {
    // Bundles come first, so a downloaded asset stands in for a built-in one of the same name and
    // kind. The bytes are copied, which frees the caller from the bundle's lifetime. The fallback
    // gets the full name, with its folders.
    if (const auto bytes = AssetBundleManager::Instance().LoadResource(name, kind)) return std::string(*bytes);
    return Resources::Load(name, kind);
}

}  // namespace bramble
