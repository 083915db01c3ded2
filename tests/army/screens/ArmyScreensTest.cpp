/*
 * Plays through the army's screens the way a player does: the tests open a panel, click its
 * widgets by path, let game time pass and compare what the panel shows with the profile. The Army
 * fixture prepares a grown village, and each test calls Start itself so that it can still change
 * the saved state beforehand. Run lets the interface move on for some seconds, while Advance
 * covers the long waits of training, research and healing. A Ref to a panel turns false once the
 * panel is gone, which is how closing is observed. Screenshots are taken along the way.
 */
#include <fmt/format.h>

#include "army/heroes/HeroBuildingComponent.h"
#include "army/heroes/OwnedHero.h"
#include "army/perks/PersonalPerkUtils.h"
#include "army/perks/UserSkillPoints.h"
#include "army/screens/TroopCampPanel.h"
#include "army/screens/TroopHubPanel.h"
#include "army/screens/heroes/HeroInfoPanel.h"
#include "army/screens/heroes/SwitchHeroDlg.h"
#include "army/screens/perks/PerkBranchDialog.h"
#include "army/screens/perks/PerkTreeDialogPanel.h"
#include "army/screens/training/SharedTroopPanel.h"
#include "army/screens/training/SmithPanel.h"
#include "army/screens/training/TopUpTroopsPanel.h"
#include "army/screens/training/TroopPanel.h"
#include "army/screens/training/TroopTrainSymbol.h"
#include "campaign/screens/MapView.h"
#include "hud/info/TroopInfoPanel.h"
#include "platform/widgets/LabelWidget.h"
#include "tests/support/screens/Journey.h"
#include "ui/dialogs/DiamondConfirmDialog.h"
#include "village/production/TroopProductionComponent.h"
#include "village/production/TroopUpgradeComponent.h"

namespace bramble {
namespace {

// The fixture stops short of starting the game. Whatever a test adds to the village or takes from
// its resources before its own Start belongs to the state that the game begins with.
class Army : public Journey {
public:
    /// A grown village with an empty army and plenty to spend.
    Army() {
        PlayAs("oswin");
        AddBuilding("BLD_barracks_1");
        AddBuilding("BLD_scroll_1");
        SetTroops("swordsman", 0);
        SetTroops("archer", 0);
        SetResource(ResourceTypes::Premium, 500);
        state.profileData.Ensure().rewardTokenIds.push_back("tk_archer");
    }

    // The index follows the order of FindAllDojos, and at() throws if the village has fewer halls,
    // so a wrong setup fails here and not later on.
    static TroopProductionComponent& Hall(std::size_t index = 0) { return *profile().FindAllDojos(false).at(index); }
    static int Premium() { return profile().GetPremiumResourceAmount(); }

