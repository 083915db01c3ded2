#pragma once

#include <string>

namespace bramble {

class AssetBundle;

/// What content loading needs from the screen.
class ServicesPresenter {
public:
    virtual ~ServicesPresenter() = default;

    /// The loading screen, before any language has been loaded.
    virtual void ShowPreloader(const std::string& /*text*/) {}
    virtual void SetPreloaderText(const std::string& /*text*/) {}
    virtual void SetPreloaderProgress(float /*fraction*/) {}
    virtual void HidePreloader() {}

    /// Puts the bundle's main view into the scene for good, unless a node of its name is there.
    virtual void InstantiateMainAsset(const AssetBundle&) {}
    /// The start-up bundles are in, so placeholder pictures can be replaced.
    virtual void StartUpBundlesLoaded() {}
};

}  // namespace bramble
