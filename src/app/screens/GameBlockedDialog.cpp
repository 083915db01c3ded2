/*
 * Switches an upgrade dialog between its forced and its optional layout, and opens the forum page
 * on request.
 */
#include "app/screens/GameBlockedDialog.h"

#include "config/Lang.h"
#include "platform/scene/ComponentType.h"
#include "services/Links.h"

namespace bramble {

BRAMBLE_COMPONENT(GameBlockedDialog);

void GameBlockedDialog::Describe(ComponentType<GameBlockedDialog>& type) {
    type.Field("ForcedUpgradeHolder", &GameBlockedDialog::ForcedUpgradeHolder);
    type.Field("OptionalUpgradeHolder", &GameBlockedDialog::OptionalUpgradeHolder);
    type.Handler("GotoForums", &GameBlockedDialog::GotoForums);
}

void GameBlockedDialog::SetUpUpgradeDialog(bool isForcedUpgrade) {
    // The two holders get opposite states, so one layout shows at a time. Either holder may be
    // left unset.
    if (ForcedUpgradeHolder) ForcedUpgradeHolder->SetActive(isForcedUpgrade);
    if (OptionalUpgradeHolder) OptionalUpgradeHolder->SetActive(!isForcedUpgrade);
}

// The address is a language string, so each language can have its own.
void GameBlockedDialog::GotoForums() { Links::OpenWebPage(Lang::GetString("forumFeedbackLink")); }

}  // namespace bramble
