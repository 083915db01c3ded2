/*
 * Drives the settings dialog, the village chooser and the prompt to sign in by clicking named
 * nodes, then reads the result from the profile, the recorded audits or a callback. A test sets up
 * its content, saved state or login strategy before `Start()`, and opens its panel only
 * afterwards. A click that closes a panel is followed by `Run(1)` before the test looks for what
 * is gone.
 */
#include <gmock/gmock.h>

#include "foundation/ServerTime.h"
#include "hud/settings/SelectVillagePanel.h"
#include "hud/settings/SettingsDialog.h"
#include "profile/login/LoginStrategies.h"
#include "tests/support/screens/PanelFixture.h"
#include "ui/Ui.h"

namespace bramble {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;
using SettingsPanels = PanelFixture;

TEST_F(SettingsPanels, OpeningSendsNothingAndEachTapSendsTheWholeRecord) {
    UseBuiltInContent();
    state.profileData->settings->energySaving = true;
    Start();
    SettingsDialog::Show(true);
    Screenshot("settings");
    EXPECT_THAT(audits, IsEmpty());
    EXPECT_FALSE(Find("advanced"));
    EXPECT_FALSE(Find("videos")) << "no advert is ever ready here, so none is offered";

    // Energy saving was switched on before the start, so this tap turns it off and the second one
    // turns it on again. Three taps give three audits, of which one is `EnergySavingOff`.
    Click("energy");
    EXPECT_FALSE(profile().Settings().energySaving);
    Click("sfx");
    Click("energy");
    ASSERT_THAT(audits, SizeIs(3));
    EXPECT_THAT(EventsNamed("EnergySavingOff"), SizeIs(1));
    EXPECT_FALSE(profile().Settings().sfx);
    Stage::Get().SetScreenSize(960, 720);
    Frames(2);
    Screenshot("settings_narrow");
    Click("help");
    Screenshot("settings_help");
}

TEST_F(SettingsPanels, TheSupportFormIsForTheFirstEightDays) {
    content.Enable(FeatureFlags::BasicSupport);
    Start();
    profile().creationTime = ServerTime::Now();
    // 191 hours is one short of 8 x 24 = 192. The next hour reaches the limit exactly, so the last
    // moment of the eighth day is already outside.
    clock.Advance(191h);
    EXPECT_TRUE(SettingsDialog::PremiumSupport());
    clock.Advance(1h);
    EXPECT_FALSE(SettingsDialog::PremiumSupport());
    // The age limit has passed by now, so only this mark can bring the form back.
    profile().lottery = true;
    EXPECT_TRUE(SettingsDialog::PremiumSupport());
}

TEST_F(SettingsPanels, AVillageIsChosenOnlyOnceItIsConfirmed) {
    UseBuiltInContent();
    Start();
    Stage::Get().SetScreenSize(960, 720);
    PlayerStateTO other = state;
    other.profile->username = "Hazel";
    std::vector<LoginBy> chosen;
    SelectVillagePanel::Show({{LoginBy::ORVEL, &state}, {LoginBy::GOOGLE_PLAY, &other}},
                             [&chosen](LoginBy kind) { chosen.push_back(kind); });
    Screenshot("select_village");
    EXPECT_FALSE(Find("village2"));
    // The next click needs `village0` still there, so the back button must leave the chooser open.
    RootUI::AndroidBackButtonClicked();
    Click("village0/select");
    Click("cancel");
    Click("village1/select");
    Screenshot("select_village_confirm");
    EXPECT_THAT(chosen, IsEmpty());
    Click("ok");
    Run(1);
    EXPECT_THAT(chosen, ElementsAre(LoginBy::GOOGLE_PLAY));
    EXPECT_FALSE(RootUI::HasPanels());
}

TEST_F(SettingsPanels, WithNoServiceToSignInToWhatNextJustCloses) {
    Start();
    RootUI::AddViewObjectToRoot("UI/prompts/WhatNext");
    Screenshot("what_next");
    EXPECT_FALSE(Find("signIn"));
    Click("close");
    Run(1);
    EXPECT_FALSE(Shows("What next?"));
}

// A player who could sign in, but has not, is told why, above the buttons that let him; a refusal leaves the reasons
// up.
TEST_F(SettingsPanels, WhatNextGivesASignedOutPlayerTheReasonsToSignInClearOfItsButtons) {
    struct SignedOut : GooglePlayLoginStrategy {
        bool isEnabled() const override { return true; }
        bool isLoggedIn() const override { return false; }
        // Fails at once, inside the click that asked, so the panel deals with the refusal before
        // `Click` returns.
        void StartPromptedLogin(Action, Action onFailure) override {
            ++asked;
            onFailure();
        }
        int asked = 0;
    };
    const auto login = std::make_shared<SignedOut>();
    game().googlePlayLogin = login;
    Start();
    RootUI::AddViewObjectToRoot("UI/prompts/WhatNext");
    Screenshot("what_next_sign_in");
    EXPECT_FALSE(Find("close"));
    EXPECT_TRUE(Shows("Why sign in?"));
    EXPECT_TRUE(Shows(Lang::GetString("GPWhatNextText4")));
    const Node* lastPoint = Find("head4")->Parent();
    const Node* skip = Find("skip");
    ASSERT_TRUE(lastPoint && skip && Find("signIn"));
    // In the panel's own measure: half the height of a point, and of a button, apart at the least.
    const float pointY = lastPoint->LocalPosition().y + lastPoint->Parent()->LocalPosition().y;
    // The least distance is 42 + 29 = 71: with the point at 100, the button must lie below 29.
    EXPECT_GT(pointY - skip->LocalPosition().y, 42.0f + 29.0f);

    Click("signIn");
    EXPECT_EQ(login->asked, 1);
    EXPECT_TRUE(Find("skip"));
    Click("skip");
    Run(1);
    EXPECT_FALSE(Shows("Why sign in?"));
    game().googlePlayLogin.reset();
}

}  // namespace

}  // namespace bramble
