#pragma once

#include "ui/root/GameUiPanel.h"

namespace bramble {

/// What the back key opens when it has nothing to close.
class ConfirmQuitGamePanel : public GameUiPanel {
public:
    static constexpr char RESOURCE_NAME[] = "UI/ConfirmQuitGame";

    static void Describe(ComponentType<ConfirmQuitGamePanel>& type);
    /// Replaces one that is open.
    static void CreateAndAddToRoot();
    static bool Exists();

    void Remove() { node().Destroy(); }
    void OnYesClicked();
    void OnNoClicked() { Remove(); }
};

}  // namespace bramble
