/*
 * Puts a data-use notice in front of the loading panel and holds back the caller's callback until
 * Continue is pressed. AddToRootUI decides whether the notice is needed and stores a mark that it
 * is open; Close runs OnClose, which resets the mark before it calls back.
 */
#include "app/screens/NewUserGDPR.h"

#include "app/GameManager.h"
#include "app/screens/LoadingPanel.h"
#include "platform/system/Preferences.h"
#include "profile/UserProfile.h"
#include "services/Links.h"
#include "ui/Ui.h"

namespace bramble {

BRAMBLE_COMPONENT(NewUserGDPR);

void NewUserGDPR::Describe(ComponentType<NewUserGDPR>& type) {
    type.Field("MainText", &NewUserGDPR::MainText);
    type.Field("Continue", &NewUserGDPR::Continue);
    type.Field("Privacy", &NewUserGDPR::Privacy);
    type.Field("Terms", &NewUserGDPR::Terms);
    type.Field("Pane", &NewUserGDPR::Pane);
}

void NewUserGDPR::AddToRootUI(std::function<void()> callback) {
    // A lastActiveTime of 0 opens the panel whatever is stored. With a time of 5, a stored 0 calls
    // back at once and a stored 1 opens the panel again.
    if (GameManager::profile()->lastActiveTime != 0 && Preferences::GetInt(GDPR_VIEWED) != OPEN_GDPR) return callback();
    Preferences::SetInt(GDPR_VIEWED, OPEN_GDPR);
    const Ref<NewUserGDPR> panel = RootUI::Open<NewUserGDPR>("UI/NewUserGDPR");
    panel->node().SetLocalZ(LoadingPanel::kInFrontZ);
    panel->OnClose = [callback = std::move(callback)] {
        Preferences::SetInt(GDPR_VIEWED, CLOSE_GDPR);
        callback();
    };
}

void NewUserGDPR::Setup() {
    MainText->text = Lang::GetString("NewUserMainText");
    Continue->SetText("NewUserContinue", /*localise=*/true);
    Privacy->SetText("NewUserPrivacy", /*localise=*/true);
    Terms->SetText("NewUserTerms", /*localise=*/true);
    Continue->OnClick.Add(this, [this] { Close(); });
    Privacy->OnClick.Add(this, [] { OpenUrl("faqLink"); });
    Terms->OnClick.Add(this, [] { OpenUrl("NewUserTermsURL"); });
    Pane->ShowCloseButton = false;
    Pane->OnSymbolUpdated();
}

void NewUserGDPR::OpenUrl(const std::string& key) { Links::OpenWebPage(Lang::GetString(key)); }

void NewUserGDPR::Close() {
    for (const auto& button : {Continue, Privacy, Terms}) button->ClearOnClick();
    // The callback may destroy this panel, so the Ref is tested afterwards and the node is touched
    // only if the panel still exists.
    const Ref<NewUserGDPR> self = this;
    if (OnClose) OnClose();
    if (self) node().Destroy();
}

}  // namespace bramble
