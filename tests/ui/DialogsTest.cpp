/*
 * Exercises dialogs, pictures, toasts, prompts and backdrops through taps, button clicks and the
 * passing of time. Callbacks count or collect answers, which shows both that they come and that
 * they come once. A Ref turns false when its object is destroyed, so the tests use it to tell a
 * panel that has closed from one that is gone. Durations are checked from both sides, with one
 * look shortly before the limit and one shortly after.
 */
#include "platform/widgets/ScreenAnchor.h"
#include "proto/content/Triggers.pb.h"
#include "tests/support/screens/PanelFixture.h"
#include "ui/Ui.h"
#include "ui/dialogs/BasicPrompt.h"
#include "ui/dialogs/BigImagePopup.h"
#include "ui/dialogs/DiamondConfirmDialog.h"
#include "ui/dialogs/PromptBackdrop.h"

namespace bramble {
namespace {

using Dialogs = PanelFixture;

TEST_F(Dialogs, OnlyTheButtonsAnswerAQuestion) {
    Start();
    std::vector<bool> answers;
    BasicDialog::Show("Pull up the turnips?", "Pull", "Leave", [&](bool ok) { answers.push_back(ok); });
    Screenshot("ui_question");
    // Neither a tap beside the dialog nor the back button may answer or close it, and the tap must
    // still count as hitting the UI so that it does not reach the world behind.
    Tap({5, 5});
    EXPECT_TRUE(RootUI::IsTouchHittingUI());
    RootUI::AndroidBackButtonClicked();
    EXPECT_TRUE(Shows("turnips"));
    EXPECT_EQ(TextOf("cancel"), "Leave");
    Click("ok");
    EXPECT_EQ(answers, std::vector{true});
    EXPECT_FALSE(RootUI::HasPanels());
}

TEST_F(Dialogs, AnAnswerMayOpenTheNextDialog) {
    Start();
    // The callback opens a dialog while the first is being answered, so closing the first must not
    // take the second with it.
    BasicDialog::Show("First", "", [](bool) { BasicDialog::Show("Second"); });
    Click("ok");
    EXPECT_TRUE(Shows("Second"));
    Click("ok");
    EXPECT_FALSE(RootUI::HasPanels());
}

TEST_F(Dialogs, ASkipAsksFromTheThresholdOn) {
    content.Settings().showDiamondConfirm = 10;
    Start();
    int skips = 0;
    DiamondConfirmDialog::ShowDiamondDialogForBuildingSkip(9, [&] { ++skips; });
    EXPECT_EQ(skips, 1);
    // Cancel goes first: the count is still 1 when the second round checks it, which shows that
    // cancelling ran nothing. Then ok brings it to 2.
    for (const char* button : {"cancel", "ok"}) {
        DiamondConfirmDialog::ShowDiamondDialogForBuildingSkip(10, [&] { ++skips; });
        Screenshot("ui_premium");
        EXPECT_EQ(TextOf("ok/amount"), "10");
        EXPECT_EQ(skips, 1);
        Click(button);
    }
    EXPECT_EQ(skips, 2);
}

TEST_F(Dialogs, ABigPictureClosesFromTheBackground) {
    Start();
    int closes = 0;
    BigImagePopup::Show("Harvest", "Well done", "The larder is full.", "jpgs/Store/FillSolid1", [&] { ++closes; });
    Screenshot("ui_big_image");
    Tap({5, 5});
    Frames(2);
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(RootUI::HasPanels());
}

TEST_F(Dialogs, AToastLastsSixSeconds) {
    Start();
    AlertToast::AddToRootUI("The kettle is on");
    // Still up at 5.4 seconds and gone at 6.1, which brackets the six.
    Run(5.4f);
    Screenshot("ui_toast");
    EXPECT_TRUE(Shows("kettle"));
    Run(0.7f);
    EXPECT_FALSE(Shows("kettle"));
}

class Prompts : public PanelFixture {
protected:
    void SetUp() override {
        // Title and text in the template are keys, so their words go into the content before
        // Start. The template itself is not added to the content but handed straight to the create
        // functions.
        content.AddText("speaker", "Owl");
        content.AddText("speech", "Mind the *stoats* and the ** stars");
        Start();
        prompt.title = "speaker";
        prompt.text = "speech";
        prompt.image = "Icons.player";
    }

