/*
 * Warns that the shield will break and counts its time down. The panel raises yesClicked for its
 * opener and removes itself after either answer; the countdown reads the profile each frame.
 */
#include "hud/village/ShieldPanels.h"

#include "app/GameManager.h"
#include "foundation/DateUtils.h"
#include "profile/UserProfile.h"
#include "ui/Ui.h"
#include "views/overlays/IconWithTextUI.h"

namespace bramble {

BRAMBLE_COMPONENT(ShieldAreYouSurePanel);
BRAMBLE_COMPONENT(ShieldCountDownUI);

void ShieldAreYouSurePanel::Describe(ComponentType<ShieldAreYouSurePanel>& type) {
    type.Field("ShieldLabel", &ShieldAreYouSurePanel::ShieldLabel);
    type.Handler("OnYesClicked", &ShieldAreYouSurePanel::OnYesClicked);
    type.Handler("OnNoClicked", &ShieldAreYouSurePanel::OnNoClicked);
    // Closing the panel counts as a no, so yesClicked is not raised.
    type.Handler("Close", &ShieldAreYouSurePanel::OnNoClicked);
}

ShieldAreYouSurePanel* ShieldAreYouSurePanel::CreateAndAddToRoot() {
    return RootUI::Open<ShieldAreYouSurePanel>(RESOURCE_NAME);
}

void ShieldAreYouSurePanel::Start() {
    // Written once at the start, so the time does not run on while the panel is open.
    UIUtils::SetKey(ShieldLabel, "BreakShield",
                    {{"time", DateUtils::CreateFriendlyTimeSpanString(GameManager::profile()->GetShieldRemaining())}});
}

void ShieldAreYouSurePanel::OnYesClicked() {
    // Raised before Remove, because the event belongs to the panel being destroyed.
    yesClicked();
    Remove();
}

void ShieldCountDownUI::Start() {
    userProfile = GameManager::profile();
    overlay = node().Get<IconWithTextUI>();
    if (overlay) overlay->SetImagePath("Bramble Atlas V00.Icon_Shield");
}

void ShieldCountDownUI::FrameStep() {
    if (!userProfile || !overlay) return;
    const TimeSpan remaining = userProfile->GetShieldRemaining();
    // Hides the whole node once the time is up; nothing in this class shows it again.
    if (remaining <= TimeSpan::Zero()) return node().SetActive(false);
    overlay->SetText(DateUtils::CreateFriendlyTimeSpanString(remaining));
}

}  // namespace bramble
