/*
 * Opens the war screens for a war of the moles and the voles, and reads back their labels, nodes
 * and log entries. The result panels are handed transfer objects directly, while the board follows
 * the clan's own war record and the countdown is given an end time. StartAs comes first in each
 * panel test, and Run gives a panel time to settle before it is read. The last test opens no
 * screen and checks only where a node's icon changes.
 */
#include "tests/support/screens/PanelFixture.h"
#include "tests/wars/WarFixture.h"
#include "ui/Ui.h"
#include "wars/screens/map/TerritoryNodeUI.h"
#include "wars/screens/results/ClanWarPanels.h"
#include "wars/screens/results/TerritoryWarFinishedPanel.h"
#include "wars/screens/tabs/ActiveWarBoards.h"
#include "wars/screens/tabs/ClanWarTab.h"
#include "wars/screens/tabs/CountdownTabs.h"

namespace bramble {
namespace {

class WarPanels : public WithClan<PanelFixture> {
public:
    // The role is set before Start, so the game comes up with it already in place.
    void StartAs(ClanRoleTO role) {
        UseBuiltInContent();
        BeMember(role);
        Start();
    }

    struct Entry {
        const char* clanId;
        int points;
        int position;
    };
    /// A conquest of the moles and the voles, with its results in the order given.
    static TerritoryWarFinishedNotificationTO ConquestResult(std::initializer_list<Entry> entries) {
        TerritoryWarFinishedNotificationTO result;
        result.clanWar = WarOfMolesAndVoles(0, 0);
        auto& results = result.territoryWarFinishedResults.Ensure();
        results.maxTerritoryPoints = 10;
        for (const Entry& each : entries) {
            auto& entry = results.clanResults.emplace_back();
            entry.clanId = each.clanId;
            entry.territoryPoints = each.points;
            entry.finishPosition = each.position;
        }
        return result;
    }
};

TEST_F(WarPanels, AResultWithoutItsWarShowsNoMadeUpWin) {
    StartAs(ClanRoleTO::None);
    // An empty result names no war and so no rivals to choose a winner from; no panel may be left
    // open.
    ClanWarFinishedPanel::AddToRootUI({});
    Run(1);
    EXPECT_FALSE(RootUI::HasPanels());
}

TEST_F(WarPanels, ATopPlayerSeesTheLargerPrize) {
    StartAs(ClanRoleTO::None);
    ClanWarFinishedTO result;
    result.clanwar = WarOfMolesAndVoles(800, 300);
    result.resourceReward = Cost(30, ResourceTypes::Premium).ToResourceTransferObject();
    result.topPlayersResourceReward = Cost(45, ResourceTypes::Premium).ToResourceTransferObject();
    // The player is on this list, so the prize is the 45 in place of the 30, not the 75 of both
    // together.
    result.topPlayerClides = {"player"};
    ClanWarFinishedPanel::AddToRootUI(result);
    Click("ok");
    Run(0.5f);
    EXPECT_TRUE(Shows("You won 45"));
    Screenshot("war-winner");
}

TEST_F(WarPanels, TheScoresGiveEachClanABarWithItsNameAndPointsAlone) {
    StartAs(ClanRoleTO::None);
    ClanWarFinishedTO result;
    result.clanwar = WarOfMolesAndVoles(800, 300);
    ClanWarFinishedPanel::AddToRootUI(result);
    Run(1.5f);
    EXPECT_EQ(TextOf("bar1/barName"), "moles");
    EXPECT_EQ(TextOf("bar2/number"), "300");
    EXPECT_FALSE(Find("bar3")) << "two clans, two bars";
    // The bars that no clan uses are hidden, and the others stay where the view puts them.
    EXPECT_FLOAT_EQ(Find("scores")->Children().front()->LocalPosition().y, 0);
    Screenshot("war-scores");
}

// A clan that the results list twice gets a bar for each entry, both with the points of its first entry.
TEST_F(WarPanels, EveryEntryOfAConquestsResultsHasItsBar) {
    StartAs(ClanRoleTO::None);
    TerritoryWarFinishedPanel::AddToRootUI(ConquestResult({{"moles", 6, 1}, {"voles", 3, 2}, {"moles", 9, 3}}));
    Run(1);
    EXPECT_EQ(TextOf("clan1/name"), "moles");
    EXPECT_EQ(TextOf("clan2/name"), "voles");
    EXPECT_EQ(TextOf("clan3/name"), "moles");
    // The repeated clan is logged, not dropped: its second bar is still there.
    EXPECT_TRUE(log->Has("contained points information for the clan 'moles' twice"));
    Screenshot("war-conquest-result");
}

// A clan that the results name but the war does not cannot take the player's place from it.
TEST_F(WarPanels, AResultFromOutsideTheWarTakesNoPlaceFromTheClan) {
    StartAs(ClanRoleTO::None);
    // The badgers match the moles in points and position. If they counted, they would share the
    // first place and take up a bar; instead the voles come straight after the moles.
    TerritoryWarFinishedNotificationTO result = ConquestResult({{"moles", 8, 1}, {"badgers", 8, 1}, {"voles", 3, 2}});
    // Only the moles get an update time. The badgers have no rival record from which one could be
    // read.
    result.clanWar->rivals[0].lastPointsUpdateTime = "2026-12-30T10:00:00Z";
    TerritoryWarFinishedPanel::AddToRootUI(result);
    Run(1);
    EXPECT_EQ(TextOf("place/label"), "First place!");
    EXPECT_EQ(TextOf("clan1/name"), "moles");
    EXPECT_EQ(TextOf("clan2/name"), "voles");
    EXPECT_TRUE(log->Has("Couldn't find clan 'badgers' in the territory war."));
}

TEST_F(WarPanels, AMemberWithoutRankCannotDeclare) {
    StartAs(ClanRoleTO::None);
    // A refusal has to leave the clan as it was, so the status is checked as well as the message.
    ClanWarTab::DeclareWar({});
    Run(1);
    EXPECT_TRUE(Shows("Only the leader"));
    EXPECT_EQ(clan().ClanWar->Status, ClanWarStatusTO::NotInWar);
}

TEST_F(WarPanels, TheBoardIsMadeAnewForAnotherKindOfWar) {
    StartAs(ClanRoleTO::Leader);
    ClanWarTO war = WarOfMolesAndVoles(0, 0);
    clan().ClanWar->PopulateFromTO(war, nullptr, "moles", true);
    auto& tab = *RootUI::Add<ClanWarTab>("UI/sidebar/war/ClanWarTab");
    tab.Repopulate();
    // Without this, the later check that the old board is gone would also pass if it had not been
    // there at all.
    ASSERT_TRUE(tab.node().GetInChildren<ClanWarActiveTab>());

    // The war keeps its id and changes only its kind, and Repopulate is not called again, so the
    // tab has to notice the change by itself within the 0.2 s.
    war.isTerritoryWar = true;
    clan().ClanWar->PopulateFromTO(war, nullptr, "moles", true);
    Run(0.2f);
    EXPECT_FALSE(tab.node().GetInChildren<ClanWarActiveTab>());
    EXPECT_TRUE(tab.node().GetInChildren<ClanTerritoryWarActiveTab>());
}

TEST_F(WarPanels, ACountdownReportsItsEndOnce) {
    StartAs(ClanRoleTO::None);
    auto& tab = *RootUI::Add<ConquestInProgressTab>("UI/sidebar/ConquestInProgressTab");
    // Half of the height of 490 that the next line sets.
    tab.node().SetLocalY(245);
    tab.SetHeight(490);
    int ends = 0;
    tab.Populate({.endTime = ServerTime::NowMs() + 60'000}, [&ends] { ++ends; });
    Run(0.5f);
    Screenshot("war-countdown");
    EXPECT_EQ(ends, 0);
    // An end that has already passed is still reported, and just once however many frames follow.
    // Both callbacks raise the same counter, so a stray call from the first would show up too.
    tab.Populate({.endTime = ServerTime::NowMs() - 1}, [&ends] { ++ends; });
    Run(0.5f);
    EXPECT_EQ(ends, 1);
}

// A node looks harmed from three tenths of its goal and in ruins from seven tenths, met exactly at every goal.
TEST(TerritoryNodeIcon, TurnsAtThreeAndSevenTenthsOfTheGoal) {
    // Each row gives the points just below and exactly at both limits. For a goal of 7 the limits
    // are 2.1 and 4.9, so 3 and 5 are the first whole numbers to reach them. For 90, seven tenths
    // are exactly 63, where a rounded binary fraction could land on the wrong side. At
    // 2,000,000,000, three times the goal no longer fits into 32 bits.
    const struct {
        int required, lastWhole, firstHarmed, lastHarmed, firstInRuins;
    } goals[] = {
        {100, 29, 30, 69, 70},
        {50, 14, 15, 34, 35},
        {90, 26, 27, 62, 63},
        {200, 59, 60, 139, 140},
        {3000, 899, 900, 2099, 2100},
        {7, 2, 3, 4, 5},
        {2'000'000'000, 599'999'999, 600'000'000, 1'399'999'999, 1'400'000'000},
    };
    for (const auto& [required, lastWhole, firstHarmed, lastHarmed, firstInRuins] : goals) {
        SCOPED_TRACE(required);
        EXPECT_EQ(TerritoryNodeUI::IconBand(0, required), 0);
        EXPECT_EQ(TerritoryNodeUI::IconBand(lastWhole, required), 0);
        EXPECT_EQ(TerritoryNodeUI::IconBand(firstHarmed, required), 1);
        EXPECT_EQ(TerritoryNodeUI::IconBand(lastHarmed, required), 1);
        EXPECT_EQ(TerritoryNodeUI::IconBand(firstInRuins, required), 2);
        EXPECT_EQ(TerritoryNodeUI::IconBand(required, required), 2);
    }
    EXPECT_EQ(TerritoryNodeUI::IconBand(0, 0), 2) << "a node that needs nothing is as good as taken";
}

}  // namespace
}  // namespace bramble
