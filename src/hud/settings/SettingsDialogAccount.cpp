/*
 * Runs the account and support side of the settings dialog. Clicks on the sign-in and sign-out
 * buttons reach the two login strategies held by GameManager. A sign-in that succeeds leaves for
 * the login flow, while a sign-out keeps the dialog and sets its buttons anew from the strategies'
 * state. PremiumSupport decides both the label of the contact button and whether a click opens the
 * feedback screen or a web page.
 */
#include "app/GameManager.h"
#include "config/GameConfig.h"
#include "foundation/Logger.h"
#include "foundation/ServerTime.h"
#include "hud/settings/SettingsDialog.h"
#include "profile/UserProfile.h"
#include "profile/login/LoginStrategies.h"
#include "services/Links.h"
#include "telemetry/screens/FeedbackScreen.h"
#include "ui/Ui.h"

namespace bramble {
namespace {

constexpr double kDaysOfPremiumSupport = 8;
constexpr char kAndroidService[] = "google play";
constexpr char kIosService[] = "game center";

LoginStrategy* AndroidLogin() { return GameManager::instance().googlePlayLogin.get(); }
LoginStrategy* IosLogin() { return GameManager::instance().gameCenterLogin.get(); }

// Both buttons go dark for a null or disabled strategy; otherwise exactly one of the pair is
// wanted.
void ShowButtons(const LoginStrategy* strategy, NodeOf signIn, NodeOf signOut) {
    // The null test is folded into this flag, so the isLoggedIn calls below are reached only with
    // a strategy.
    const bool enabled = strategy && strategy->isEnabled();
    UIUtils::SetActiveIfExists(signIn, enabled && !strategy->isLoggedIn());
    UIUtils::SetActiveIfExists(signOut, enabled && strategy->isLoggedIn());
}

void SignIn(LoginStrategy* strategy, const char* serviceName) {
    if (!strategy) return;
    // The callback keeps the bare pointer and may run after SignIn has returned, so serviceName
    // must be a string that lives on, as the constants above do.
    const auto restart = [serviceName] {
        GameManager::instance().GotoLogin();
        Logger::InfoCh(LogChannels::Login, fmt::format("User clicked {} login - succeeded", serviceName));
    };
    strategy->StartPromptedLogin(restart, [] {});
}

}  // namespace

bool SettingsDialog::ShouldShowButtonsForLoginStrategy(const LoginStrategy* strategy) {
    // Null has to be caught before the debug line, which already reads from the strategy.
    if (!strategy) {
        Logger::Warn("Cannot check if buttons for null login strategy should be shown.");
        return false;
    }
    Logger::Debug(fmt::format("Should show login buttons for '{}' - enabled = {}, hasInteractiveLogin = {}",
                              strategy->ClassName(), strategy->isEnabled() ? "True" : "False",
                              strategy->hasInteractiveLogin() ? "True" : "False"));
    return strategy->isEnabled() && strategy->hasInteractiveLogin();
}

void SettingsDialog::SetupLoginButtons() {
    ShowButtons(AndroidLogin(), googlePlayLogin, googlePlayLogout);
    ShowButtons(IosLogin(), gameCenterLogin, gameCenterLogout);
}

void SettingsDialog::SignOut(LoginStrategy* strategy, const char* serviceName) {
    if (!strategy) return;
    // Logout can end after the dialog has gone, so the panel is held as a Ref and tested. The log
    // line is written either way.
    strategy->Logout([panel = Ref(this), serviceName] {
        Logger::InfoCh(LogChannels::Login, fmt::format("User clicked {} logout - succeeded", serviceName));
        if (panel) panel->SetupLoginButtons();
    });
}

void SettingsDialog::OnGooglePlayLoginClicked() { SignIn(AndroidLogin(), kAndroidService); }
void SettingsDialog::OnGooglePlayLogoutClicked() { SignOut(AndroidLogin(), kAndroidService); }
void SettingsDialog::OnGameCenterLoginClicked() { SignIn(IosLogin(), kIosService); }
void SettingsDialog::OnGameCenterLogoutClicked() { SignOut(IosLogin(), kIosService); }

bool SettingsDialog::PremiumSupport() {
    if (!GameManager::gameConfig()->FeatureEnabled(FeatureFlags::BasicSupport)) return true;
    const UserProfile& profile = GameManager::currentProfile();
    // With the flag on, a profile without lottery qualifies by age alone: 7.9 days after its
    // creation it still does, at exactly 8 it no longer does.
    return profile.lottery || (ServerTime::Now() - profile.GetCreationTime()).TotalDays() < kDaysOfPremiumSupport;
}

void SettingsDialog::SettingsContactLabel() {
    // OnContactClicked asks the same PremiumSupport, so a change to the rule belongs there and not
    // here, or label and action would part.
    if (contactButton) contactButton->SetText(Lang::GetString(PremiumSupport() ? "ContactSupport" : "basicSupport"));
}

void SettingsDialog::OnContactClicked() {
    if (PremiumSupport()) {
        FeedbackScreen::Show();
    } else {
        Links::OpenWebPage(Lang::GetString("basicSupportLink"));
    }
}

void SettingsDialog::OnFAQClicked() { Links::OpenWebPage(Lang::GetString("faqLink")); }
void SettingsDialog::OnForumClicked() { Links::OpenWebPage(Lang::GetString("forumFeedbackLink")); }

}  // namespace bramble
