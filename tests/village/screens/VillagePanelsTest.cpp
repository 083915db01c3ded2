/*
 * Plays through the village's panels in a running game. The tests start a saved village, open a
 * panel, click its buttons by node path, and compare the labels with what the profile, the map or
 * the server then holds. Saved buildings, resources and content are set before Start. Spending is
 * checked as a difference between the balance read before a click and the one after it, so a test
 * that does so does not depend on how much the player starts with.
 */
#include "army/troops/TroopCampComponent.h"
#include "economy/screens/RequirementNotMetDialog.h"
#include "tests/support/screens/VillageJourney.h"
#include "ui/Ui.h"
#include "views/world/TileWorldBackground.h"
#include "views/world/WorldView.h"
#include "village/screens/BuildingBoostPanel.h"
#include "village/screens/CarpenterPanel.h"
#include "village/screens/HomelandPanel.h"
#include "village/screens/ServicePanels.h"

namespace bramble {
namespace {

using testing::IsEmpty;
using testing::SizeIs;
using VillagePanels = VillageJourney;

TEST_F(VillagePanels, HiringATinkerMovesTheOfferDownARow) {
    SavedBuilding("castle").refID = "BLD_castle_2";
    Start();
    // The work takes up the first carpenter, so row 1 shows a task and no button while row 2 stays
    // free.
    Building("bush").StartRemovingObstacle();
    CarpenterPanel::AddToRootUI();
    Screenshot("carpenters");
    Stage::Get().SetScreenSize(960, 720);
    Run(0.5f);
    Screenshot("carpenters_960x720");
    Stage::Get().SetScreenSize(1280, 720);
    Run(0.5f);
    EXPECT_THAT(TextOf("builder1/task"), testing::StartsWith("Clearing"));
    EXPECT_FALSE(Find("builder1/action"));
    EXPECT_EQ(TextOf("builder2/task"), "Ready for work");
    EXPECT_EQ(TextOf("builder4/action/label"), "Locked");

    const int berries = Held(Premium);
    Click("builder3/action");
    Click("ok");
    Run(0.5f);
    EXPECT_EQ(Held(Premium), berries - 150);
    // The two carpenters of the start and the one just hired. Row 4 turns from Locked to Hire in
    // the same step, so there is one offer open at a time.
    EXPECT_EQ(profile().GetNumCarpenterSlots(), 3);
    EXPECT_EQ(TextOf("builder3/task"), "Ready for work");
    EXPECT_EQ(TextOf("builder4/action/label"), "Hire");
}

// Locking a row changes its button and clears its words, and leaves the rest of what it showed.
TEST_F(VillagePanels, ALockedRowSaysSoOnItsDisabledButtonAndKeepsItsPicture) {
    SavedBuilding("castle").refID = "BLD_castle_2";
    Start();
    CarpenterPanel::AddToRootUI();
    auto& offer = *Find("builder3")->Get<CarpenterItemSymbol>();
    ASSERT_EQ(TextOf("builder3/action/label"), "Hire");
    // Read before SetLocked, which has to leave the price alone while it empties the task and the
    // time.
    const std::string price = TextOf("builder3/action/amount");
    offer.SetLocked();
    Frames(1);
    EXPECT_EQ(TextOf("builder3/action/label"), "Locked");
    EXPECT_EQ(TextOf("builder3/task"), "");
    EXPECT_EQ(TextOf("builder3/time"), "");
    EXPECT_TRUE(Find("builder3/portrait"));
    EXPECT_EQ(TextOf("builder3/action/amount"), price);
    const int berries = Held(Premium);
    Click("builder3/action");
    Run(0.5f);
    EXPECT_EQ(Held(Premium), berries);
    EXPECT_FALSE(Current<RequirementNotMetDialog>() || Find("ok"));
}

TEST_F(VillagePanels, ABoostIsPaidForOnce) {
    Start();
    const int berries = Held(Premium);
    int closings = 0;
    BuildingBoostPanel::Show(Building("solidmine"), [&] { ++closings; });
    Screenshot("boost");
    Click("confirm");
    EXPECT_EQ(closings, 1);

    // The building is boosted by now, so this confirm ends in a refusal, and the balance has gone
    // down by one price, not two.
    BuildingBoostPanel::Show(Building("solidmine"));
    Click("confirm");
    EXPECT_TRUE(Shows("already boosted"));
    Screenshot("refusal_plain");
    EXPECT_EQ(Held(Premium), berries - Building("solidmine").GetCostToBoostBuilding()->amount);
}

TEST_F(VillagePanels, RefillingAllTrapsGoesAsFarAsThePlayerCanPay) {
    for (int i = 0; i < 2; ++i) AddBuilding("TRAP_trap_1").trapChargesRemaining = 0;
    Start();
    const EntityList traps = map().FindAllTrapsThatNeedRefilling();
    ASSERT_THAT(traps, SizeIs(2));
    const Cost each = *traps[0]->GetCostToRefillTrap();
    // Leaves exactly the price of one trap: with 1,000 held and a price of 100, it spends 900.
    // Both traps are of one kind, so one price serves for both.
    profile().SpendResource(each.resource, Held(each.resource) - each.amount);

    RefillTrapsPanel::Show(traps, *traps[0]);
    Screenshot("refill_traps");
    EXPECT_EQ(TextOf(each.resource == Solid ? "all/acorns" : "all/dew"), std::to_string(2 * each.amount));
    Click("all");
    // The traps are paid for one at a time in list order, so the first is refilled before the
    // money runs out and the second brings up the dialog.
    EXPECT_FALSE(traps[0]->NeedsTrapRefill());
    EXPECT_TRUE(traps[1]->NeedsTrapRefill());
    EXPECT_TRUE(Current<RequirementNotMetDialog>());
}

TEST_F(VillagePanels, WakingAllCampsChargesTheTotalShown) {
    for (int i = 0; i < 2; ++i) AddBuilding("BLD_bonuscamp_1");
    Start();
    const EntityList camps = map().FindAllBonusTroopCamps();
    for (TileEntity* camp : camps) camp->FindComponentType<TroopCampComponent>()->SpendTroops();
    int closings = 0;
    RechargeCampsPanel::Show(camps, *camps[0], [&] { ++closings; });
    Screenshot("wake_camps");

    // std::stoi stops at the first character that is not a digit, so the total must be shown
    // without a thousands separator: "1,200" would be read as 1.
    const int left = Held(Premium) - std::stoi(TextOf("all/amount"));
    Click("all");
    EXPECT_EQ(Held(Premium), left);
    // A single click runs the callback three times here, so it has to bear being called
    // repeatedly.
    EXPECT_EQ(closings, 3);
}

TEST_F(VillagePanels, ALookIsTriedOnTheVillageAndKeptOnlyWhenConfirmed) {
    SavedBuilding("castle").refID = "BLD_castle_2";
    Start();
    Run(2);
    HomelandPanel::Create();
    Screenshot("homelands");
    EXPECT_EQ(TextOf("unlocked"), "2 of 3 unlocked");
    EXPECT_EQ(TextOf("dusk/select/label"), "Locked");

    int changes = 0;
    // Added once the panel is open, so only later changes count. Trying the look is 1, cancelling
    // puts the old one back for 2, and trying it again is 3. Confirming adds none, as the look is
    // already on the village.
    WorldView::Background()->OnChanged.AddUnowned([&] { ++changes; });
    Click("autumn/select");
    Run(0.5f);
    Screenshot("homeland_preview");
    Click("cancel");
    EXPECT_EQ(changes, 2);
    EXPECT_THAT(Received(Audit::ChangeHomelandType), IsEmpty());

    Click("autumn/select");
    Click("confirm");
    EXPECT_EQ(changes, 3);
    EXPECT_EQ(Received(Audit::ChangeHomelandType).at(0).changeHomeland->homeland, "autumn");
    EXPECT_FALSE(RootUI::HasPanels());
    // The listener refers to the local `changes`, so it has to go before the test returns.
    WorldView::Background()->OnChanged.Clear();
}

// Priced as in the shop: red for what the player cannot pay, here more than the store holds.
TEST_F(VillagePanels, AnExpansionBeyondTheStoreIsPricedInRed) {
    SetResource(Solid, 2082);
    Start();
    // With a cap of 8,000 or more, the price would be beyond the 2,082 held but not beyond the
    // store.
    ASSERT_LT(profile().GetResourceCap(Solid), 8000);
    HomelandPanel::Create(1);
    Run(0.5f);
    const auto& button = *Find("expand")->Get<CurrencyButtonSymbol>();
    EXPECT_EQ(TextOf("expand/label"), "Expand");
    EXPECT_EQ(TextOf("expand/price/amount"), "8,000");
    EXPECT_EQ(Find("expand/price/amount")->Get<LabelWidget>()->color, button.invalidColor);
    Screenshot("expansion_unaffordable");
    Click("expand");
    EXPECT_TRUE(Current<RequirementNotMetDialog>()) << "the button still says why";
    EXPECT_EQ(map().size, TilePosition(42, 42));
}

TEST_F(VillagePanels, AnExpansionGrowsTheGrid) {
    // Replaces the 8,000 seen in the test above with a price that the player can pay.
    content.canvasSizes.at(1).purchasePrice = 500;
    Start();
    const int acorns = Held(Solid);
    HomelandPanel::Create(1);
    Screenshot("expansion");
    EXPECT_EQ(Find("expand/price/amount")->Get<LabelWidget>()->color, Color::White());
    Click("expand");
    WaitForVillage();
    EXPECT_EQ(map().size, TilePosition(46, 46));
    EXPECT_EQ(Held(Solid), acorns - 500);
}

}  // namespace
}  // namespace bramble
