/*
 * Checks the order in which the UI root shows panels. One panel is current, queued ones wait
 * behind it, and one added on top pushes the current one back until it closes. Listeners write
 * each shown panel's name, and "end" when none is left, into one list, so a whole run can be
 * compared at once. NotingPanel adds what a single panel hears from the root.
 */
#include "app/Navigation.h"
#include "proto/content/Triggers.pb.h"
#include "tests/support/screens/PanelFixture.h"
#include "ui/Ui.h"

namespace bramble {

/// Notes what the root tells it.
class NotingPanel : public ClosablePanel {
public:
    // The root's calls arrive by handler name, so the strings must match the messages it sends.
    static void Describe(ComponentType<NotingPanel>& type) {
        type.Handler("OnPreShow", &NotingPanel::OnPreShow);
        type.Handler("OnFullyShown", &NotingPanel::OnFullyShown);
    }
    // Asked when the panel's turn comes and not when it is queued, so a test can still change its
    // mind in between.
    bool ShouldShow() override { return wanted; }
    void OnPreShow() { heard.emplace_back("pre"); }
    void OnFullyShown() { heard.emplace_back("full"); }

    bool wanted = true;
    std::vector<std::string> heard;
};

BRAMBLE_COMPONENT(NotingPanel);

namespace {

using testing::ElementsAre;

class PanelRoot : public PanelFixture {
protected:
    void SetUp() override {
        Start();
        for (const char* name : {"A", "B", "C", "D"}) {
            ViewAsset::Define(name, R"(<View base="UI/kit/Dialog"><NotingPanel/></View>)");
        }
        RootUI::OnPanelShown().AddUnowned([this](GameUiPanel& panel) { shown.push_back(panel.node().name); });
        RootUI::OnAllPanelsClosed().AddUnowned([this] { shown.emplace_back("end"); });
    }

    std::vector<std::string> shown;
};

TEST_F(PanelRoot, PushedBackPanelsReturnBeforeQueuedOnes) {
    RootUI::QueuePanelOnRoot("A");
    RootUI::QueuePanelOnRoot("B");
    // A is pushed back and B is still waiting. Closing C brings A back, closing A lets B in, and
    // closing B ends the run.
    RootUI::AddPanelToTopOfRoot("C");
    EXPECT_EQ(game().navigation->Context, StateContext::dialog);
    for (int i = 0; i < 3; ++i) {
        WaitForPanel();
        EXPECT_TRUE(Find("PanelBackground"));
        // A single close button means that the panels pushed back or waiting are hidden.
        EXPECT_EQ(FindAll("close").size(), 1u);
        EXPECT_EQ(RootUI::GetCurrentPanel()->node().LocalScale().x, 1);
        Click("close");
    }
    EXPECT_THAT(shown, ElementsAre("A", "C", "A", "B", "end"));
    EXPECT_FALSE(Find("PanelBackground"));
    EXPECT_NE(game().navigation->Context, StateContext::dialog);
}

TEST_F(PanelRoot, TheQueueSkipsPanelsThatAreGoneOrDecline) {
    RootUI::QueuePanelOnRoot("A");
    RootUI::QueuePanelOnRoot("B")->node().Destroy();
    const Ref<NotingPanel> declining = RootUI::Queue<NotingPanel>("C");
    declining->wanted = false;
    RootUI::QueuePanelOnRoot("D");
    WaitForPanel();
    // A tap on the background closes A. B is destroyed and C declines, so D is next; C is
    // destroyed when it is passed over.
    Tap({5, 5});
    Run(0.2f);
    EXPECT_THAT(shown, ElementsAre("A", "D"));
    EXPECT_FALSE(declining);
}

TEST_F(PanelRoot, APanelPushedBackAsItReturnsStaysHidden) {
    RootUI::QueuePanelOnRoot("A");
    const Ref<GameUiPanel> returning = RootUI::QueuePanelOnRoot("B");
    RootUI::CloseCurrentPanel();
    ASSERT_TRUE(RunUntil([&] { return shown.back() == "B"; }));
    // B has been announced but is still popping in. The rest of that animation must not bring it
    // back in front of C.
    RootUI::AddPanelToTopOfRoot("C");
    WaitForPanel();
    EXPECT_FALSE(returning->node().IsActiveSelf());
}

TEST_F(PanelRoot, FullyShownFollowsThePopInOrComesAtOnce) {
    auto* popping = RootUI::Open<NotingPanel>("A");
    EXPECT_THAT(popping->heard, ElementsAre("pre"));
    WaitForPanel();
    EXPECT_THAT(popping->heard, ElementsAre("pre", "full"));
    // With these options there is no pop-in to wait for, so both calls come before Open returns.
    EXPECT_THAT(RootUI::Open<NotingPanel>("B", PanelOptions(true, false))->heard, ElementsAre("pre", "full"));
}

TEST_F(PanelRoot, ClearingEndsTheRunOnce) {
    for (const char* name : {"A", "B", "C"}) RootUI::QueuePanelOnRoot(name);
    // B and C are dropped without being shown, and "end" is heard once, not once for each panel.
    RootUI::ClearAllPanels();
    Run(0.2f);
    EXPECT_THAT(shown, ElementsAre("A", "end"));
    EXPECT_FALSE(RootUI::HasPanels());
}

TEST_F(PanelRoot, AMissingAssetChangesNothing) {
    EXPECT_FALSE(RootUI::QueuePanelOnRoot("UI/Nowhere"));
    EXPECT_TRUE(log->Has(ErrorCode::GAME_UI_PANEL_ERROR));
    EXPECT_FALSE(RootUI::HasPanels());
    MissingAssets::Take();
}

}  // namespace
}  // namespace bramble
