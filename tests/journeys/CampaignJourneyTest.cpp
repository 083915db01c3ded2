#include <gmock/gmock.h>

#include <map>

#include "app/screens/SceneTranistion.h"
#include "army/screens/training/TopUpTroopsPanel.h"
#include "campaign/NodeTemplateHelper.h"
#include "campaign/screens/MapContestNodeView.h"
#include "campaign/screens/MapNodeView.h"
#include "campaign/screens/MapScenery.h"
#include "campaign/screens/MapView.h"
#include "campaign/screens/WorldMapUI.h"
#include "config/Lang.h"
#include "economy/screens/EntityUnlockedPopup.h"
#include "economy/screens/shop/ShopPanel.h"
#include "foundation/ServerTime.h"
#include "foundation/StringUtils.h"
#include "platform/render/WorldSprite.h"
#include "platform/text/UIFont.h"
#include "platform/widgets/LabelWidget.h"
#include "platform/widgets/ScreenAnchor.h"
#include "platform/widgets/SpriteWidget.h"
#include "tests/battle_ui/RaidFixture.h"
#include "triggers/TriggersManager.h"
#include "triggers/screens/UIPointer.h"
#include "ui/dialogs/BasicPrompt.h"
#include "views/camera/IsoCamera.h"
#include "village/production/TroopProductionComponent.h"

namespace bramble {
namespace {

using enum ResourceTypes;

class CampaignJourney : public RaidFixture {
protected:
    CampaignJourney() { state.nodeProgress.clear(); }

    NodeTemplate& Row(const std::string& id) { return *std::ranges::find(content.nodes, id, &NodeTemplate::id); }
    static MapView& land() { return *Ref(MapView::current()); }
    static MapNodeView& Marker(const std::string& id) { return *Ref(land().FindNodeViewForId(id)); }
    static std::string Look(const std::string& id) {
        return Marker(id).Sprite->visible ? Marker(id).Sprite->SpriteName() + " " + Marker(id).Icon->SpriteName() : "";
    }
    /// The prompt on screen that is not on its way out, or nothing.
    static std::string Speech() {
        const auto* prompt = Stage::Get().FindComponent<BasicPrompt>();
        return prompt && !prompt->IsClosingOrClosed() ? prompt->template_->id.Text() : std::string();
    }

