/*
 * Follows a fight from the stakes on its HUD to the slides of its result. BattleHud and
 * BattleResult are other names for RaidFixture, so they group tests without adding any setup,
 * while Carousel plays a whole raid in SetUp to reach a result with three slides. Times given to
 * Run() matter here: the overlay, its slides and the retreat question change as the clock moves,
 * and several checks depend on what has not happened yet.
 */
#include <fmt/format.h>

#include "app/Navigation.h"
#include "army/perks/UserSkillPoints.h"
#include "battle/BattleOutcome.h"
#include "battle/StartBattleData.h"
#include "battle_ui/results/BattleResultSlides.h"
#include "config/GameConfig.h"
#include "platform/widgets/Widget.h"
#include "tests/battle_ui/RaidFixture.h"
#include "tests/support/screens/PanelFixture.h"
#include "ui/Ui.h"
#include "ui/bars/FromTooProgressBar.h"
#include "ui/dialogs/BasicPrompt.h"
#include "world/TileMap.h"

namespace bramble {
namespace {

using testing::ElementsAre;
using BattleHud = RaidFixture;
using BattleResult = RaidFixture;

TEST_F(BattleHud, ShowsTheStakesAndLetsThePlayerSkipOrGoBack) {
    Raid();
    const std::string first = TextOf("opponent/name");
    EXPECT_EQ(first, world().ownersProfile->username());
    EXPECT_EQ(TextOf("honour/win"), std::to_string(static_cast<int>(world().honourGain)));
    // The loss is kept as a negative number and shown without its sign.
    EXPECT_EQ(TextOf("honour/lose"), std::to_string(static_cast<int>(-world().honourLoss)));
    EXPECT_FALSE(Find("faster") || Find("war") || Find("skill") || Find("star1"));

    // The world is remembered before the click, because world() answers with the new opponent's
    // one afterwards. A change of address tells that the skip has happened.
    const Ref<GameWorld> skipped = world();
    Click("next");
    WaitFor([&] { return &world() != skipped.Get(); });
    WaitForWorld(TileWorldMode::Battle);
    EXPECT_NE(TextOf("opponent/name"), first);
    EXPECT_FALSE(battle().paused);

    Click("done");
    WaitForVillage();
    // Leaving before the first drop costs nothing: no battle start is recorded and the twelve
    // swordsmen are still there.
    EXPECT_THAT(gateway().Audits(AuditChangeType::BattleStartType), testing::IsEmpty());
    EXPECT_EQ(profile().GetTroopTypeCount("swordsman"), 12);
}

TEST_F(BattleHud, StacksHonourSkillAndWarPointsAndRoundsHalvesToEven) {
    PlayAs("oswin");
    state.profile->enrolledInLeague = true;
    Start();
    PlayerStateTO rival = state;
    rival.profile->username = "Oswin Otterly";
    // The raid is built by hand instead of searched for, which fixes the stakes. The halves 12.5
    // and 13.5 go to the even neighbours, 12 and 14; rounding up would show 13 for the first.
    StartBattleData raid(rival, profile().CreateTO());
    raid.honourGain = 12.5f;
    raid.honourLoss = -13.5f;
    raid.warPointsGain = 9;
    raid.warPointsLoss = -4;
    raid.warPointsBonus = -3;
    game().startBattle(raid);
    WaitForWorld(TileWorldMode::Battle);
    Screenshot("battle_stakes");
    EXPECT_EQ(TextOf("honour/win"), "12");
    EXPECT_EQ(TextOf("honour/lose"), "14");
    EXPECT_EQ(TextOf("war/lose"), "4");
    // The bonus keeps its sign, unlike the losses above it, since it can go either way.
    EXPECT_EQ(TextOf("war/bonus"), "-3");
    // Rows fill the places from the top: with both shown, skill stands at the first and war at the
    // second.
    EXPECT_NEAR(Find("skill")->Position().y, Find("place1")->Position().y, 1e-4);
    EXPECT_NEAR(Find("war")->Position().y, Find("place2")->Position().y, 1e-4);
    // The button that leaves the fight stands below the whole column, however small the screen draws it.
    for (const int width : {1280, 960, 640}) {
        Stage::Get().SetScreenSize(width, 720);
        Run(0.5f);
        Screenshot(fmt::format("battle_stakes_{}x720", width));
        for (const char* part : {"opponent", "honour", "skill", "war", "destruction"})
            EXPECT_FALSE(Overlap(*Find("done"), *Find(part))) << part << " at " << width;
    }
}

TEST_F(BattleHud, DecliningThePriceOfAnotherKeepsakeSearchResumes) {
    SetResource(ResourceTypes::Premium, 500);
    Start();
    BattleHelper::StartFindBattle(profile(), content.collectableGroups.front().id.Text());
    WaitForWorld(TileWorldMode::Battle);
    EXPECT_TRUE(Shows(Lang::GetString("BattleHudStealableCollectible")));
    Click("next");
    EXPECT_TRUE(battle().paused);
    Click("cancel");
    EXPECT_FALSE(battle().paused);
    // One request is the search that opened this battle. A second would mean that the declined
    // search had been sent anyway.
    EXPECT_EQ(gateway().Requests(ReqRepType::PlayersToAttack).size(), 1u);
}

TEST_F(BattleHud, TheRetreatQuestionGoesWhenTheBattleEndsByItself) {
    Raid();
    TapTile(kMeadow);
    Run(0.3f);
    Click("done");
    Screenshot("battle_retreat");
    // The fight ends while the question is still open. A second later the question is gone, the
    // player does not count as having left, and the result has not come up yet.
    battle().EndBattleNow();
    Run(1);
    EXPECT_FALSE(Current<BasicDialog>() || battle().UserExited || result());

    // The ground takes no more troops once the battle is over, so the count stays at the one
    // dropped before.
    TapTile(kMeadow);
    EXPECT_EQ(Drops(), 1);
    WaitFor(result, config().globalSettings().postBattleDisplayDelay);
}

// Ten kinds of troops sent in still sit side by side within the summary's inset, centred under it.
TEST_F(BattleResult, ALongArmyFitsTheTroopsSpentRow) {
    const std::vector<std::string> kinds = {"swordsman", "archer", "thrower", "berserker", "ninja",
                                            "healer",    "dragon", "tank",    "mongol",    "assassin"};
    // Two of each are given and one of each is sent, so every kind appears among the troops spent.
    for (const std::string& kind : kinds) SetTroops(kind, 2);
    Raid();
    for (const std::string& kind : kinds) {
        Tap(Slot("TRP_" + kind + "_1").node());
        TapTile(kMeadow);
    }
    // The last drop needs time to be applied before the retreat ends the fight.
    Run(0.3f);
    Retreat();
    Run(1.2f);
    const Node& summary = *Ref(Find("summary"));
    const Node& row = *Ref(Find("summary/spent"));
    ASSERT_EQ(row.Children().size(), kinds.size());
    // In the summary's own units, where the inset is 684 wide about its middle.
    const Bounds first = Widget::BoundsOf(*row.Children().front(), summary);
    const Bounds last = Widget::BoundsOf(*row.Children().back(), summary);
    // Zero is the summary's middle, so a centred row has edges that cancel out: -300 and 300 add
    // up to 0. The tolerance is 2 units.
    EXPECT_NEAR(first.min.x + last.max.x, 0, 2) << "the row is centred";
    EXPECT_GT(first.min.x, -342);
    EXPECT_LT(last.max.x, 342);
    for (const int width : {1280, 960}) {
        Stage::Get().SetScreenSize(width, 720);
        Run(1);
        Screenshot(fmt::format("battle_result_long_army_{}x720", width));
    }
}

TEST_F(BattleResult, ALostNodeCanBeTriedAgainButAWonOneCannot) {
    SetTroops("swordsman", 20);
    FightAt("n01");
    // One swordsman followed by a retreat makes sure of the loss.
    TapTile(kMeadow);
    Run(0.3f);
    Retreat();
    Run(1.2f);
    Screenshot("battle_result_lost");
    EXPECT_TRUE(Shows(Lang::GetString("BattleResultsOverlayFailedText!")));
    EXPECT_FALSE(Find("summary/honour"));
    EXPECT_FALSE(Find("honourIcon")) << "the honour's icon goes with its label";
    EXPECT_EQ(game().navigation->ContextValue, "0");

    Click("retry");
    // The old result has to go first. A wait for a battle world alone could be met by the fight
    // that was just lost.
    WaitFor([] { return !result(); });
    WaitForWorld(TileWorldMode::Battle);
    TapTile(kMeadow);
    // Holding streams swordsmen on to the meadow for three seconds, enough of the twenty to win
    // all three stars.
    Hold(kMeadow, 3);
    LetGo(kMeadow);
    WaitForResult();
    Screenshot("battle_result_node");
    EXPECT_EQ(FindAll("summary/star3").size(), 1u);
    EXPECT_FALSE(Find("retry"));
    EXPECT_EQ(result()->numOfSlides, 1);
}

// Hold the Hedge is a defence with lent troops: won or lost, the result tells of the fight, and of what the player's
// own army gave.
TEST_F(BattleResult, ADefenceTellsOfTheFightAndNotOfAFallenVillage) {
    CompleteCampaignUpTo("n04");
    FightAt("n05");
    // Opening prompts would swallow the taps on the bar, so they are tapped away first, six at
    // most, with a second for each to change.
    for (int words = 0; words < 6 && Stage::Get().FindComponent<BasicPrompt>(); ++words) {
        Tap(Vector2{900, 500});
        Run(1);
    }
    // The nearest open ground to the middle of the village.
    const TilePosition middle = map().GetCenterPosition();
    std::optional<TilePosition> ground;
    // The search widens from the middle. At reach 2 it looks at dx from -2 to 2 in the rows two
    // below and two above; at reach 0 both rows are the middle tile itself. The loops stop after
    // the first column with open ground, and if both its rows are open the upper one is kept.
    for (int reach = 0; !ground && reach < 17; ++reach) {
        for (int dx = -reach; !ground && dx <= reach; ++dx) {
            for (const int dy : {-reach, reach}) {
                const TilePosition tile{middle.x + dx, middle.y + dy};
                if (map().DoesPositionExist(tile) && map().CanDeployAtTilePosition(tile, false)) ground = tile;
            }
        }
    }
    ASSERT_TRUE(ground);
    // These are the ten and eight lent troops, all sent in. None of them may be listed in the row
    // of troops spent.
    for (const auto& [troop, count] : {std::pair("TRP_swordsman_1", 10), {"TRP_archer_1", 8}}) {
        Tap(Slot(troop).node());
        for (int i = 0; i < count; ++i) TapTile(*ground);
    }
    battle().speedMultiplier = 4;
    WaitForResult();
    for (const int width : {1280, 960}) {
        Stage::Get().SetScreenSize(width, 720);
        Run(1);
        Screenshot(fmt::format("battle_result_defence_{}x720", width));
    }
    EXPECT_THAT(TextOf("summary/destruction"), testing::StartsWith("Damage done in the fight: "));
    EXPECT_TRUE(Shows("From your army")) << "the lent troops were no part of the player's army";
    EXPECT_TRUE(Ref(Find("summary/spent"))->Children().empty()) << "the lent troops are not listed";
}

class Carousel : public RaidFixture {
protected:
    /// The summary, a keepsake and the skill experience.
    void SetUp() override {
        // The flag and the army are settled before Raid() launches the game.
        SetFlag(FeatureFlags::EarningSkillXP, true);
        PlayAs("hazel");
        AddBuilding("BLD_kamiTree_1");
        SetTroops("oni", 12, 3);
        Raid();
        // This first tap uses whichever slot the bar selected by itself; the oni are chosen
        // afterwards and streamed by the hold.
        TapTile({20, 1});
        Click(Slot("TRP_oni_3").node());
        Hold({20, 1}, 2);
        LetGo({20, 1});
        battle().speedMultiplier = 4;
        WaitFor([] { return battle().GetState() == BattleState_PostBattle; }, 120);
        // The keepsake is put into the outcome between the end of the battle and the arrival of
        // the overlay. Any later, and the overlay would already have chosen its slides.
        battle().outcome->stolenCollectable =
            RewardedCollectable{&content.collectableGroups.front().collectables.front()};
        WaitFor(result);
        Frames(2);
        // A fatal failure in SetUp skips the test body, so the tests can take three slides for
        // granted.
        ASSERT_EQ(result()->numOfSlides, 3);
    }
};

TEST_F(Carousel, TurnsToAndFroAndWaitsForTheSkillSlide) {
    std::vector<int> seen;
    Run(2);
    // Samples fall about 2, 6, 10 seconds and so on after SetUp. The carousel goes to its end and
    // back instead of wrapping round, and slide 2 is seen twice because the rotation waits for the
    // skill bar to finish.
    for (int turn = 0; turn < 7; ++turn) {
        if (turn < 3) Screenshot("battle_slide_" + std::to_string(turn));
        seen.push_back(result()->currentSlideIndex);
        Run(4);
    }
    EXPECT_THAT(seen, ElementsAre(0, 1, 2, 2, 1, 0, 1));
}

TEST_F(Carousel, AFlickTurnsItAndTheRotationGoesOn) {
    Run(1);
    // Each drag goes on from the slide the last one reached. Forty pixels are too few to turn it,
    // 90 to the left go on to slide 1, 500 reach slide 2, the last, and 90 to the right go back to
    // 1.
    for (const auto& [pixels, slide] : {std::pair(-40.0f, 0), {-90, 1}, {-500, 2}, {90, 1}}) {
        Drag({700, 420}, {700 + pixels, 420});
        Run(1);
        EXPECT_EQ(result()->currentSlideIndex, slide) << pixels;
    }
    // Left alone after the flicks, the carousel still turns by itself.
    const int flicked = result()->currentSlideIndex;
    Run(5);
    EXPECT_NE(result()->currentSlideIndex, flicked);
}

TEST_F(Carousel, ATapOnTheSlidesStopsItForGood) {
    Run(5);
    ASSERT_EQ(result()->currentSlideIndex, 1);
    Tap(Vector2{700, 420});
    // Thirteen seconds is well over the time the carousel takes to turn by itself, so an unchanged
    // index shows that the rotation has stopped.
    Run(13);
    EXPECT_EQ(result()->currentSlideIndex, 1);
    // The middle of a 1280 wide screen is 640: the slide rests centred, not halfway through a
    // turn.
    EXPECT_NEAR(PointOf(*Find("itemSlide")).x, 640, 1);
    // Dragging still turns it.
    Drag({700, 420}, {790, 420});
    Run(2);
    EXPECT_EQ(result()->currentSlideIndex, 0);
}

TEST_F(PanelFixture, TheSkillSlideFillsItsBarOnceForEachPoint) {
    UseBuiltInContent();
    Start();
    profile().OnFinishBuildOrUpgrade(Place("BLD_kamiTree_1", {3, 3}));
    // The first points cost 20, 30 and 40.
    profile().SkillPoints().SkillXp = 5;
    const auto outcome = std::make_shared<BattleOutcome>();
    outcome->skillXpEarned = 55;
    profile().SkillPoints().ProcessBattleOutcomeAsAttacker(*outcome);
    auto& slide = *RootUI::Add<BattleResultSkillXpSlide>("UI/battle/SkillSlide");
    slide.battleOutcome = outcome;
    // The outcome has been processed already, yet the slide opens from the experience held before
    // the fight: 20 - 5 = 15 to go.
    EXPECT_EQ(TextOf("remaining"), "15");

    std::vector<std::string> goals;
    // Called over and over while time runs, this notes the goal label whenever it differs from the
    // last one noted, which leaves one entry for each filling of the bar.
    const auto isComplete = [&] {
        const std::string goal = Find("tooLabel")->Get<LabelWidget>()->text;
        if (goals.empty() || goals.back() != goal) goals.push_back(goal);
        return slide.SlideComplete;
    };
    ASSERT_TRUE(RunUntil(isComplete, 17));
    EXPECT_THAT(goals, ElementsAre("1", "2", "3"));
    EXPECT_EQ(TextOf("remaining"), "30");
    const auto& points = *Find("points")->Get<FromTooProgressBarSymbol>();
    // 5 + 55 is 60. The first two points take 20 and 30, which leaves 10 of the 40 for the third:
    // a quarter of the bar, with 30 remaining.
    EXPECT_FLOAT_EQ(points.Value, 0.25f);
    EXPECT_EQ(points.ProgressBar->SliderForegroundSprite->Alpha(), 1);
}

}  // namespace
}  // namespace bramble