    PromptTemplate prompt;
};

TEST_F(Prompts, ATapClosesAPromptOnlyOnceItHasComeIn) {
    prompt.hideOnTap = 1;
    prompt.setflags = "7";
    const Ref<BasicPrompt> shown = BasicPrompt::CreateForTemplate(prompt);
    int closes = 0;
    shown->onClose = [&] { ++closes; };
    // Comes while the prompt is still moving in, so it must be ignored; the unset flag 7 below
    // shows that it was. The same tap a second later closes the prompt, and closing is what sets
    // the flag.
    Tap({600, 600});
    Run(1);
    Screenshot("ui_prompt");
    // A pair of stars turns into a colour code before and after the words it encloses; two stars
    // with nothing between them stay as they are.
    EXPECT_THAT(TextOf("speech"), testing::MatchesRegex(R"(Mind the \[\w{6}\]stoats\[\w{6}\] and the \*\* stars)"));
    EXPECT_FALSE(profile().HasOnboardingFlag("7"));

    Tap({600, 600});
    Run(1);
    EXPECT_FALSE(shown);
    EXPECT_EQ(closes, 1);
    EXPECT_TRUE(profile().HasOnboardingFlag("7"));
}

TEST_F(Prompts, ALingeringPromptGoesWhenTheNextHasComeIn) {
    prompt.autodismiss = 1;
    const Ref<BasicPrompt> first = BasicPrompt::CreateForTemplate(prompt);
    // Keeps the prompt on stage after it has dismissed itself. It is then closed but not
    // destroyed, until the next prompt has had time to come in: still there after 0.1 seconds,
    // gone after 0.6.
    first->DontDestroyOnClose = true;
    Run(2);
    ASSERT_TRUE(first && first->IsClosingOrClosed());
    BasicPrompt::CreateForTemplate(prompt);
    Run(0.1f);
    EXPECT_TRUE(first);
    Run(0.5f);
    EXPECT_FALSE(first);
}

TEST_F(Prompts, ABackdropNamesItsPictureAndOutlastsItsFade) {
    // Blanks before the prefix and around the path are dropped.
    prompt.backdrop = " img: jpgs/Store/FillSolid1 ";
    const Ref<PromptBackdrop> backdrop = PromptBackdrop::CreateForTemplate(prompt);
    EXPECT_EQ(backdrop->Image1->Path, "jpgs/Store/FillSolid1");
    backdrop->Close();
    // The fade takes about a second, and the object must last through it: there at 0.9 seconds,
    // gone at 1.2.
    Run(0.9f);
    EXPECT_TRUE(backdrop);
    Run(0.3f);
    EXPECT_FALSE(backdrop);
}

// A hint stands on the edge of the screen that the UI root's camera shows, whichever other cameras draw the UI.
TEST_F(Prompts, AHintAnchorsToTheUIRootsCamera) {
    prompt.template_ = "Hint";
    BasicPrompt::CreateForTemplate(prompt);
    Frames(2);
    const auto* anchor = Find("advice")->GetInParents<ScreenAnchor>();
    ASSERT_TRUE(anchor);
    EXPECT_EQ(anchor->camera.Get(), RootUI::FindOrCreateRootUI().uiCamera.Get());
}

// The picture is as tall as the screen. Where the screen is narrower than the picture, it starts at its right end,
// where the hedgerow's Great Oak stands, and drifts to the other; where it is as wide, it stays in the middle.
TEST_F(Prompts, ABackdropDriftsAcrossWhatTheScreenCannotShow) {
    prompt.backdrop = "img:res/loading/Hedgerow";
    // The UI is 640 units high, so a picture of 1600 by 900 becomes about 1138 wide. A screen of
    // 960 by 720 shows 853 of that, which leaves an overhang of 142 at each side; at 1280 the
    // widths are equal and the overhang is 0.
    const float pictureWidth = 1600 * 640.0f / 900;
    for (const int width : {960, 1280}) {
        Stage::Get().SetScreenSize(width, 720);
        const Ref<PromptBackdrop> backdrop = PromptBackdrop::CreateForTemplate(prompt);
        Frames(2);
        const Node& pan = *Find("pan");
        const float overhang = (pictureWidth - width * 640.0f / 720) / 2;
        EXPECT_NEAR(pan.LocalPosition().x, -overhang, 1) << width;
        Screenshot("ui_backdrop_" + std::to_string(width));
        Run(30);
        EXPECT_NEAR(pan.LocalPosition().x, overhang, 1) << width;
        // Destroyed outright and not closed, since a fading backdrop would still have its own
        // "pan" for the next round's Find to meet.
        backdrop->node().Destroy();
        Frames(1);
    }
}

}  // namespace
}  // namespace bramble
