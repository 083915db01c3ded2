/*
 * Checks the window that lists what a tournament band pays: its currencies, then its buildings,
 * one line each. The fixture fills a band with two currencies and one building, and the tests open
 * the window on it and measure the lines and the sheet behind them. Only one window is up at a
 * time, and a view without a table must still open.
 */
#include "config/BuildingTemplate.h"
#include "config/GameConfig.h"
#include "config/Lang.h"
#include "contests/screens/boards/ClanTournamentLeaderboard.h"
#include "platform/widgets/Widget.h"
#include "platform/widgets/LabelWidget.h"
#include "tests/support/screens/PanelFixture.h"
#include "ui/Ui.h"

namespace bramble {
namespace {

class PrizeWindow : public PanelFixture {
public:
    PrizeWindow() {
        UseBuiltInContent();
        Start();
        band.rewardPremium = 100;
        band.rewardGold = 5000;
        // The blanks around the id are deliberate: the lookup of the building must work in spite
        // of them.
        band.buildingIds = " BLD_kamiTree_1 ";
    }

    static std::size_t WindowsShown() { return FindAll("sheet").size(); }

    ClanTournamentRewardTemplate band;
};

// The sheet keeps its top edge and reaches down to hold every line, each as tall as it is drawn. As the view asset
// makes it, the sheet is 80 high about y 0, and the window stands at z 0.
TEST_F(PrizeWindow, ListsTheCurrenciesThenTheBuildingsUnderASheetThatGrowsDownwards) {
    auto* window = PrizeInformationWindow::AddToRootUI({}, band);
    ASSERT_TRUE(window);
    Run(0.2f);
    Screenshot("contest_prize_window");
    const std::vector<Node*>& lines = window->node().FindDescendant("lines")->Children();
    ASSERT_EQ(lines.size(), 3u);
    float heights = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i]->name, "prizeItem00000000" + std::to_string(i));
        // The bounds are multiplied by the line's own scale to give the height as drawn.
        heights += Widget::BoundsOf(*lines[i]).Size().y * lines[i]->LocalScale().y;
    }
    EXPECT_EQ(TextOf("prizeItem000000000/price"), "100");
    EXPECT_EQ(TextOf("prizeItem000000001/price"), "5,000");
    const BuildingTemplate& willow = *config().getBuildingTemplate("BLD_kamiTree_1");
    EXPECT_EQ(TextOf("prizeItem000000002/text"), Lang::GetString(willow.GetNameKey()));
    // Up is positive, so each following line has the smaller y.
    EXPECT_LT(Find("prizeItem000000001")->Position().y, Find("prizeItem000000000")->Position().y);
    EXPECT_LT(Find("prizeItem000000002")->Position().y, Find("prizeItem000000001")->Position().y);

    const Node& sheet = *Find("sheet");
    EXPECT_GT(heights, 0);
    EXPECT_FLOAT_EQ(sheet.LocalScale().y, heights + 40);
    EXPECT_FLOAT_EQ(sheet.LocalPosition().y + sheet.LocalScale().y / 2, 40);
    EXPECT_FLOAT_EQ(sheet.LocalScale().x, 240);
    EXPECT_FLOAT_EQ(window->node().LocalPosition().z, -2);

    // Another band's window takes the place of this one.
    PrizeInformationWindow::AddToRootUI({}, band);
    // The count is taken after some frames, so that the replaced window has time to go.
    Run(0.2f);
    EXPECT_EQ(WindowsShown(), 1u);
    PrizeInformationWindow::RemoveInstance();
    Run(0.2f);
    EXPECT_EQ(WindowsShown(), 0u);
}

TEST_F(PrizeWindow, WithoutItsTableItListsNothingAndLeavesTheSheetAsItIs) {
    // Defined before the window is added, this view has a sheet but no table for the lines, so the
    // sheet keeps its 80.
    ViewAsset::Define("UI/PrizesPopup", R"(<View>
      <PrizeInformationWindow background="#sheet" tableBuffer="40"/>
      <Image name="sheet" sprite="Kit.bubble" size="240 80"/>
    </View>)");
    ASSERT_TRUE(PrizeInformationWindow::AddToRootUI({}, band));
    Run(0.2f);
    EXPECT_TRUE(FindAll("prizeItem*").empty());
    EXPECT_FLOAT_EQ(Find("sheet")->LocalScale().y, 80);
}

}  // namespace
}  // namespace bramble
