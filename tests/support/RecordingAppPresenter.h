#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/AppPresenter.h"

namespace bramble {

/// Remembers what the rules asked to be shown.
struct RecordingAppPresenter : AppPresenter {
    void StartTransition(SceneDestination destination, std::function<void()>, TransitionType) override {
        transitions.push_back(destination);
    }
    void ShowCover() override { covered = true; }
    void TransitionOut() override { covered = false; }
    void ShowLoadingPanel(const std::string& text) override { loadingText = text; }
    void SetLoadingProgress(float fraction) override { loadingProgress = fraction; }
    void AddLoadingProgress(float fraction) override { loadingProgress += fraction; }
    void HideLoadingPanel() override { loadingText.reset(); }
    void ShowDialog(Dialog dialog) override { dialogs.push_back(std::move(dialog)); }
    void ShowUpgradeDialog(bool, Dialog dialog) override { ShowDialog(std::move(dialog)); }
    void SendSupportReport(int) override { ++supportReports; }
    void ShowToast(const std::string& text) override { toasts.push_back(text); }

    /// Closes the dialog on top.
    void CloseDialog(bool clickedOk = true) {
        const Dialog dialog = dialogs.at(dialogs.size() - 1);
        dialogs.pop_back();
        if (dialog.onClosed) dialog.onClosed(clickedOk);
    }

    std::vector<SceneDestination> transitions;
    std::vector<Dialog> dialogs;
    std::vector<std::string> toasts;
    /// Absent while the loading panel is hidden.
    std::optional<std::string> loadingText;
    float loadingProgress = 0;
    bool covered = false;
    int supportReports = 0;
};

}  // namespace bramble
