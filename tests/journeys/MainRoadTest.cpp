/*
 * Two sessions are played through real taps, and each test then reopens the game on a later clock
 * to see what was kept. The helpers form a chain: most begin in the village and return there, and
 * WinAt goes from training through the map and battle back home. RaidARival stops at the result
 * panel instead, so that the test can open the replay from it. Checks read the live profile, which
 * a restart loads anew, so a value to be compared across one must be copied out first.
 */
#include "campaign/NodeProgression.h"
#include "campaign/screens/MapNodeView.h"
#include "campaign/screens/MapView.h"
#include "config/BuildingTemplate.h"
#include "config/Lang.h"
#include "tests/battle_ui/RaidFixture.h"
#include "ui/dialogs/BasicPrompt.h"

namespace bramble {
namespace {

using enum ResourceTypes;

// A new player's first session, by taps alone.
class MainRoad : public RaidFixture {
protected:
    MainRoad() {
        // Takes over the sandbox's own player as the starting state, so the tests begin from what
        // that realm holds and not from the raid fixture's setup.
        gateway().Edit([this](const sandbox::Realm& realm) { state = realm.player; });
        // A new one pops up some seconds after its level, wherever the player is by then.
        content.badges.resize(1);
    }

    static int Held(ResourceTypes kind) { return profile().GetResource(kind); }

    // Once it has slid or popped into place.
    void Press(const std::string& button) {
        Run(0.6f);
        Click(button);
    }

    void Collect() {
        const int acorns = Held(Solid);
        TapEntity(Building("solidmine"));
        // Strictly greater, so the mine must already hold something when it is tapped and the
        // player must have room for it.
        EXPECT_GT(Held(Solid), acorns);
    }

    void BuildAPeaShooter() {
        Press("shop");
        Click("catDefence/button");
        Click("cannon/buy");
        Press("confirm");
        Advance(1min);
    }

    void UpgradeTheMine() {
        TapEntity(Building("solidmine"));
        // The first tap may go into collecting, as in Collect, and leave the actions closed. If
        // the button has not shown up within the limit of 1, a second tap asks for it.
        if (!RunUntil([] { return Find("actions/upgrade"); }, 1)) TapEntity(Building("solidmine"));
        Press("actions/upgrade");
        Press("confirm");
    }

    void FillTheCamp() {
        TapEntity(Building("barracks"));
        Press("actions/train");
        // The free space is read once, before the taps, and one swordsman is ordered for each unit
        // of it: 20 free means 20 taps. A full camp gives no taps, and the wait below then passes
        // at once.
        for (int room = profile().GetTroopSpaceAvailable(); room > 0; --room) Click("swordsman/train");
        Click("close");
        Advance(10min);
        WaitFor([] { return profile().GetTroopSpaceAvailable() == 0; });
    }

    void WaitForMap() {
        // There is no current map while the scene is still changing, so the pointer is tested
        // before its nodes are.
        WaitFor([] { return MapView::current() && MapView::current()->LoadedNodes; });
        WaitForScene();
        Run(3);
    }

    void FightWithEverybody() {
        WaitForWorld(TileWorldMode::Battle);
        Hold(kMeadow, 5);
        LetGo(kMeadow);
        WaitForResult();
        // A fatal failure leaves only this method, and WinAt would carry on. The tests wrap their
        // calls in ASSERT_NO_FATAL_FAILURE to stop there.
        ASSERT_GT(battle().GetStarsEarned(), 0);
    }

    void DismissPopUps() {
        Run(4);
        // Pop-ups may follow one another, so each pass looks again and taps only while something
        // is open. Four passes are the limit, which keeps a panel that ignores the tap from
        // looping forever.
        for (int i = 0; i < 4 && (RootUI::HasPanels() || Stage::Get().FindComponent<BasicPrompt>()); ++i) {
            Tap(Vector2{640, 700});
            Run(1);
        }
    }

    void WinAt(const std::string& nodeId) {
        FillTheCamp();
        Press("battle");
        WaitForMap();
        Tap(MapView::current()->FindNodeViewForId(nodeId)->node());
        Press("go");
        FightWithEverybody();
        Click("returnHome");
        WaitForMap();
        DismissPopUps();
        Click("back");
        WaitForVillage();
    }

    void RaidARival() {
        FillTheCamp();
        Press("battle");
        WaitForMap();
        // The button can exist yet lie on a tab that is not showing. Only when a hit test at its
        // position finds something is the tab left as it is; the first condition also guards the
        // dereference in the second.
        if (!Find("findBattle") || !UIInteraction::NodeAt(PointOf(*Find("findBattle")))) Press("raidTab");
        Press("findBattle");
        FightWithEverybody();
    }
};

TEST_F(MainRoad, EverythingDoneInAFirstSessionIsThereAtTheNext) {
    Start();
    Collect();
    BuildAPeaShooter();
    UpgradeTheMine();
    Run(2);
    Screenshot("road_1_village");
    for (const char* node : {"n01", "n02", "n03"}) ASSERT_NO_FATAL_FAILURE(WinAt(node));

    ASSERT_NO_FATAL_FAILURE(RaidARival());
    Screenshot("road_2_raid");
    // Must be read before the replay starts, since battle() then answers for the replay, whose
    // final figure is compared with this one.
    const float wrecked = battle().GetPercentageComplete100();
    Click("replay");
    WaitForWorld(TileWorldMode::Replay);
    WaitForText(Lang::GetString("BattleReplayHUDEndedText"), 240);
    EXPECT_EQ(battle().GetPercentageComplete100(), wrecked);
    Click("quit");
    WaitForVillage();
    DismissPopUps();
    Screenshot("road_3_home");

    // Evaluated anew at each call, so the same lambda gives the amounts before and after the
    // restart. The hour away must change none of the four.
    const auto standing = [] { return std::tuple(Held(Solid), Held(Liquid), Held(Premium), profile().honour); };
    const auto before = standing();
    Restart(1h);
    EXPECT_EQ(standing(), before);
    EXPECT_GT(profile().honour, 0);
    EXPECT_EQ(Building("cannon").Template()->level(), 1);
    EXPECT_EQ(Building("solidmine").Template()->level(), 2);
    EXPECT_TRUE(profile().NodeProgression().HasCompletedNode("n03"));

    // The raid was the player's own, and no defence of the village.
    Press("battlelog");
    Screenshot("road_4_log");
    EXPECT_FALSE(Find("replay"));
}

TEST_F(MainRoad, TimersCatchUpWhileTheGameIsClosed) {
    Start();
    UpgradeTheMine();
    TapEntity(Building("barracks"));
    Press("actions/train");
    for (int i = 0; i < 5; ++i) Click("swordsman/train");
    // Counts the first troop stack plus the five just ordered: a stack of 10 gives 15. The two
    // assertions below make sure that training and upgrade are both still pending, or the restart
    // would prove nothing.
    const int ordered = state.troops.front().count + 5;
    ASSERT_LT(profile().GetTroopCount(), ordered);
    ASSERT_EQ(Building("solidmine").Template()->level(), 1);

    Restart(8h);
    Run(2);
    EXPECT_EQ(profile().GetTroopCount(), ordered);
    EXPECT_EQ(Building("solidmine").Template()->level(), 2);
}

}  // namespace
}  // namespace bramble