    // Works whether or not the click led to a question, so a test needn't know if the price calls
    // for confirmation. The half second runs in both cases.
    void ConfirmIfAsked() {
        if (auto* question = Current<DiamondConfirmDialog>()) question->OnOkClicked();
        Run(0.5f);
    }
};

// Of the three archers one goes straight into production, so only two are shown as waiting. Taking
// one back returns its full price, which leaves two paid for, and those two reach the camp.
TEST_F(Army, AnOrderTakenBackIsRefundedAndTheRestJoinTheArmy) {
    using enum AuditChangeType;
    Start();
    const int dew = profile().GetResource(ResourceTypes::Liquid);
    const int price = profile().GetCurrentTroopTemplate("archer")->purchaseCost().amount;
    TroopPanel::CreateAndAddToUI(Hall());
    for (int i = 0; i < 3; ++i) Click("archer/train");
    EXPECT_EQ(TextOf("waiting/count"), "x2");
    Screenshot("army-training");

    Click("waiting/takeBack");
    EXPECT_EQ(profile().GetResource(ResourceTypes::Liquid), dew - 2 * price);
    Click("close");
    Advance(5min);
    TroopCampPanel::AddToRootUI();
    EXPECT_TRUE(Shows("x2"));
    Screenshot("army-camp");
    // The records reach the gateway with the save, so they can't be counted before it. They show
    // all three starts, including that of the archer which was taken back.
    WaitForSave();
    EXPECT_EQ(gateway().Audits(StartTrainingTroopType).size(), 3u);
    EXPECT_EQ(gateway().Audits(RemoveItemFromProductionQueueType).size(), 1u);
    EXPECT_EQ(gateway().Audits(FinishTrainingTroopType).size(), 2u);
}

// A full army doesn't prevent queueing. The swordsman is accepted and then waits for room, and as
// skipping the time wouldn't give it any, the button is missing.
TEST_F(Army, ALockedTroopExplainsItselfAndAFullArmyOffersNoSkip) {
    Start();
    profile().AddTroop("swordsman", profile().GetTroopCap());
    TroopPanel::CreateAndAddToUI(Hall());
    Click("swordsman/train");
    Advance(1min);
    EXPECT_TRUE(Shows("No more room"));
    EXPECT_FALSE(Find("skip"));

    // Clicking a locked troop leads away from the panel and must not queue it, so the swordsman is
    // still the only unit.
    Click("ninja/train");
    EXPECT_FALSE(Current<TroopPanel>());
    EXPECT_EQ(Hall().GetQueueQuantity(), 1);
}

TEST_F(Army, ATroopThatIsLockedSinceItWasQueuedIsGreyedInTheQueueWithItsReason) {
    Start();
    // Queued directly on the hall, which lets the locked ninja in. The first archer goes into
    // production, so a second one is needed to have an unlocked troop among those waiting for
    // comparison.
    Hall().QueueProductionFromId("archer");
    Hall().QueueProductionFromId("ninja");
    Hall().QueueProductionFromId("archer");
    TroopPanel::CreateAndAddToUI(Hall());
    Run(0.5f);
    std::map<std::string, const TroopTrainSymbol*> queued;
    for (const auto* slot : Find("waiting")->GetAllInChildren<TroopTrainSymbol>()) {
        // Empty slots and symbols outside the queue are passed over. With several slots of one
        // type the last one wins, which is enough here.
        if (slot->isInQueue && !slot->TroopType.empty()) queued[slot->TroopType] = slot;
    }
    ASSERT_TRUE(queued.contains("ninja") && queued.contains("archer"));
    Node& takeBack = *queued["ninja"]->node().FindChild("takeBack");
    EXPECT_TRUE(queued["ninja"]->isLocked);
    EXPECT_FALSE(queued["archer"]->isLocked);
    EXPECT_TRUE(takeBack.FindChild("locked")->IsActiveSelf());
    const std::string reason = takeBack.FindChild("reason")->Get<LabelWidget>()->text;
    EXPECT_FALSE(reason.empty());
    // The queue must give the same reason as the grid of troops, so that the two can't contradict
    // each other.
    EXPECT_EQ(reason, TextOf("ninja/reason"));
    Screenshot("army-queue-locked");

    // A locked troop in the queue can still be taken back.
    const int before = Hall().GetQueueQuantity();
    Click(takeBack);
    EXPECT_EQ(Hall().GetQueueQuantity(), before - 1);
}

// The spell hall's place in the round isn't fixed here, so the test moves on until its title
// appears, with five tries as the limit.
TEST_F(Army, TheArrowsSlideRoundToTheSpellHallAndClosingWaitsForTheSlide) {
    Start();
    const Ref panel(TroopPanel::CreateAndAddToUI(Hall()));
    WaitForPanel();
    for (int i = 0; i < 5 && !Shows("Brew Spells"); ++i) {
        panel->NextClicked();
        // Tapped right after the arrow, while the panel is moving. The panel must still exist once
        // the slide is over, otherwise the next turn of the loop would use a destroyed one.
        panel->Close();
        Run(0.8f);
        ASSERT_TRUE(panel);
    }
    EXPECT_EQ(panel->component->GetParent(), &Building("scroll"));
    Screenshot("army-spells");
}

// An arrow tapped while the panel slides sends it on to the hall after; the skip and the close still wait.
TEST_F(Army, AnArrowTappedDuringTheSlideSlidesOnToTheNextHall) {
    Start();
    const Ref panel(TroopPanel::CreateAndAddToUI(Hall()));
    WaitForPanel();
    // Both targets are worked out beforehand with the same call that gives the next hall. The
    // check below makes sure that they are different halls, since a short round could otherwise
    // lead back and prove nothing.
    TroopProductionComponent* second = profile().GetNextTroopProductionComponent(&Hall(), true);
    TroopProductionComponent* third = profile().GetNextTroopProductionComponent(second, true);
    ASSERT_TRUE(second != &Hall() && third != second);

    panel->NextClicked();
    // After 0.3 seconds the panel already belongs to the second hall but hasn't come to rest, so
    // the next tap falls into the second half of the slide.
    Run(0.3f);
    ASSERT_EQ(panel->component.Get(), second) << "coming back in";
    panel->NextClicked();
    panel->Close();
    Run(1);
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->component.Get(), third);
    // Two slides in a row must not leave the panel off to one side: it ends in the middle of the
    // screen, to within one unit.
    EXPECT_NEAR(PointOf(panel->node()).x, Stage::Get().ScreenWidth() / 2.0f, 1);
}

// The grid stays where the player scrolled it when the panel slides on to another hall.
TEST_F(Army, SlidingToAnotherHallKeepsTheGridsScroll) {
    // Another barracks makes sure that the next hall is of the same type as the first.
    AddBuilding("BLD_barracks_1");
    Start();
    TroopProductionComponent& first = Hall();
    TroopProductionComponent* other = profile().GetNextTroopProductionComponent(&first, true);
    ASSERT_EQ(other->GetParent()->Template()->type, first.GetParent()->Template()->type);
    const Ref panel(TroopPanel::CreateAndAddToUI(first));
    WaitForPanel();
    // The reference is kept across the slide, so the test relies on the grid's node being kept as
    // well and not built anew for the next hall.
    const Node& scroll = *Find("troops/scroll");
    const float top = scroll.LocalPosition().y;
    const Vector2 middle = PointOf(*Find("troops"));
    Drag(middle, middle + Vector2{0, 150});
    Run(1);
    const float scrolled = scroll.LocalPosition().y;
    // Without a real movement the comparison after the slide would hold for a grid that never
    // scrolled.
    ASSERT_GT(std::abs(scrolled - top), 20) << "the grid has more rows than it shows";
    panel->NextClicked();
    Run(1);
    ASSERT_EQ(panel->component.Get(), other);
    EXPECT_FLOAT_EQ(scroll.LocalPosition().y, scrolled);
    for (const int width : {1280, 960}) {
        Stage::Get().SetScreenSize(width, 720);
        Run(0.5f);
        Screenshot(fmt::format("army-training-scrolled_{}x720", width));
    }
}

// Eight taps on one troop are spread over both halls, so the skip has to finish and charge for two
// queues at once.
TEST_F(Army, ASharedSkipOverTwoHallsChargesThePriceShown) {
    Start();
    SharedTroopPanel::AddToRootUI();
    for (int i = 0; i < 8; ++i) Click("troops/02");
    ASSERT_TRUE(Hall(0).IsProducing() && Hall(1).IsProducing());
    Screenshot("army-shared-training");

    // The price is read from the button before the click, because afterwards the queues are empty
    // and the amount is gone.
    const int expected = Premium() - std::stoi(TextOf("skip/amount"));
    Click("skip");
    ConfirmIfAsked();
    EXPECT_EQ(Premium(), expected);
    EXPECT_EQ(profile().GetTroopTypeCount("archer"), 8);
    EXPECT_EQ(TextOf("troops/02/count"), "x8");
    // With nothing left in the queue there is nothing to take back, so the button must vanish
    // while the count stays.
    EXPECT_FALSE(Find("troops/02/remove"));
}

// The panel stays open for the whole research and isn't created again, so it has to notice the end
// by itself and replace the progress with the new level.
TEST_F(Army, TheSmithShowsItsResearchUntilTheTroopHasItsNewLevel) {
    Start();
    profile().FindSmith()->QueueProductionFromId("swordsman");
    SmithPanel::Create(Building("blacksmith"));
    EXPECT_TRUE(Shows("Improving"));
    Screenshot("army-smith-busy");

    Advance(24h);
    EXPECT_FALSE(Find("busy/progress"));
    EXPECT_EQ(TextOf("swordsman/level"), "2");
    Screenshot("army-smith");
    Click("troops/swordsman");
    EXPECT_TRUE(Current<TroopInfoPanel>());
}

// The hall and the smith are given work first, so that the hub has something to show. Its paths
// count the halls from 1 and Hall counts from 0, so "hall2" is Hall(1). The hub must be gone once
// the hall's panel is open.
TEST_F(Army, TheHubHandsOverToTheHallThatIsPicked) {
    Start();
    Hall().QueueProductionFromId("archer");
    profile().FindSmith()->QueueProductionFromId("swordsman");
    const Ref hub(TroopHubPanel::AddToRootUI());
    Screenshot("army-hub");
    Click("hall2/open");
    ASSERT_TRUE(Current<TroopPanel>());
    EXPECT_EQ(Current<TroopPanel>()->component.Get(), &Hall(1));
    EXPECT_FALSE(hub);
}

TEST_F(Army, TheTopUpStartsTheRaidOnlyOnceItIsPaid) {
    // Set before the start, so the first attempt meets an empty purse.
    SetResource(ResourceTypes::Premium, 0);
    Start();
    int raids = 0;
    const Ref panel(TopUpTroopsPanel::AddToRootUI([&] { ++raids; }, {}));
    Screenshot("army-top-up");
    EXPECT_TRUE(Shows("Fight anyway")) << "the same panel comes before a defence";
    const int price = std::stoi(TextOf("topUp/amount"));
    // Too little premium must stop everything: no raid begins and no troop is added. The top-up
    // panel itself stays, as it is used again after the close below.
    panel->TrainClicked();
    Run(0.5f);
    EXPECT_EQ(raids, 0);
    EXPECT_EQ(profile().GetTroopCount(), 0);

    Click("close");
    // Exactly the price shown is added, so a charge that differs from the label would leave a
    // remainder or fail.
    profile().AddResource(ResourceTypes::Premium, price);
    panel->TrainClicked();
    // No time passes between the two calls, so the panel has to ignore the second by itself. It
    // must neither start another raid nor ask for the price again.
    panel->TrainClicked();
    EXPECT_EQ(raids, 1);
    EXPECT_EQ(Premium(), 0);
    EXPECT_GT(profile().GetTroopCount(), 0);
}

// One hero goes through resting, upgrading and being ready. The second panel stays open while the
// hero changes, so each text shows that it follows the hero and isn't fixed when it is created.
TEST_F(Army, TheHeroPanelFollowsHealingAndUpgrading) {
    Start();
    OwnedHero& hero = *profile().GetOwnedHero("commander");
    hero.SetPostBattleHealth(1);
    SwitchHeroDlg::AddToRootUI(Building("heroPlinth").FindComponentType<HeroBuildingComponent>());
    EXPECT_TRUE(Shows("Chosen"));
    Screenshot("army-heroes");
    Click("close");

    HeroInfoPanel::Create(&hero);
    EXPECT_TRUE(Shows("Resting"));
    Screenshot("army-hero");
    hero.StartUpgrading();
    EXPECT_TRUE(Shows("Upgrading"));
    Advance(48h);
    EXPECT_EQ(hero.GetHeroLevel(), 3);
    EXPECT_FALSE(Find("status/time"));
}

// The three points are just enough for the three levels of "sharpThorns", and the next tier asks
// for exactly these three. This is why "thickShells" is refused first and opens after them.
TEST_F(Army, SpendingWisdomInABranchOpensItsNextTier) {
    Start();
    profile().SkillPoints().SkillPointsAvailable = 3;
    bool closed = false;
    PerkTreeDialogPanel::Create([&] { closed = true; });
    Screenshot("army-skill-tree");
    Click("branch_raid");
    Click("thickShells");
    EXPECT_TRUE(Shows("Spend 3 more"));

    Click("sharpThorns");
    // Five pips stand for every perk, whatever its levels: those that it lacks name no gain.
    for (int i = 1; i <= 5; ++i) EXPECT_TRUE(Find(fmt::format("pip{}", i))) << i;
    // "sharpThorns" is fully learnt at level 3, so the fifth pip is there without a text.
    EXPECT_EQ(TextOf("gain5"), "");
    for (int i = 0; i < 3; ++i) Click("learn");
    EXPECT_EQ(PersonalPerkUtils::GetCurrentLevelOfPerkByType("sharpThorns"), 3);
    EXPECT_TRUE(Shows("Fully learnt"));
    Click("thickShells");
    // All points are spent by now, yet the button is shown: it depends on the tier being open, not
    // on having a point to spend.
    EXPECT_TRUE(Find("learn"));
    Screenshot("army-skill-branch");

    Click("back");
    EXPECT_EQ(TextOf("branch_raid/spent"), "Wisdom spent: 3");
    Click("branch_guard");
    // The tree is closed from inside a branch, and the callback given at creation has to run from
    // there too.
    Click("close");
    EXPECT_TRUE(closed);
}

// The results are multiples of four and don't fall below 0. The last argument alone decides
// whether nine points give the block from 8 or the one before it, from 4. With false, 20 points of
// 20 give 16, so the bar stays filled at the very end, and 2 or 3 points stay at 0.
TEST(PerkTreeDialog, TheBarShowsTheBlockOfFourThatThePlayerIsIn) {
    EXPECT_EQ(PerkTreeDialogPanel::FirstPointOnBar(9, 20, true), 8);
    EXPECT_EQ(PerkTreeDialogPanel::FirstPointOnBar(9, 20, false), 4);
    EXPECT_EQ(PerkTreeDialogPanel::FirstPointOnBar(20, 20, false), 16);
    EXPECT_EQ(PerkTreeDialogPanel::FirstPointOnBar(2, 20, false), 0);
    EXPECT_EQ(PerkTreeDialogPanel::FirstPointOnBar(3, 3, false), 0);
}

TEST(PerkTreeDialog, APipNamesTheGainOfItsLevel) {
    const auto gain = [](float multiplier, float constant) {
        PersonalPerkDiffTemplate level;
        level.multiplier = multiplier;
        level.constant = constant;
        return PerkBranchDialog::DescribeGain(level);
    };
    EXPECT_EQ(gain(1.2f, 0), "+20%");
    EXPECT_EQ(gain(0.9f, 0), "+10%");
    EXPECT_EQ(gain(1, 50), "+50");
    EXPECT_EQ(gain(1, -2), "-2");
}

// A new player has no smith yet: the hub's research corner says how to get one, and leads to the map.
using NewArmy = Journey;

TEST_F(NewArmy, TheResearchCornerStandsInForTheMissingSmith) {
    Start();
    // Checked first, because with a smith in the village the rest would test the wrong corner.
    ASSERT_FALSE(profile().FindSmith());
    TroopHubPanel::AddToRootUI();
    EXPECT_TRUE(Find("noSmith"));
    EXPECT_TRUE(Stage::Get().FindComponent<SmithLockedTab>());
    EXPECT_FALSE(Find("research/smith"));
    Screenshot("army-hub-no-smith");
    Click("noSmith/map");
    // The map may take a while to appear after the click, so the test waits for it instead of
    // checking at once.
    WaitFor([] { return MapView::current() != nullptr; });
}

}  // namespace

}  // namespace bramble
