/*
 * Plays the deploy phase of a fight with simulated fingers and checks what comes of it: the inputs
 * given to the battle, the slot held in the troop bar and the outline of the closed ground. Army
 * and content settings are changed before Raid() or FightAt(), because those launch the game; taps
 * and holds come after. Drops() is the main measure and counts queued inputs too, so a tap shows
 * up before the battle has applied it.
 */
#include <fmt/format.h>

#include "app/Navigation.h"
#include "battle_ui/deploy/DirectionEditor.h"
#include "battle_ui/deploy/WorldNoDeployGrid.h"
#include "config/Lang.h"
#include "platform/input/Input.h"
#include "platform/widgets/LabelWidget.h"
#include "tests/battle_ui/RaidFixture.h"
#include "ui/dialogs/BasicDialog.h"
#include "views/camera/IsoCamera.h"
#include "views/world/WorldView.h"

namespace bramble {
namespace {

class Deploying : public RaidFixture {
protected:
    /// Ten kinds of troops and a hero: eleven slots.
    void GiveALongArmy() {
        PlayAs("thorne");
        // These eight join the swordsman and archer from the RaidFixture constructor, which makes
        // ten kinds; the hero takes the eleventh slot. The wide-window test asserts that 11, so
        // the lists and the number change together.
        for (const char* type : {"ninja", "tank", "ramcrew", "berserker", "healer", "master", "mongol", "dragon"})
            SetTroops(type, 1);
    }
};

// The tile comes from x and z, and the height is ignored: (2.5, 3.5) becomes (2, 4) and (-0.5,
// 0.5) becomes (0, 0). Rounding halves away from zero would give (3, 4) and (-1, 1).
TEST(DropTile, HalvesGoToTheEvenTile) {
    EXPECT_EQ(BattleDeployTroopBar::TileAt({2.5f, 0, 3.5f}), TilePosition(2, 4));
    EXPECT_EQ(BattleDeployTroopBar::TileAt({-0.5f, 9, 0.5f}), TilePosition(0, 0));
}

TEST_F(Deploying, ATapDropsOneAndTheEmptySlotIsLetGoByTheNext) {
    Raid();
    Screenshot("battle_before");
    EXPECT_EQ(game().navigation->Context, StateContext::pvpbattle);
    EXPECT_EQ(bar().SelectedSlot(), &Slot("TRP_swordsman_1"));
    Click(Slot("TRP_archer_1").node());
    EXPECT_EQ(game().navigation->ContextValue, "archer");
    EXPECT_EQ(Drops(), 0);

    // The army has two archers, so these two taps empty the slot. It stays selected until a third
    // tap finds nothing left to drop.
    TapTile(kMeadow);
    TapTile(kMeadow);
    // The next lines read the last applied input, so the queued drops need time to move into
    // `inputs`.
    Run(0.2f);
    EXPECT_EQ(Drops(), 2);
    EXPECT_EQ(dynamic_cast<AddUnitBattleInput&>(*battle().inputs.back()).position, kMeadow);
    EXPECT_EQ(Slot("TRP_archer_1").node().FindChild("count")->Get<LabelWidget>()->text, "0");
    for (const auto& slot : bar().slots)
        EXPECT_TRUE(slot->node().FindChild("normal")->IsActiveSelf()) << "every slot has its card, empty or not";
    EXPECT_TRUE(bar().SelectedSlot());
    EXPECT_FALSE(Find("next"));

    TapTile(kMeadow);
    EXPECT_EQ(Drops(), 2);
    EXPECT_FALSE(bar().SelectedSlot());
}

TEST_F(Deploying, AHoldStreamsButADragOnlyPans) {
    content.globalSettings->troopDeployDelay = 0.3f;
    content.globalSettings->troopDeployFrequency = 0.2f;
    Raid();
    TapTile(kMeadow);
    // The drag starts on open ground with a troop still selected, so the movement is what keeps it
    // from dropping one.
    const Vector2 from = PointOfTile(kMeadow);
    Drag(from, from + Vector2{150, 0});
    EXPECT_EQ(Drops(), 1);

    // The count stands at 1 from the tap. With a delay of 0.3 s and a period of 0.2 s, the stream
    // falls at 0.5, 0.7 and 0.9 s of holding: none by 0.45 s, three by 1.0 s, which makes 4.
    // Letting go adds the fifth.
    Hold(kMeadow, 0.45f);
    EXPECT_EQ(Drops(), 1);
    Run(0.55f);
    EXPECT_EQ(Drops(), 4);
    // The map must not pan under a streaming finger; panning comes back on release.
    EXPECT_FALSE(WorldView::current()->Scrollable);
    LetGo(kMeadow);
    EXPECT_EQ(Drops(), 5);
    EXPECT_TRUE(WorldView::current()->Scrollable);
}

TEST_F(Deploying, EveryFingerOnTheGroundDropsButNoneOnTheHud) {
    Raid();
    TapTile(kMeadow);
    InputFeed::Press(PointOfTile(kMeadow));
    InputFeed::Press(PointOfTile(kMeadow + TilePosition(3, 0)), 1);
    // The third finger lands on a HUD part. It must neither drop a troop nor bring up the
    // closed-ground outline, so the total is the first tap plus two fingers, 3.
    InputFeed::Press(PointOf(*Find("destruction/face")), 2);
    Frames(3);
    // Fingers are lifted where the input layer last saw them, so the release adds no movement that
    // could pass for a drag.
    for (const int finger : {0, 1, 2}) InputFeed::Release(Input::Touches().at(finger).position, finger);
    Frames(3);
    EXPECT_EQ(Drops(), 3);
    EXPECT_FALSE(Node::Find("/nodeploy"));
}

TEST_F(Deploying, ClosedGroundRefusesTroopsButNotSpells) {
    SetTroops("hailspell", 1);
    Raid();
    const TilePosition castle = Building("castle").tilePos;
    TapTile(castle);
    Screenshot("battle_refused");
    EXPECT_TRUE(Node::Find("/nodeploy"));
    EXPECT_EQ(Drops(), 0);
    // A refused tap leaves the slot selected, unlike a tap with an empty slot, so the player can
    // go straight on to open ground.
    EXPECT_EQ(bar().SelectedSlot(), &Slot("TRP_swordsman_1"));

    Click(Slot("TRP_hailspell_1").node());
    TapTile(castle);
    EXPECT_EQ(Drops(), 1);
}

TEST_F(Deploying, TheCooldownAndTheCapDropSilently) {
    // The template is changed before Raid() launches the game. Two taps in a row then give one
    // drop, as the second falls within the two seconds.
    Troop("TRP_swordsman_1").deployCooldown = 2;
    Raid();
    TapTile(kMeadow);
    TapTile(kMeadow);
    EXPECT_EQ(Drops(), 1);
    // Clicking the slot again lets the next tap through, with no explicit wait for the cooldown.
    Click(Slot("TRP_swordsman_1").node());
    TapTile(kMeadow);
    EXPECT_EQ(Drops(), 2);

    // The two drops get time to be applied before the cap is set to 2. The cap is then already
    // full, and the archer's tap leaves the count at 2.
    Run(0.2f);
    battle().SetMaxTroops(2);
    Click(Slot("TRP_archer_1").node());
    TapTile(kMeadow);
    EXPECT_EQ(Drops(), 2);
}

TEST_F(Deploying, ARollingTroopIsAimedWhileHeldAndFallsOnRelease) {
    SetTroops("boulder", 1);
    Raid();
    TapTile(kMeadow);
    Click(Slot("TRP_boulder_1").node());
    Hold(kMeadow, 0.6f);
    const Ref<Node> lane = Node::Find("/directionLane");
    ASSERT_TRUE(lane);
    // The lane has one piece for each row from the held tile to the far edge in y. With kMeadow at
    // y = 3, a map 40 tiles high would give 37.
    EXPECT_EQ(std::ssize(lane->Children()), map().size.y - kMeadow.y);
    Screenshot("battle_lane");
    EXPECT_TRUE(lane);
    EXPECT_EQ(Drops(), 1);

    LetGo(kMeadow);
    // `lane` is not looked up again: the Ref taken during the hold tests false once its node is
    // gone.
    EXPECT_FALSE(lane);
    EXPECT_EQ(Drops(), 2);
}

TEST_F(Deploying, TheHeroTheFriendsAndTheWagonGoInOnceEach) {
    PlayAs("oswin");
    AddBuilding("BLD_bonuscamp_1");
    // Raid() is spelled out here because the friends' troops have to be donated after Start() and
    // before the search for a battle.
    Start();
    profile().DebugDonateTroops();
    BattleHelper::StartFindBattle(profile());
    WaitForWorld(TileWorldMode::Battle);
    Screenshot("battle_slots");
    EXPECT_EQ(bar().SelectedSlot()->spendType, SpendTroopType::Hero);

    const std::string hero = bar().SelectedSlot()->id;
    // The second round repeats the clicks and taps on slots already spent. The totals of one below
    // hold only if those add nothing.
    for (int round = 0; round < 2; ++round) {
        for (const std::string& id : {hero, std::string("DONATEDTROOPS"), std::string("BONUSTROOPS")}) {
            Click(Slot(id).node());
            TapTile({20, 1});
            EXPECT_FALSE(bar().SelectedSlot()) << id;
            Run(0.2f);
        }
    }
    EXPECT_EQ(Drops<AddHeroBattleInput>(), 1);
    EXPECT_EQ(Drops<AddDonatedTroopsToBattleInput>(), 1);
    EXPECT_EQ(Drops<AddBonusTroopsToBattleInput>(), 1);
    Retreat();
    Run(1.2f);
    Screenshot("battle_result_hero");
    EXPECT_TRUE(Find("spent/health"));
    EXPECT_TRUE(Find("summary/honour/honourIcon")) << "a raid's honour, with its icon";
}

TEST_F(Deploying, ANodeThatBarsOwnTroopsOffersOnlyItsOwn) {
    PlayAs("oswin");
    CompleteCampaignUpTo("n04");
    FightAt("n05");
    Screenshot("battle_campaign");
    // The bar may hold blank slots, which have an empty id; they are let through here, and
    // emptying the bar leaves one at the front.
    for (const auto& slot : bar().slots) EXPECT_TRUE(slot->id.empty() || slot->spendType == SpendTroopType::Free);
    EXPECT_FALSE(Find("gift") || Find("clock") || Find("honour") || Find("next"));

    battle().RemoveAllTroops();
    EXPECT_TRUE(bar().slots.front()->id.empty());
    battle().ChangeFreeTroopTypeAvailable("TRP_tank_1", 2);
    EXPECT_EQ(bar().SelectedSlot(), &Slot("TRP_tank_1"));
}

TEST_F(Deploying, ALongBarStartsAtTheLeftAndScrollsOnANarrowScreen) {
    GiveALongArmy();
    // The hook has to be in place before Raid(), which starts the game, so the bar is first laid
    // out at this size.
    onLaunch = [] { Stage::Get().SetScreenSize(1024, 768); };
    Raid();
    Screenshot("battle_narrow");
    EXPECT_THAT(PointOf(bar().slots.front()->node()).x, testing::AllOf(testing::Gt(50), testing::Lt(90)));
    Drag({900, 60}, {100, 60});
    Run(1);
    Click(bar().slots.back()->node());
    EXPECT_EQ(bar().SelectedSlot(), bar().slots.back().Get());
    // Neither the drag along the bar nor the click on its last slot may reach the ground behind
    // it.
    EXPECT_EQ(Drops(), 0);
}

// Eleven slots stand side by side in a wide window; once the window is made narrower the bar fits it again, and its
// last slot is reached by scrolling.
TEST_F(Deploying, ALongBarFitsAWideWindowAndReachesItsEndOnceTheWindowNarrows) {
    GiveALongArmy();
    onLaunch = [] { Stage::Get().SetScreenSize(1280, 720); };
    Raid();
    ASSERT_EQ(std::ranges::count_if(bar().slots, [](const auto& slot) { return !slot->id.empty(); }), 11);
    for (const auto& slot : bar().slots) {
        EXPECT_TRUE(slot->node().FindChild("normal")->IsActiveSelf()) << slot->id;
        EXPECT_THAT(PointOf(slot->node()).x, testing::AllOf(testing::Gt(40), testing::Lt(1280 - 40))) << slot->id;
    }
    Screenshot("battle_long_bar_1280x720");

    // This reference is held across both resizes, so it relies on the bar laying out its existing
    // items again instead of replacing them.
    BattleDeployTroopItem& last = *bar().slots.back();
    for (const int width : {960, 640}) {
        Stage::Get().SetScreenSize(width, 720);
        Run(0.5f);
        Screenshot(fmt::format("battle_long_bar_{}x720", width));
        const float y = PointOf(last.node()).y;
        Drag({width - 60.0f, y}, {60, y});
        Run(1);
        // The distance between the last two centres stands in for a slot's width, and half of it
        // gives the right edge. With centres at 480 and 560 the pitch is 80 and the edge is 600,
        // within a width of 640.
        const float pitch = PointOf(last.node()).x - PointOf(bar().slots.end()[-2]->node()).x;
        EXPECT_LE(PointOf(last.node()).x + pitch / 2, width + 1.0f) << width;
        Click(last.node());
        EXPECT_EQ(bar().SelectedSlot(), &last) << width;
        // Without this the next width would find the slot selected already, and its check would
        // prove nothing.
        bar().DeselectCurrent();
    }
    EXPECT_EQ(Drops(), 0);
}

TEST_F(Deploying, TheFinalChargePausesForItsBannerAndSwapsTheBar) {
    Raid();
    TapTile(kMeadow);
    // The first drop sets the battle going; the final charge is queued once it has reached that
    // state.
    WaitFor([] { return battle().GetState() == BattleState_Battle; });
    battle().queueStartVarrowMode = true;
    WaitForText(Lang::GetString("VarrowModeTitle"));
    EXPECT_TRUE(battle().paused);
    Screenshot("battle_final_charge");
    Run(1.5f);
    Screenshot("battle_volley");
    EXPECT_FALSE(battle().paused);
    ASSERT_EQ(bar().slots.size(), 1u);
    EXPECT_EQ(bar().SelectedSlot()->spendType, SpendTroopType::Varrow);
    EXPECT_EQ(TextOf("slots/count"), "");
    EXPECT_TRUE(Shows(Lang::GetString("flarespell_hint")));
}

TEST_F(Deploying, TheOutlineFollowsTheEdgeOfTheClosedGround) {
    Raid();
    using Piece = WorldNoDeployGrid::Piece;
    // Only a cross of ground stays open, which leaves closed tiles with every kind of neighbour.
    map().SetTroopDeployableAreas({{2, 2, 1, 3}, {1, 3, 3, 1}});
    // A closed tile with two open sides gets an outward corner, one open side a line, and an open
    // diagonal alone an inward corner. So (1, 2) touches (2, 2) and (1, 3), (4, 3) touches (3, 3),
    // and (1, 1) meets (2, 2) only at its corner. Open tiles and those far from open ground get
    // nothing.
    const std::tuple<int, int, std::optional<Piece>> cases[] = {
        {2, 3, std::nullopt},
        {9, 9, std::nullopt},
        {1, 2, Piece{"NoDeployOutward", 0}},
        {3, 4, Piece{"NoDeployOutward", 180}},
        {1, 4, Piece{"NoDeployOutward", 90}},
        {3, 2, Piece{"NoDeployOutward", -90}},
        {4, 3, Piece{"NoDeployLine", 180}},
        {2, 5, Piece{"NoDeployLine", 90}},
        {2, 1, Piece{"NoDeployLine", -90}},
        {1, 1, Piece{"NoDeployInward", 0}},
        {3, 5, Piece{"NoDeployInward", 180}},
    };
    for (const auto& [x, y, piece] : cases)
        EXPECT_EQ(WorldNoDeployGrid::PieceAt(map().deployabilityMap, x, y), piece) << x << "," << y;
    Frames(1);
    // By those rules the cross is ringed by 4 outward corners, 4 lines and 8 inward corners, 16 in
    // all. The 13 expected here is that number less the three at x = 0.
    EXPECT_EQ(WorldView::current()->node().FindChild("nodeploy")->Children().size(), 13u);
}

// The button that calls the troops home stands clear of the open ground by the left edge, where a player drops them.
TEST_F(Deploying, ADropByTheLeftEdgeGoesInRatherThanAskingToRetreat) {
    CompleteCampaignUpTo("n04");
    FightAt("n05");
    // Screen y grows upwards from the bottom, so this is the point (40, 260).
    const Vector2 byTheLeftEdge{40, 720 - 460};  // 460 down from the top, where the player saw it
    for (const int width : {1280, 960, 640}) {
        Stage::Get().SetScreenSize(width, 720);
        Run(0.5f);
        const int before = Drops();
        Tap(byTheLeftEdge);
        Run(0.3f);
        Screenshot(fmt::format("battle_drop_by_the_left_edge_{}x720", width));
        EXPECT_FALSE(Current<BasicDialog>()) << "asked to retreat at " << width;
        EXPECT_EQ(Drops(), before + 1) << "at " << width;
        // An unwanted question is answered "no", so that a failure at one width does not block the
        // tap at the next.
        if (Current<BasicDialog>()) ClickKey("RetreatAreYouSureNo");
    }
}
}  // namespace
}  // namespace bramble
