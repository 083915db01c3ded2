/*
 * Drives the sign-in prompts and the developer login through the game's screens and checks the
 * login requests that reach the gateway. In the first test a fake platform account refuses and
 * then accepts, and accepting loads the village again under the new identity. The second fills in
 * the developer form and ends in the village as a debug user.
 */
#include "config/EnvConfig.h"
#include "platform/system/Preferences.h"
#include "platform/system/Scenes.h"
#include "platform/widgets/InputWidget.h"
#include "profile/login/PlatformIdentity.h"
#include "profile/screens/DevLogin.h"
#include "profile/screens/LoginPrompts.h"
#include "tests/support/screens/Journey.h"
#include "views/world/WorldView.h"

namespace bramble {
namespace {

using testing::SizeIs;

// Answers at once, inside Authenticate(). A refusal leaves no local user, so a test has to set
// `accepts` before it clicks to sign in.
struct PhoneAccount : GooglePlayPlatform {
    std::optional<PlatformUser> LocalUser() const override { return user; }
    void Authenticate(std::function<void(bool, const std::string&)> done) override {
        if (accepts) user = PlatformUser{"g-1", "Gwen"};
        done(accepts, accepts ? "" : "Cancelled");
    }

    bool accepts = false;
    std::optional<PlatformUser> user;
};

using LoginScreens = Journey;

TEST_F(LoginScreens, SigningInFromThePromptLogsInAgainWithTheNewIdentity) {
    Start();
    // No platform account is installed or enabled yet, so the request to show the prompt does
    // nothing.
    LoginPrompt::ShowIfValid("Not on this device");
    EXPECT_FALSE(LoginPrompt::Exists());

    auto& account = InstallPresenter<GooglePlayPlatform, PhoneAccount>();
    game().envConfig->googlePlayEnabled = true;
    LoginPrompt::ShowIfValid("Sign in to see your achievements.");
    // While a prompt is open a second request is dropped, and the first message stays.
    LoginPrompt::ShowIfValid("A second message");
    EXPECT_EQ(TextOf("LoginDialog/message"), "Sign in to see your achievements.");
    Screenshot("login_prompt");
    Click("signIn");
    ASSERT_TRUE(LoginPrompt::Exists());
    Hit(Key::Escape);
    EXPECT_FALSE(LoginPrompt::Exists());

    account.accepts = true;
    SmallLoginPrompt::ShowIfValid();
    Screenshot("login_prompt_small");
    Click("signIn");
    // Waiting for the old view to go first keeps WaitForVillage() from being satisfied by the
    // village that is being left.
    WaitFor([] { return !WorldView::current(); });
    WaitForVillage();
    EXPECT_EQ(gateway().Requests(ReqRepType::AllInOneLogin).back().reqAllInOneLogin->googlePlayId, "g-1");
    EXPECT_FALSE(LoginPrompt::CanShow());
}

TEST_F(LoginScreens, ADeveloperLogsInByNameToTheHostThatWasTyped) {
    gateway().On(ReqRepType::Login, [](sandbox::Realm&, const BaseReq&, BaseResp& response) {
        response.respLogin.Ensure().clide = "player";
    });
    Launch();
    Scenes::Get().Load("DevLogin");
    Screenshot("dev_login");
    Find("host")->Get<InputWidget>()->SetText("127.0.0.1");
    Click("username");
    Type("wren");
    Click("debug");
    Click("login");
    WaitForVillage();
    const auto logins = gateway().Requests(ReqRepType::Login);
    ASSERT_THAT(logins, SizeIs(1));
    EXPECT_EQ(logins[0].reqLogin->key, "wren");
    EXPECT_EQ(Preferences::GetString("pref.dev.username"), "wren");
    EXPECT_TRUE(game().debugUser);
}

}  // namespace
}  // namespace bramble
