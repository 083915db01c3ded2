#pragma once

#include "foundation/Ref.h"
#include "services/bundles/AssetBundleLoader.h"

namespace bramble {

/// Owns the downloaded bundles: loads them at start-up, follows the language, and answers for their assets.
class AssetBundleManager : public Tracked {
public:
    static AssetBundleManager& Instance();

    /// Fetches the manifest and the start-up bundles behind the loading screen, once a process. A failure restarts the
    /// game, and the next start-up tries again.
    Routine LoadAssetBundlesForStartUpRoutine();
    /// Makes the next start-up load fetch the manifest again.
    void ClearManifest() { manifestLoader.reset(); }

    void StartWatchingForLanguageChanges();
    void UninstallBundleByLanguageChecker();
    Routine LoadAssetBundlesForLanguageRoutine(std::string languageKey);
    /// True once after a language's bundles have arrived in the background.
    bool GetAndClearIfBackgroundAssetBundleLoaded() { return std::exchange(backgroundBundlesLoaded, false); }

    void SetRoutineHelperOverride(RoutineRunner& runner);
    void ClearRoutineHelperOverride();
    RoutineHelper& GetRoutineHelper();

    void RegisterManifestEntries(const std::vector<BundleManifestEntry>& entries);
    void RegisterAssetBundle(const BundleManifestEntry& entry, std::shared_ptr<const AssetBundle> bundle);

    /// Bundles hold their assets under bare names, so "UI/icons/shield" is looked up as "shield".
    static std::string_view GetResourceNameForFlatAbStructure(std::string_view name);
    /// From the first bundle that holds the name.
    std::optional<std::string_view> LoadResource(std::string_view name, std::string_view kind) const;

    std::vector<BundleManifestEntry> ManifestEntries;

private:
    struct ManifestProgressHandler;
    struct BundleProgressHandler;
    struct StartupAssetBundleLoaderProgressHandler;
    struct BackgroundAssetBundleLoaderProgressHandler;

    void OnLanguageChangeHandler(const std::string& languageKey);

    Ref<RoutineRunner> routineHelper;
    /// Present from the start of a start-up load until one fails.
    std::shared_ptr<AssetBundleManifestLoader> manifestLoader;
    /// Owned by the background load, so that it also goes if that is stopped.
    std::weak_ptr<AssetBundleByLanguageLoader> bundleByLanguageLoader;
    bool backgroundBundlesLoaded = false;
    BundlesByUrl bundlesByUrl;
};

/// Puts the bundles in front of the built-in resources.
struct ResourceLoader {
    static std::optional<std::string> Load(std::string_view name, std::string_view kind);
};

}  // namespace bramble