    void WaitForMap() {
        WaitFor([] { return MapView::current() && land().LoadedNodes; });
        WaitForScene();
        Run(2);
    }
    void OpenMap() {
        SceneTranistion::StartTransition(SceneDestination::TileWorldToMap);
        WaitForMap();
    }
    void GoHome() {
        Click("back");
        WaitFor([] { return !MapView::current(); });
        WaitForVillage();
    }
    void Select(const std::string& id) {
        land().AutoPanToNode(id, false);
        Tap(Marker(id).node());
        Run(0.4f);
    }
    void Attack(const std::string& id) {
        Select(id);
        Click("go");
        WaitForWorld(TileWorldMode::Battle);
    }
    void Deploy(const std::string& troop, int count, TilePosition tile) {
        Tap(Slot(troop).node());
        for (int i = 0; i < count; ++i) TapTile(tile);
    }
    /// As a person sends them in: one troop at a time, a fifth of a second apart.
    void SendIn(const std::string& troop, int count, TilePosition tile) {
        Tap(Slot(troop).node());
        for (int i = 0; i < count; ++i) {
            TapTile(tile);
            Run(0.2f);
        }
    }
    void WatchTheReplay() {
        Click("replay");
        WaitForWorld(TileWorldMode::Replay);
        WaitFor([] { return battle().GetState() == BattleState_Battle; });
        Run(1);
    }
    /// Hold the Hedge, started from the map, and looked over for a few seconds as the owl speaks. Answers the tile of
    /// the oak.
    TilePosition DefendTheHedge() {
        CompleteCampaignUpTo("n04");
        Start();
        OpenMap();
        return LookOverTheHedge();
    }
    TilePosition LookOverTheHedge() {
        Attack("n05");
        WaitForScene();
        Run(3);
        return Building("castle").tilePos;
    }
    void ShootAtBothWidths(const std::string& name) {
        for (const int width : {1280, 960}) {
            Stage::Get().SetScreenSize(width, 720);
            Run(1);
            Screenshot(fmt::format("{}_{}x720", name, width));
        }
    }
    /// A loot row of the replay: its icon and its amount.
    std::string LootShown(const std::string& kind) {
        return Find("opponent/" + kind + "/currency")->Get<SpriteWidget>()->spriteName + " " +
               TextOf("opponent/" + kind + "/amount");
    }
    int Completions(const std::string& id) {
        game().SendCachedAuditChanges();
        Frames(3);
        const auto isOfNode = [&](const auto& change) { return change.completeNode->nodeProgress->nodeId == id; };
        return static_cast<int>(std::ranges::count_if(gateway().Audits(AuditChangeType::CompleteNodeType), isOfNode));
    }
};

TEST_F(CampaignJourney, TheFirstWinUnlocksATroopAndLightsTheNextNode) {
    SetResource(Solid, 0);
    Start();
    OpenMap();
    EXPECT_EQ(Completions("home"), 1);
    EXPECT_EQ(Look("n01"), "NodeGold IconBattleNext");
    EXPECT_EQ(Look("n02"), "NodeGrey IconBattleLocked");
    EXPECT_EQ(Look("n07"), "");
    Select("n02");
    EXPECT_FALSE(Find("nodePanel"));
    Select("n01");
    Screenshot("map_first_node");
    Tap(Vector2{900, 500});
    EXPECT_FALSE(Find("nodePanel"));

    Attack("n01");
    Deploy("TRP_swordsman_1", 12, {28, 19});
    WaitForResult();
    const int loot = profile().GetResource(Solid);
    EXPECT_GT(loot, 0);
    Click("replay");
    WaitForWorld(TileWorldMode::Replay);
    WaitFor([] { return battle().GetStarsEarned() == 3; }, 240);
    Run(5);
    EXPECT_EQ(profile().GetResource(Solid), loot);

    game().GotoWorldMap(nullptr);
    WaitForMap();
    ASSERT_TRUE(Current<EntityUnlockedPopup>());
    Click("ok");
    Run(2);
    EXPECT_EQ(Look("n01"), "NodeUp IconBattle");
    EXPECT_EQ(Look("n02"), "NodeGold IconBattleNext");
    EXPECT_NEAR(land().IsoCamera->node().Position().x, -0.8, 0.01);
    EXPECT_EQ(Completions("n01"), 1);
    Screenshot("map_after_win");
}

// The replay's village holds what the battle's did, and its loot counts down to what the battle left.
TEST_F(CampaignJourney, AReplayShowsTheAcornsAndDewThatTheBattleHad) {
    SetResource(Solid, 0);
    SetResource(Liquid, 0);
    Start();
    OpenMap();
    Attack("n01");
    Deploy("TRP_swordsman_1", 12, {28, 19});
    WaitForResult();
    const int acorns = profile().GetResource(Solid), dew = profile().GetResource(Liquid);
    ASSERT_GT(acorns, 0);
    WatchTheReplay();
    EXPECT_EQ(LootShown("solid"), "IconJade 500");
    EXPECT_EQ(LootShown("liquid"), "Icon_Essence 500");
    Screenshot("replay_campaign_loot");
    WaitFor([] { return battle().GetState() == BattleState_PostBattle; }, 240);
    Run(1);
    EXPECT_EQ(LootShown("solid"), "IconJade " + std::to_string(500 - acorns));
    EXPECT_EQ(LootShown("liquid"), "Icon_Essence " + std::to_string(500 - dew));
    EXPECT_EQ(profile().GetResource(Solid), acorns) << "a replay pays nothing";
    Screenshot("replay_campaign_loot_end");
}

// Earlier battles took all there was: none of either is ever counted, and the rows still say of what.
TEST_F(CampaignJourney, AReplayOfAVillageWithNothingLeftShowsNoneOfEachByItsOwnIcon) {
    NodeProgressTO& earlier = state.nodeProgress.emplace_back();
    earlier.nodeId = "n01";
    earlier.solidResourceStolen = Row("n01").battleResourcesSolid;
    earlier.liquidResourceStolen = Row("n01").battleResourcesLiquid;
    Start();
    OpenMap();
    Attack("n01");
    Deploy("TRP_swordsman_1", 12, {28, 19});
    WaitForResult();
    WatchTheReplay();
    EXPECT_EQ(LootShown("solid"), "IconJade 0");
    EXPECT_EQ(LootShown("liquid"), "Icon_Essence 0");
    Screenshot("replay_campaign_no_loot");
}

// The Champion's Stump comes with the node that gives its token, and the map opens there, as far as the clouds let it.
TEST_F(CampaignJourney, ALockedBuildingLeadsToTheNodeThatUnlocksIt) {
    CompleteCampaignUpTo("n04");
    SavedBuilding("castle").refID = "BLD_castle_2";
    for (const int width : {1280, 960}) {
        SCOPED_TRACE(width);
        onLaunch = [width] { Stage::Get().SetScreenSize(width, 720); };
        if (width == 1280) {
            Start();
        } else {
            Restart();
        }
        ShopPanel::CreateAndAddToUI(ShopLocation::CreateForBuilding("BLD_heroPlinth_1"));
        Run(1);
        Click("heroPlinth/buy");
        WaitForPanel();
        Screenshot(fmt::format("locked_by_node_{}x720", width));
        ClickText("To the map");
        WaitForMap();

        const Vector2 opened = land().IsoCamera->GetCurrentPan();
        Screenshot(fmt::format("map_at_locking_node_{}x720", width));
        land().AutoPanToNode("n08", false);
        EXPECT_NEAR(Vector2::Distance(land().IsoCamera->GetCurrentPan(), opened), 0, 0.01f) << "it looks where n08 is";
        EXPECT_FALSE(Stage::Get().FindComponent<UIPointer>()) << "nothing but the camera shows the way";
        GoHome();
    }
}

TEST_F(CampaignJourney, ADragNeitherSelectsNorDeselectsAtAnyWidthOfTheWindow) {
    CompleteCampaignUpTo("n07");
    Start();
    OpenMap();
    for (const int width : {960, 1680}) {
        Stage::Get().SetScreenSize(width, 720);
        Wheel({480, 500}, -100);
        land().AutoPanToNode("n08", false);
        const Vector2 marker = PointOf(Marker("n08").node());
        Drag(marker, marker + Vector2{60, 0});
        EXPECT_FALSE(Find("nodePanel")) << width;

        Select("n08");
        Drag({300, 600}, {360, 600});
        EXPECT_TRUE(Find("nodePanel")) << width;
        Screenshot("map_width_" + std::to_string(width));
        Tap(Vector2{300, 600});
        EXPECT_FALSE(Find("nodePanel")) << width;
    }
}

TEST_F(CampaignJourney, ALostBattleKeepsItsLootAndLeavesLessForTheRetry) {
    SetResource(Solid, 0);
    Start();
    OpenMap();
    Attack("n01");
    Deploy("TRP_swordsman_1", 3, {19, 25});
    Run(5);
    Retreat();
    Run(2);
    Click("returnHome");
    WaitForMap();

    EXPECT_TRUE(Stage::Get().FindComponent<BasicPrompt>());
    Screenshot("map_lost");
    Tap(Vector2{900, 500});
    Run(2);
    const int loot = profile().GetResource(Solid);
    EXPECT_GT(loot, 0);
    EXPECT_FALSE(profile().HasRewardToken("tk_archer"));
    EXPECT_EQ(Look("n02"), "NodeGrey IconBattleLocked");
    Select("n01");
    EXPECT_EQ(TextOf("details/solid"), std::to_string(500 - loot));
}

// The gang bursts out of its holes as soon as the defence begins. The owl's advice takes no taps and goes by itself,
// so the player sends troops in while reading it.
TEST_F(CampaignJourney, AtHoldTheHedgeThePlayerSendsTroopsInWhileTheOwlAdvises) {
    CompleteCampaignUpTo("n04");
    FightAt("n05");
    WaitForScene();
    ASSERT_EQ(Speech(), "node_hold_the_hedge");
    Run(3);
    const TilePosition oak = Building("castle").tilePos;
    SendIn("TRP_swordsman_1", 4, {oak.x - 2, oak.y - 2});
    EXPECT_EQ(Speech(), "node_hold_the_hedge");
    EXPECT_EQ(Drops(), 4) << "the troops went in under the advice";
    for (const int width : {1280, 960, 640}) {
        Stage::Get().SetScreenSize(width, 720);
        Run(0.5f);
        Screenshot(fmt::format("hold_the_hedge_{}x720", width));
    }
    Run(8);
    EXPECT_EQ(Speech(), "");
}

// Hold the Hedge is fought with the troops that it gives and none of the player's, so an empty army of their own is
// no reason to sell them a top-up. A battle of their own army still offers one, in words that say what it brings.
TEST_F(CampaignJourney, OnlyABattleOfThePlayersOwnArmyOffersToTopItUp) {
    CompleteCampaignUpTo("n04");
    state.troops.clear();
    Start();
    const int berries = profile().GetResource(Premium);
    OpenMap();
    Select("n04");
    Click("go");
    ASSERT_TRUE(Current<TopUpTroopsPanel>()) << "the army check runs before a battle of the player's own troops";
    EXPECT_TRUE(Shows("Bring them in"));
    for (const int width : {1280, 960}) {
        Stage::Get().SetScreenSize(width, 720);
        Run(0.5f);
        Screenshot(fmt::format("map_top_up_{}x720", width));
    }
    Click("close");
    Run(0.5f);

    Select("n05");
    Click("go");
    Run(0.5f);
    EXPECT_FALSE(Current<TopUpTroopsPanel>());
    WaitForWorld(TileWorldMode::Battle);
    EXPECT_EQ(profile().GetResource(Premium), berries);
}

// Hold the Hedge has no loot, so its card speaks of stars and offers none, neither before the first defence nor after
// a lost one.
TEST_F(CampaignJourney, HoldTheHedgesCardOffersNoLoot) {
    const auto lookAtTheCard = [this](const std::string& says, const std::string& name) {
        OpenMap();
        Select("n05");
        EXPECT_EQ(TextOf("status"), says);
        EXPECT_FALSE(Shows("Loot"));
        for (const int width : {1280, 960}) {
            Stage::Get().SetScreenSize(width, 720);
            Run(0.5f);
            Screenshot(fmt::format("{}_{}x720", name, width));
        }
    };
    CompleteCampaignUpTo("n04");
    Start();
    lookAtTheCard("Stars to win", "map_hedge_card");

    Quit();
    gateway().Edit([](sandbox::Realm& realm) {
        NodeProgressTO& lost = realm.player.nodeProgress.emplace_back();
        lost.nodeId = "n05";
        lost.stars = 0;
    });
    Start();
    lookAtTheCard("Stars still to win", "map_hedge_card_lost");
}

// A retry from the result screen starts such a node the same way.
TEST_F(CampaignJourney, AStartOfANodeThatBarsTheArmyFromOutsideTheMapOffersNoTopUp) {
    CompleteCampaignUpTo("n04");
    state.troops.clear();
    Start();
    BattleHelper::StartBattleNode("n05", profile(), /*skipTroopCheck=*/false, /*returnToCanvas=*/true);
    Run(0.5f);
    EXPECT_FALSE(Current<TopUpTroopsPanel>());
    WaitForWorld(TileWorldMode::Battle);
}

// Training goes on by the clock while the map is open: troops that finish there are counted when a battle is chosen,
// and nobody offers to fill greens that are full.
TEST_F(CampaignJourney, TroopsThatFinishTrainingOnTheMapAreReadyForItsBattles) {
    CompleteCampaignUpTo("n05");
    state.troops.clear();
    SetResource(Liquid, 5000);
    Start();
    TroopProductionComponent& hall = *profile().FindAllDojos(false).at(0);
    const int room = profile().GetTroopSpaceAvailable();
    ASSERT_GE(room, 5);
    for (int i = 0; i < room; ++i) hall.QueueProductionFromId("swordsman");
    ASSERT_EQ(profile().GetTroopCount(), 0);

    OpenMap();
    Advance(10min);
    EXPECT_EQ(profile().GetTroopCount(), room) << "they walked out of the hall while the player was on the map";
    Select("n06");
    Click("go");
    Run(0.5f);
    EXPECT_FALSE(Current<TopUpTroopsPanel>());
    WaitForWorld(TileWorldMode::Battle);
}

// A new player holds no honour, and the HUD and the map say so. The staged first raid's result then names as its
// prize exactly what the HUD has gained once the player is home again.
TEST_F(CampaignJourney, ANewPlayersHonourReadsAlikeOnTheHudTheMapAndTheStagedRaidsResult) {
    CompleteCampaignUpTo("n02");
    SetTroops("swordsman", 20);
    Start();
    const std::string atFirst = TextOf("honour");
    EXPECT_EQ(atFirst, "0");
    OpenMap();
    EXPECT_EQ(TextOf("honour"), "0");
    Attack("n03");
    Hold(kMeadow, 5);
    LetGo(kMeadow);
    WaitForResult();
    ASSERT_GT(battle().GetStarsEarned(), 0);
    EXPECT_TRUE(Shows("The loot is yours! Honour is won from rivals."))
        << "a prize of no honour says where honour comes from";
    const std::string prize = TextOf("summary/honour");
    for (const int width : {1280, 960}) {
        Stage::Get().SetScreenSize(width, 720);
        Run(0.5f);
        Screenshot(fmt::format("first_raid_result_{}x720", width));
    }

    Click("returnHome");
    WaitForMap();
    EXPECT_EQ(TextOf("honour"), std::to_string(profile().honour)) << "the map counts the honour once the raid is won";
    Tap(Vector2{900, 500});
    Run(2);
    ClickText("Continue");
    Run(1);
    GoHome();
    const int gained = std::stoi(TextOf("honour")) - std::stoi(atFirst);
    EXPECT_EQ(prize, fmt::format("{}{} Honour", gained > 0 ? "+" : "", gained));
}

// Three of the lent troops are not enough: the gang wrecks every home but the oak, gets no final volley on the way, and
// the defence is lost and earns nothing. Its replay goes on after the last of the three falls, as the gang did.
TEST_F(CampaignJourney, AtHoldTheHedgeAWreckedVillageEarnsNoStars) {
    const TilePosition oak = DefendTheHedge();
    SendIn("TRP_swordsman_1", 3, {oak.x - 2, oak.y - 2});
    WaitFor([] { return battle().GetState() == BattleState_PostBattle; }, 120);
    EXPECT_FALSE(battle().varrowModeStarted) << "the gang got no volley";
    EXPECT_GT(map().GetNumAttackersAlive(), 0);
    WaitForResult();
    ShootAtBothWidths("hold_the_hedge_lost");
    EXPECT_EQ(battle().GetOutcome()->stars, 0);
    EXPECT_EQ(TextOf("summary/destruction"), "Damage done in the fight: 100%");
    EXPECT_TRUE(Shows(Lang::GetString("BattleResultsOverlayFailedText!")));
    EXPECT_TRUE(Shows(Lang::GetString("node_hedge_lost")));
    EXPECT_FALSE(Shows("Victory"));
    EXPECT_TRUE(Building("castle").IsAlive()) << "the gang leaves the oak alone";

    const int frames = battle().frameCount;
    WatchTheReplay();
    WaitFor([] { return battle().GetState() == BattleState_PostBattle; }, 120);
    ShootAtBothWidths("hold_the_hedge_lost_replay");
    EXPECT_EQ(battle().frameCount, frames);
    EXPECT_EQ(battle().GetPercentageComplete100(), 100);
}

// The lent troops, sent in one by one beside the oak as the owl says, drive the gang off.
TEST_F(CampaignJourney, AtHoldTheHedgeTheLentTroopsDriveTheGangOff) {
    const TilePosition oak = DefendTheHedge();
    SendIn("TRP_swordsman_1", 12, {oak.x - 2, oak.y - 2});
    SendIn("TRP_archer_1", 8, {oak.x - 2, oak.y - 2});
    WaitForResult();
    ShootAtBothWidths("hold_the_hedge_won");
    EXPECT_EQ(map().GetNumAttackersAlive(), 0);
    EXPECT_EQ(battle().GetOutcome()->stars, 3);
    EXPECT_LT(battle().GetOutcome()->percentageComplete, 100);
    EXPECT_TRUE(Shows(Lang::GetString("BattleResultsOverlayText3Star")));
    EXPECT_TRUE(Shows(Lang::GetString("NodeWonGeneric")));

    Click("returnHome");
    WaitForMap();
    Screenshot("hold_the_hedge_won_map");
    EXPECT_EQ(Completions("n05"), 1);
}

// Every defence completes Hold the Hedge, held or lost, so it announces no reward: a player who loses it twice is told
// of nothing new on the map, and meets the stag beetle once, when Nettle Patch is won.
TEST_F(CampaignJourney, ALostDefenceAndItsRetryAnnounceNoRecruit) {
    const TilePosition oak = DefendTheHedge();
    for (int attempt = 1; attempt <= 2; ++attempt) {
        SCOPED_TRACE(attempt);
        SendIn("TRP_swordsman_1", 3, {oak.x - 2, oak.y - 2});
        WaitForResult();
        ASSERT_EQ(battle().GetOutcome()->stars, 0);
        Click("returnHome");
        WaitForMap();
        EXPECT_FALSE(Current<EntityUnlockedPopup>()) << "nothing was won";
        EXPECT_FALSE(RootUI::HasPanels());
        if (attempt == 1) LookOverTheHedge();
    }
    EXPECT_EQ(Completions("n05"), 2);
    EXPECT_FALSE(profile().HasRewardToken("tk_ramcrew"));

    Select("n06");
    WorldMapUI::current()->DebugCompleteSelectedNode();
    Run(1);
    ASSERT_TRUE(Current<EntityUnlockedPopup>());
    EXPECT_TRUE(Shows(Lang::GetString("ramcrew_name")));
    Screenshot("map_beetle_joins");
    Click("ok");
    Run(1);
    EXPECT_TRUE(profile().HasRewardToken("tk_ramcrew"));
    EXPECT_FALSE(Current<EntityUnlockedPopup>());
}

/// A new player's campaign on a window of each width that the game allows.
class CampaignAtEverySize : public CampaignJourney, public testing::WithParamInterface<int> {};

// A new player reads the owl and does what it says: the lent troops go in one at a time, on the grass at the gap in
// the neighbours' fence, between the oak and the holes that the gang comes out of. Every tap puts a troop down at
// any width, the gang is driven off, and the replay shows the same fight to its end and says that it is over.
TEST_P(CampaignAtEverySize, HoldTheHedgeIsHeldAsTheOwlSays) {
    const int width = GetParam();
    onLaunch = [width] { Stage::Get().SetScreenSize(width, 720); };
    const TilePosition oak = DefendTheHedge();
    const auto* owl = Stage::Get().FindComponent<BasicPrompt>();
    ASSERT_TRUE(owl && !owl->IsClosingOrClosed());
    EXPECT_EQ(owl->template_->id.Text(), "node_hold_the_hedge");
    const TilePosition atTheGap{oak.x + 8, oak.y + 1};
    SendIn("TRP_swordsman_1", 12, atTheGap);
    SendIn("TRP_archer_1", 8, atTheGap);
    EXPECT_EQ(Drops(), 20) << "every tap sent a troop in";
    EXPECT_FALSE(Shows(Lang::GetString("RetreatAreYouSure"))) << "no tap asked to retreat";
    WaitForResult();
    Screenshot(fmt::format("hold_the_hedge_as_the_owl_says_{}x720", width));
    EXPECT_EQ(battle().GetOutcome()->stars, 3);
    EXPECT_EQ(map().GetNumAttackersAlive(), 0);
    EXPECT_TRUE(Building("castle").IsAlive());

    const int frames = battle().frameCount;
    WatchTheReplay();
    WaitFor([] { return battle().GetState() == BattleState_PostBattle; }, 240);
    Run(1);
    EXPECT_EQ(battle().frameCount, frames);
    EXPECT_TRUE(Shows(Lang::GetString("BattleReplayHUDEndedText")));
    Screenshot(fmt::format("hold_the_hedge_as_the_owl_says_replay_{}x720", width));
    Click("quit");
    WaitForMap();
    EXPECT_EQ(Completions("n05"), 1);
}

INSTANTIATE_TEST_SUITE_P(Widths, CampaignAtEverySize, testing::Values(1280, 960, 640),
                         [](const auto& width) { return fmt::format("{}x720", width.param); });

TEST_F(CampaignJourney, ATollIsRefusedToThePoorAndPaidOnce) {
    CompleteCampaignUpTo("n07");
    SetResource(Solid, 1500);
    Start();
    OpenMap();
    Screenshot("map_raid_panel");
    Select("n08");
    EXPECT_FALSE(WorldMapUI::current()->multiplayerShowing);
    Screenshot("map_toll");
    Click("go");
    EXPECT_TRUE(Shows("You need 500"));
    Click("cancel");

    profile().AddResource(Solid, 600);
    Select("n08");
    Click("go");
    ASSERT_TRUE(Current<EntityUnlockedPopup>()) << "the toad lets the Champion's Stump across";
    Click("ok");
    EXPECT_EQ(Look("n09"), "NodeGrey IconBattleLocked") << "the dots light up first";
    Run(2);
    EXPECT_EQ(Look("n09"), "NodeGold IconBattleNext");
    Select("n08");
    Click("go");
    EXPECT_EQ(profile().GetResource(Solid), 100);
    EXPECT_EQ(Completions("n08"), 1);

    Click("raidTab");
    Run(1);
    Click("findBattle");
    WaitForWorld(TileWorldMode::Battle);
}

/// A new player's campaign in each language of the game.
class CampaignInEachLanguage : public CampaignJourney, public testing::WithParamInterface<std::string> {
protected:
    /// In the village, in the language, which the player chose in the settings.
    void StartInTheLanguage() {
        Start();
        if (language == "en") return;
        ChooseLanguage(language);
        RootUI::CloseCurrentPanel();
        Run(1);
    }

