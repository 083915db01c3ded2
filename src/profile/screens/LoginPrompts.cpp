/*
 * Shows the sign-in prompts and keeps one app-wide reference per prompt type, so that a second
 * ShowIfValid opens no second copy. ShowOnce asks the prompt type whether it may appear and stores
 * the new prompt, which Shown later finds for Exists and Hide. A click on the button starts a
 * service's login and passes it a callback that goes back to the game's login.
 */
#include "profile/screens/LoginPrompts.h"

#include "app/GameManager.h"
#include "foundation/Logger.h"
#include "profile/login/LoginStrategies.h"
#include "ui/Ui.h"

namespace bramble {
namespace {

// A prompt already marked for destruction counts as gone, so a new one can open although the
// reference still leads to the old one.
template <class Prompt>
Prompt* Shown() {
    Prompt* prompt = AppWide<Ref<Prompt>>::Get().Get();
    return prompt && !prompt->IsMarkedForDestruction() ? prompt : nullptr;
}

/// Null when nothing new was shown.
template <class Prompt>
Prompt* ShowOnce(const char* name, const char* view) {
    // Resolved per prompt type: LoginPrompt has its own CanShow, which also logs, while
    // SmallLoginPrompt uses the inherited one.
    const bool canShow = Prompt::CanShow();
    Logger::InfoCh(LogChannels::UI, fmt::format("{} canShow: {}. prev instance: {}", name, canShow ? "True" : "False",
                                                Shown<Prompt>() ? name : "null"));
    if (!canShow || Shown<Prompt>()) return nullptr;
    return (AppWide<Ref<Prompt>>::Get() = RootUI::Add<Prompt>(view)).Get();
}

}  // namespace

BRAMBLE_COMPONENT(SignInInvitation);
BRAMBLE_COMPONENT(LoginPrompt);
BRAMBLE_COMPONENT(SmallLoginPrompt);

void SignInInvitation::Describe(ComponentType<SignInInvitation>& type) {
    type.Field("LoginButton", &SignInInvitation::LoginButton);
    type.Handler("LoginButtonClicked", &SignInInvitation::LoginButtonClicked);
}

bool SignInInvitation::CanShow() { return LoginStrategy::FindInvitable() != nullptr; }

void SignInInvitation::Start() { LoginButton->SetText("LoginGP", /*localise=*/true); }

// Starts one login at most: the first enabled service wins, Google Play before Game Center. Either
// pointer may be null, and without an enabled service the click does nothing.
void SignInInvitation::LoginButtonClicked() {
    const GameManager& game = GameManager::instance();
    for (const auto& service : {game.googlePlayLogin, game.gameCenterLogin}) {
        if (service && service->isEnabled())
            return service->StartPromptedLogin([] { GameManager::instance().GotoLogin(); }, [] {});
    }
}

void LoginPrompt::Describe(ComponentType<LoginPrompt>& type) {
    type.Field("messageLabel", &LoginPrompt::messageLabel);
    type.Handler("Close", &LoginPrompt::Close);
}

bool LoginPrompt::CanShow() {
    const GameManager& game = GameManager::instance();
    // This block only logs; the answer comes from SignInInvitation::CanShow alone.
    if (const auto service = game.googlePlayLogin ? game.googlePlayLogin : game.gameCenterLogin) {
        Logger::InfoCh(
            LogChannels::UI,
            fmt::format("{}{} logged in: {}", game.googlePlayLogin ? "GooglePlay enabled:" : "GameCenter enabled:",
                        service->isEnabled() ? "True" : "False", service->isLoggedIn() ? "True" : "False"));
    }
    return SignInInvitation::CanShow();
}

void LoginPrompt::ShowIfValid(const std::string& message) {
    // While a dialog is open ShowOnce gives null, so the message of the first call stays.
    if (auto* prompt = ShowOnce<LoginPrompt>("LoginPrompt", "UI/LoginDialog")) prompt->messageLabel->text = message;
}

bool LoginPrompt::Exists() { return Shown<LoginPrompt>() != nullptr; }

void LoginPrompt::Hide() {
    if (auto* prompt = Shown<LoginPrompt>()) prompt->Close();
}

void SmallLoginPrompt::ShowIfValid() { ShowOnce<SmallLoginPrompt>("SmallLoginPrompt", "UI/SmallLoginPrompt"); }

void SmallLoginPrompt::Hide() {
    if (auto* prompt = Shown<SmallLoginPrompt>()) prompt->node().Destroy();
}

}  // namespace bramble
