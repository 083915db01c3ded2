#pragma once

#include "app/SceneDestination.h"

#include <functional>
#include <string>

namespace bramble {

struct ProfileSettingsTO;

// What the flow of the application needs from the screen: scene changes, the loading panel and plain dialogs.
class AppPresenter {
public:
    struct Dialog {
        std::string message;
        std::string okText{};
        // Empty for a dialog with one button.
        std::string cancelText{};
        std::function<void(bool clickedOk)> onClosed{};
        // The view to use in place of the standard dialog.
        std::string viewAsset{};
        // Must be seen although the loading panel is up.
        bool aboveLoadingPanel = false;
    };

    virtual ~AppPresenter() = default;

    // The hub is being made: time to set up the components that live as long as the process.
    virtual void AppInitializing() {}
    virtual void ApplySettings(const ProfileSettingsTO&) {}

    virtual void StartTransition(SceneDestination, std::function<void()> /*onComplete*/, TransitionType) {}
    virtual bool IsTransitionInProgress() const { return false; }
    // The door that hides the screen while a world is fetched and built.
    virtual void ShowCover() {}
    virtual bool IsCoverPlaying() const { return false; }
    virtual void TransitionOut() {}
    // Forgets the loaded resources and the streamed textures.
    virtual void ClearResourceCaches() {}
    /// Back to the village, when the territory map is open.
    virtual void LeaveTerritoryMap() {}

    virtual void ShowLoadingPanel(const std::string& /*text*/) {}
    virtual void ShowRandomLoadingTip() {}
    virtual void SetLoadingProgress(float /*fraction*/) {}
    virtual void AddLoadingProgress(float /*fraction*/) {}
    virtual void HideLoadingPanel() {}

    // On top of whatever panel is open.
    virtual void ShowDialog(Dialog) {}
    virtual void ShowUpgradeDialog(bool /*isForcedUpgrade*/, Dialog) {}
    /// Opens a mail to customer support and sends the log after it.
    virtual void SendSupportReport(int /*reason*/) {}
    virtual void ShowToast(const std::string& /*text*/) {}
};

}  // namespace bramble