    /// As a person sends them in: one at a time, down the east side of the village beside the oak's rows.
    void SendInDownTheEastSide(const std::string& troop, int count) {
        const TilePosition oak = Building("castle").tilePos;
        Tap(Slot(troop).node());
        for (int i = 0; i < count; ++i, ++sent) {
            TilePosition tile(41, oak.y - 2 + sent % 8);
            while (tile.x > oak.x && map().CanDeployAtTilePosition({tile.x - 1, tile.y}, false)) --tile.x;
            TapTile(tile);
            Run(0.2f);
        }
    }

    const std::string language = GetParam();
    int sent = 0;
};

// Each card of a node that gives a troop or a building names it as the card of the win does, Hold the Hedge's gives
// the owl's advice, and the owl of the staged raid names the button that the map already shows. Every card's words
// fit its box at the box's own size, and the toll's button is not made much smaller than a battle's.
TEST_P(CampaignInEachLanguage, TheNodeCardsSayWhatEachGivesAndAgreeWithTheOwl) {
    const auto drawnAtItsOwnSize = [] {
        const auto* label = Find("nodeText")->Get<LabelWidget>();
        const Vector2 printed =
            label->GetFont()->Effective().CalculatePrintedSize(label->WrappedText(), label->encoding);
        EXPECT_FLOAT_EQ(label->RelativeSize().y, printed.y) << "made smaller to fit: " << label->text;
    };
    CompleteCampaignUpTo("n07");
    StartInTheLanguage();
    OpenMap();
    std::map<std::string, float> buttonHeights;
    for (const char* id : {"n02", "n06", "n07", "n08"}) {
        SCOPED_TRACE(id);
        Select(id);
        const EntityTemplate* given =
            NodeTemplateHelper::FindTemplateUnlockedByRewardToken(*config().GetNodeTemplate(id));
        ASSERT_TRUE(given);
        EXPECT_THAT(StringUtils::ToLower(TextOf("nodeText")),
                    testing::HasSubstr(StringUtils::ToLower(given->GetLocalName())));
        drawnAtItsOwnSize();
        buttonHeights[id] = Find("go/label")->Get<LabelWidget>()->PrintedSize().y;
        ShootAtBothWidths(fmt::format("{}_card_{}", language, id));
        Stage::Get().SetScreenSize(1280, 720);
    }
    EXPECT_GT(buttonHeights["n08"], 0.85f * buttonHeights["n07"]) << "the toll's button is made much smaller to fit";

    Select("n05");
    const std::string oak = language == "fr" ? "chêne" : "oak";
    EXPECT_THAT(TextOf("nodeText"), testing::HasSubstr(oak));
    drawnAtItsOwnSize();
    EXPECT_THAT(Lang::GetString("node_hold_the_hedge"), testing::HasSubstr(oak));
    ShootAtBothWidths(language + "_card_n05");
    Stage::Get().SetScreenSize(1280, 720);

    // The map opens with the raids' panel up, as it does after the staged raid.
    GoHome();
    OpenMap();
    GameManager::Triggers()->ShowPrompt("node_first_raid");
    Run(1);
    ASSERT_EQ(Speech(), "node_first_raid");
    ASSERT_TRUE(WorldMapUI::current()->multiplayerShowing);
    const std::string button = TextOf("findBattle");
    EXPECT_FALSE(button.empty());
    EXPECT_THAT(TextOf("speech"), testing::HasSubstr(button));
    ShootAtBothWidths(language + "_first_raid_owl");
}

// The win brings the Clover Nurse's card, and nothing covers its Continue; the owl speaks of the toll once the card
// has gone, and only the once, and nothing comes over the card of the toll either.
TEST_P(CampaignInEachLanguage, AtCowslipFarmTheRecruitsCardComesFirstAndThenTheOwlSpeaksOfTheToll) {
    withTutorial = true;
    state.profile->onboardingFlags = {1, 101, 102, 103, 105};
    CompleteCampaignUpTo("n06");
    state.troops.clear();
    SetTroops("tank", 2);
    SetTroops("ramcrew", 2);
    SetTroops("swordsman", 14, 2);
    SetTroops("archer", 20);
    StartInTheLanguage();
    OpenMap();
    Attack("n07");
    WaitForScene();
    Run(3);
    SendInDownTheEastSide("TRP_tank_1", 2);
    SendInDownTheEastSide("TRP_ramcrew_1", 2);
    SendInDownTheEastSide("TRP_swordsman_2", 14);
    SendInDownTheEastSide("TRP_archer_1", 20);
    WaitForResult();
    ASSERT_TRUE(battle().GetOutcome()->castleDestroyed);
    Click("returnHome");
    WaitForMap();

    ASSERT_TRUE(Current<EntityUnlockedPopup>());
    EXPECT_TRUE(Shows(Lang::GetString("healer_name")));
    for (const int width : {1280, 960}) {
        Stage::Get().SetScreenSize(width, 720);
        Run(1);
        EXPECT_EQ(Speech(), "") << width << ": nobody speaks over the card";
        EXPECT_THAT(TapsTakenFrom(*Find("ok")), testing::IsEmpty()) << width;
        Screenshot(fmt::format("{}_cowslip_card_{}x720", language, width));
    }
    Click("ok");
    WaitFor([] { return Speech() == "node_toll"; }, 2);
    EXPECT_FALSE(RootUI::HasPanels());
    ShootAtBothWidths(language + "_cowslip_owl");
    Tap(Vector2{640, 360});
    Run(1);
    EXPECT_EQ(Speech(), "");
    EXPECT_TRUE(profile().HasOnboardingFlag("140"));

    GoHome();
    OpenMap();
    Run(1);
    EXPECT_EQ(Speech(), "") << "the owl has said it";

    // The farm's acorns pay the toll, and the toad's card comes alone too.
    Select("n08");
    Click("go");
    ASSERT_TRUE(Current<EntityUnlockedPopup>());
    EXPECT_TRUE(Shows(Lang::GetString("heroPlinth_name")));
    ShootAtBothWidths(language + "_toll_card");
    EXPECT_EQ(Speech(), "");
}

INSTANTIATE_TEST_SUITE_P(Languages, CampaignInEachLanguage, testing::Values("en", "fr"),
                         [](const auto& language) { return language.param; });

TEST_F(CampaignJourney, AnHonourGateAnnouncesNothingUntilItOpensByItself) {
    CompleteCampaignUpTo("n11");
    Row("n12").diamondReward = 15;
    Start();
    const int berries = profile().GetResource(Premium);
    OpenMap();
    Select("n12");
    Screenshot("map_honour_gate");
    Click("go");
    EXPECT_TRUE(Shows(fmt::format("You need {} more", 60 - profile().honour)));
    Click("cancel");
    GoHome();
    OpenMap();
    EXPECT_FALSE(RootUI::HasPanels());
    EXPECT_FALSE(Find("clouds_n11"));
    GoHome();

    profile().honour = 60;
    OpenMap();
    EXPECT_EQ(Look("n12"), "NodeUp IconHonor");
    EXPECT_EQ(Look("n13"), "NodeGold IconBattleNext");
    EXPECT_EQ(profile().GetResource(Premium), berries + 15);
    EXPECT_EQ(Completions("n12"), 1);
}

TEST_F(CampaignJourney, TheCameraStopsAtTheCloudsUntilTheirNodeIsWon) {
    CompleteCampaignUpTo("n05");
    Start();
    OpenMap();
    const auto reach = [] {
        land().AutoPanToNode("n17", false);
        return land().IsoCamera->node().Position().x;
    };
    EXPECT_LT(reach(), 7);
    Screenshot("map_clouds");
    Select("n06");
    WorldMapUI::current()->DebugCompleteSelectedNode();
    EXPECT_EQ(Look("n09"), "NodeGrey IconBattleLocked");
    EXPECT_GT(reach(), 15);
}

TEST_F(CampaignJourney, ALoneCloudDriftsOverTheLandNowAndAgain) {
    Start();
    OpenMap();
    const Node& drift = *land().node().FindChild("drift");
    WaitFor([&] { return !drift.Children().empty(); }, 13);
    const Ref<Node> cloud = drift.Children()[0];
    const float start = cloud->Position().x;
    Run(9);
    EXPECT_NEAR(cloud->Position().x, start + 3.6f, 0.1f);
    Screenshot("map_drifting_cloud");
    Run(116);
    EXPECT_FALSE(cloud);
}

TEST_F(CampaignJourney, DecalsFollowTheFlagsAndChangeBehindTheirAnimation) {
    Start();
    OpenMap();
    const Node& scenery = Build(R"(<View>
        <MapDecalView name="sign" reqFlags="7" notFlags="8" overrideFlags="9" animator="#smoke"/>
        <MapDecalParticleAnimator name="smoke" active="false" playOnAppear="true" finishTime="1" hideTime="2"/>
    </View>)");
    const auto isShownAfter = [&](const char* flag, float seconds) {
        profile().AddOnboardingFlag(flag);
        Run(seconds);
        return scenery.FindChild("sign")->IsActiveSelf();
    };
    EXPECT_FALSE(isShownAfter("6", 0.1f));
    EXPECT_FALSE(isShownAfter("7", 0.5f));
    EXPECT_TRUE(isShownAfter("7", 1));
    EXPECT_FALSE(isShownAfter("8", 0));
    EXPECT_TRUE(isShownAfter("9", 3));
    EXPECT_FALSE(scenery.FindChild("smoke")->IsActiveSelf());
}

TEST_F(CampaignJourney, OfTheContestsAtOneSpotTheMapShowsTheCurrentOne) {
    Start();
    const auto addContest = [](sandbox::Realm& realm, const char* id, const char* place, std::int64_t startsInHours) {
        ContestTemplate& contest = realm.content.contests.emplace_back();
        contest.id = id;
        contest.contestType = "AVE";
        contest.mapNodePosition = place;
        contest.mapNodeIcon = "IconClan";
        contest.registrationStart = ServerTime::NowMs() + startsInHours * 3'600'000;
        contest.registrationEnd = contest.registrationStart + 360'000'000;
        contest.preContestMinutes = 6000;
    };
    gateway().Edit([&](sandbox::Realm& realm) {
        realm.content.version = "with contests";
        realm.content.contests.clear();
        addContest(realm, "older", "0,-1", 0);
        addContest(realm, "running", "0,-1", 24);
        addContest(realm, "waiting", "0.9,-1", 72);
        addContest(realm, "soon", "3,1", 60);
        addContest(realm, "later", "3,1", 65);
    });
    Restart(std::chrono::hours(40));
    OpenMap();

    std::vector<std::string> shown;
    for (const auto* marker : land().node().GetAllInChildren<MapContestNodeView>()) {
        shown.push_back(marker->node().name + " " + marker->BgSprite->SpriteName());
    }
    EXPECT_THAT(shown, testing::ElementsAre("running NodeGold", "soon NodeGrey"));
    Screenshot("map_contests");
}

}  // namespace
}  // namespace bramble
