/*
 * Keeps at most one quit question on screen, where yes shuts the GameManager down and any other
 * answer just removes the panel.
 */
#include "app/screens/ConfirmQuitGamePanel.h"

#include "app/GameManager.h"
#include "app/screens/LoadingPanel.h"
#include "ui/Ui.h"

namespace bramble {
namespace {

Ref<ConfirmQuitGamePanel>& Instance() { return AppWide<Ref<ConfirmQuitGamePanel>>::Get(); }

}  // namespace

BRAMBLE_COMPONENT(ConfirmQuitGamePanel);

void ConfirmQuitGamePanel::Describe(ComponentType<ConfirmQuitGamePanel>& type) {
    type.Handler("OnYesClicked", &ConfirmQuitGamePanel::OnYesClicked);
    type.Handler("OnNoClicked", &ConfirmQuitGamePanel::OnNoClicked);
    // Closing counts as a no, so the game goes on.
    type.Handler("Close", &ConfirmQuitGamePanel::OnNoClicked);
}

void ConfirmQuitGamePanel::CreateAndAddToRoot() {
    if (Exists()) Instance()->Remove();
    Instance() = RootUI::Open<ConfirmQuitGamePanel>(RESOURCE_NAME);
    // A loading panel at -200 would cover the question, so it moves to -300, in front.
    if (Instance() && LoadingPanel::shared()) Instance()->node().SetLocalZ(LoadingPanel::kInFrontZ);
}

// A panel marked for destruction can still be referenced, but no longer counts as open.
bool ConfirmQuitGamePanel::Exists() { return Instance() && !Instance()->IsMarkedForDestruction(); }

void ConfirmQuitGamePanel::OnYesClicked() { GameManager::instance().Shutdown(); }

}  // namespace bramble
