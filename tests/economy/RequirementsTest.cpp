/*
 * Checks the rules that decide whether a player may do something, the reasons given when not, and
 * what happens after the dialog. A check returns a verdict; the flow either runs the action, or
 * shows the reason and, once a button has dealt with the obstacle, checks again. The tests press
 * the buttons of recorded panels and follow the outcome in a story to which each callback adds a
 * word. Audits and held amounts show what was really paid.
 */
#include "economy/requirements/BuildingReasons.h"
#include "economy/requirements/CostReasons.h"
#include "economy/requirements/FeatureEnabledRequirment.h"
#include "economy/shop/ShopCommands.h"
#include "tests/support/EconomyFixture.h"
#include "village/BuildingCommands.h"
#include "village/placement/EntityPlacementHelper.h"

namespace bramble {
namespace {

using Checker = RequirementChecker;

class Requirements : public EconomyFixture {
protected:
    // Returns whether the purchase went through at once. If a dialog comes up it returns false,
    // and the callbacks may still run later when a button is pressed, which is why they write to
    // the story.
    bool TryBuying(const std::string& id) {
        const BuildingTemplate& building = Building(id);
        // The check is passed as a function and not as a result, so that it can be run again after
        // a dialog.
        return RequirementFlow::TryOperation([&] { return Checker::CanBuyBuilding(profile(), building); },
                                             [this] { story += "break "; }, [this] { story += "refresh "; },
                                             [this, &building] {
                                                 story += "act ";
                                                 // The command needs a building already standing as a
                                                 // placeholder, so that one is put up first.
                                                 TileEntity* placeholder = EntityPlacementHelper::StartBuyingBuilding(
                                                     building, nullptr, profile());
                                                 BuyBuildingCommand(profile(), building, *placeholder, true).execute();
                                             },
                                             [this] { story += "cancel "; });
    }

    // Only for a refusal, as it reads the reason without looking whether there is one.
    static std::vector<bool> Buttons(const RequirementResult& result) {
        return {result.reason->ShouldHaveOkButton(0), result.reason->ShouldHaveOkButton(1),
                result.reason->ShouldHaveOkButton(2)};
    }

    std::string story;
};

TEST_F(Requirements, EachKindOfShortfallHasItsOwnReason) {
    StartWithFunds();
    Place("BLD_solidMine_1", {10, 10});
    clock.Advance(100s);  // the mine holds 50
    // 900 Solid are held and 50 wait in the mine, so 950 can be reached by harvesting and 951
    // cannot. 1,001 is more than the storage holds, so that reason comes before the missing
    // amount.
    const std::pair<Cost, std::string> cases[] = {
        {{900, Solid}, "ok"},
        {{950, Solid}, "MustHarvest"},
        {{951, Solid}, "CantAfford"},
        {{1001, Solid}, "NoResourceStorage"},
        {{5000, Premium}, "CantAffordPremium"},
        {{1, Gas}, "CantAffordGas"},
        {{1, Gold}, "CantAffordGold"},
    };
    for (const auto& [cost, verdict] : cases) {
        const RequirementResult result = Checker::CanPayCost(profile(), cost);
        EXPECT_EQ(Verdict(result), verdict);
        EXPECT_TRUE(result.success || result.reason->IsCostRelated());
    }
    // The last argument rules out the hint to harvest, so the same cost now counts as not
    // affordable.
    EXPECT_EQ(Verdict(Checker::CanPayCost(profile(), {950, Solid}, true)), "CantAfford");

    // Stands last, because from here on the checks let everything through.
    Checker::ToggleDebugDisable(true);
    EXPECT_EQ(Verdict(Checker::CanPayCost(profile(), {1, Gold})), "ok");
}

TEST_F(Requirements, BuyingReportsItsObstaclesInOrder) {
    // All obstacles are in place from the start. Each step below removes just the one reported, so
    // the next verdict shows what is checked after it.
    auto& tower = content.AddBuilding("tower", 1);
    tower.entityTo->unlockTokenRequired = "tk_tower";
    tower.entityTo->honourRequiredToBuy = 10;
    content.SetCap("tower", 0);
    // The cap is 0 at castle level 1 and 1 at level 2, so raising the castle lifts it.
    content.document.buildingCaps.back().caps[1].cap = 1;
    Start();
    const auto verdict = [] { return Verdict(Checker::CanBuyBuilding(profile(), Building("BLD_tower_1"))); };

    EXPECT_EQ(verdict(), "UnknownToken");
    profile().AddRewardToken("tk_tower");
    EXPECT_EQ(verdict(), "MaxLimit");
    Castle().DebugReplace(&Building("BLD_castle_2"));
    Advance(1s);
    EXPECT_EQ(verdict(), "NoCarpenter");
    Place("BLD_carpenter_1", {2, 2});
    EXPECT_EQ(verdict(), "CantAfford");
    SetHeld(Solid, 100);
    EXPECT_EQ(verdict(), "NotEnoughHonour");
    // Exactly the required honour is enough.
    profile().honour = 10;
    EXPECT_EQ(verdict(), "ok");
}

TEST_F(Requirements, ABuildingAtItsCapSendsThePlayerToTheCastle) {
    content.SetCap("cannon", 1);
    // One cannon below castle level 3, two from there on.
    for (auto& row : content.document.buildingCaps.back().caps) row.cap = row.level >= 3 ? 2 : 1;
    content.AddText("MaxLimitLong", "[count] of them; more at [requiredLevel]");
    StartWithFunds();
    Place("DEF_cannon_1", {10, 10});

    EXPECT_FALSE(TryBuying("DEF_cannon_1"));
    const ReasonPtr reason = panels.refusals.at(0).reason;
    // The count is the present cap, and the level is the first at which the cap is higher.
    EXPECT_EQ(reason->GetReasonString(), "1 of them; more at 3");
    EXPECT_EQ(reason->GetPortraitTemplate()->id, "BLD_castle_3");
    panels.Press();
    // The button leads to the castle and ends the purchase: neither the action nor a cancel
    // follows.
    EXPECT_EQ(story, "break ");
    EXPECT_EQ(panels.highlighted, &Castle());
    EXPECT_TRUE(audits.empty());

    // Placed directly, past the cap for this castle. Two is the most that any level allows, so
    // there is no level to point to and no popup.
    Place("DEF_cannon_1", {14, 10});
    const RequirementResult never = Checker::CanBuyBuilding(profile(), Building("DEF_cannon_1"));
    EXPECT_EQ(Verdict(never), "AbsoluteMax");
    EXPECT_FALSE(never.reason->HasPopup());
}

TEST_F(Requirements, TheDialogBuysTheExactGapAndTheActionGoesOn) {
    StartWithFunds();
    SetHeld(Solid, 30);
    EXPECT_FALSE(TryBuying("DEF_cannon_1"));
    // While the dialog is up, none of the callbacks has run.
    EXPECT_EQ(story, "");
    const Cost shown = panels.refusals.at(0).reason->GetButtonCost(0);

    panels.Press();
    EXPECT_EQ(story, "act ");
    ASSERT_EQ(AuditTypes(), (Audits{Audit::BuyResourceType, Audit::BuyBuildingType}));
    // The cannon costs 100 and 30 are held, so 70 are bought, and the purchase of the building
    // then uses up everything.
    EXPECT_EQ(audits[0].buyResource->amountToBuy, 70);
    EXPECT_EQ(Held(Solid), 0);
    EXPECT_EQ(Held(Premium), 100 - shown.amount);
}

TEST_F(Requirements, WithoutPremiumForTheGapASecondDialogExplains) {
    StartWithFunds();
    SetHeld(Solid, 30);
    SetHeld(Premium, 0);
    TryBuying("DEF_cannon_1");
    panels.Press();

    EXPECT_EQ(story, "cancel ");
    // Pressing takes the answered dialog off the list, so the one left is the second, which only
    // informs.
    ASSERT_EQ(panels.refusals.size(), 1u);
    EXPECT_TRUE(panels.refusals[0].reason->IsMessageOnly());
    EXPECT_TRUE(audits.empty());
}

TEST_F(Requirements, ARetryThatFailsRefreshesInsteadOfShowingAnotherDialog) {
    content.Building("DEF_cannon_1").entityTo->unlockTokenRequired = "tk_cannon";
    content.document.rewardTokens.push_back({.id = "tk_cannon", .purchasePrice = 25, .purchaseResource = "premium"});
    StartWithFunds();
    // Two obstacles at once, the token and the Solid. Buying the token clears only the first.
    SetHeld(Solid, 0);
    TryBuying("DEF_cannon_1");
    EXPECT_EQ(panels.refusals.at(0).reason->GetLangPrefix(), "MustPurchaseToken");

    panels.Press();
    // The check runs again after the token is bought and fails on the Solid. The token stays
    // bought, for 25 of the 100 Premium.
    EXPECT_EQ(story, "refresh ");
    EXPECT_TRUE(panels.refusals.empty());
    EXPECT_TRUE(profile().HasRewardToken("tk_cannon"));
    EXPECT_EQ(Held(Premium), 75);
    EXPECT_EQ(audits.at(0).buyRewardToken->RewardTokenId, "tk_cannon");
}

TEST_F(Requirements, FreeingABuilderResumesTheBlockedAction) {
    StartWithFunds();
    // The castle's upgrade keeps the builder busy.
    UpgradeBuildingCommand(profile(), Castle(), UpgradeType::Level).execute();
    EXPECT_FALSE(TryBuying("DEF_cannon_1"));
    // A busy builder has a panel of its own, so no ordinary refusal is recorded.
    ASSERT_TRUE(panels.carpenters);
    EXPECT_TRUE(panels.refusals.empty());

    PayToSkipBuildingCommand(Castle()).execute();
    // Stands in for the panel reporting success, upon which the purchase is tried again. The
    // builder has to be free by then.
    panels.carpenters->successCallback();
    EXPECT_EQ(story, "act ");
}

TEST_F(Requirements, LargerOffersNeedStorageForMoreThanThem) {
    StartWithFunds();
    SetHeld(Liquid, 0);
    const auto extras = [](int amount) { return Buttons(Checker::CanPayCost(profile(), {amount, Liquid}, true)); };
    // The smaller the cost, the more of the larger offers fit: 200 leaves just the exact gap, 166
    // adds the second button and 90 the third.
    EXPECT_EQ(extras(200), (std::vector{true, false, false}));
    EXPECT_EQ(extras(166), (std::vector{true, true, false}));
    EXPECT_EQ(extras(90), (std::vector{true, true, true}));
    // Without the last argument, larger offers are not made even where they would fit.
    EXPECT_EQ(Buttons(Checker::CanPayCost(profile(), {90, Liquid})), (std::vector{true, false, false}));

    const RequirementResult troops = Checker::CanQueueTroopProduction(profile(), Troop("TRP_archer_1"));
    EXPECT_EQ(Buttons(troops), (std::vector{true, true, false}));
    // The second button opens an offer at the price it shows and does not settle the obstacle
    // itself, so the flow must not go on yet.
    EXPECT_FALSE(troops.reason->OnButtonClicked(1).shouldSucceed);
    EXPECT_EQ(panels.offers.at(0), std::pair(Cost(250, Liquid), troops.reason->GetButtonCost(1)));
}

TEST_F(Requirements, ATroopPricedInWhatCannotBeBoughtOffersNoPurchase) {
    for (const std::string resource : {"premium", "gas", "gold"})
        content.AddTroop(resource, 1).entityTo->purchaseResource = resource;
    Start();
    for (const std::string resource : {"premium", "gas", "gold"}) {
        const RequirementResult result = Checker::CanQueueTroopProduction(profile(), Troop("TRP_" + resource + "_1"));
        EXPECT_EQ(Verdict(result), "CantAffordTroop");
        EXPECT_EQ(Buttons(result), (std::vector{false, false, false}));
        // The price is asked for although no button is shown, so it has to come out as zero and
        // not throw.
        EXPECT_EQ(result.reason->GetButtonCost(0), Cost(0, Premium));
        EXPECT_NO_THROW(result.reason->GetReasonString());
    }
}

TEST_F(Requirements, TheSmithsStateChoosesTheReasonAndItsUpgradeCanBeBoughtOff) {
    // The troop needs a smith of level 2, and the one placed below has level 1.
    content.Troop("TRP_archer_1").smithLevelToBuild = 2;
    StartWithFunds();
    const auto check = [] { return Checker::HasUnlockedTroop(profile(), Troop("TRP_archer_1")); };
    EXPECT_EQ(Verdict(check()), "NoBlacksmith");
    auto& smith = Place("BLD_blacksmith_1", {10, 10});
    EXPECT_EQ(Verdict(check()), "BlacksmithRequired");
    UpgradeBuildingCommand(profile(), smith, UpgradeType::Level).execute();
    EXPECT_EQ(Verdict(check()), "RequiredBuildingIsUpgrading");

    // Only the action is passed. The button pays to finish the smith's upgrade, the check then
    // finds level 2, and the action runs.
    RequirementFlow::TryOperation(check, [this] { story += "act"; });
    panels.Press();
    EXPECT_EQ(story, "act");
    EXPECT_EQ(audits.back().type, Audit::PayToSkipBuilding);
}

TEST_F(Requirements, ShieldsWaitForTheirCooldownAndForALongerShieldToEnd) {
    const ShieldTemplate shield{
        .id = "day", .currency = "premium", .amount = 10, .cooldownMinutes = 90, .shieldMinutes = 60};
    const ShieldTemplate other{.id = "other", .shieldMinutes = 60};
    StartWithFunds();
    BuyShieldCommand(profile(), shield, {10, Premium}).execute();
    EXPECT_EQ(audits.at(0).buyShield->shieldId, "day");

    // Just after the purchase 60 minutes are left, and a new shield of 60 would add nothing, so a
    // tie is refused too. One second later it would last longer and is allowed.
    EXPECT_EQ(Verdict(Checker::CanBuyShield(profile(), other, {})), "HasLongerShield");
    clock.Advance(1s);
    EXPECT_EQ(Verdict(Checker::CanBuyShield(profile(), other, {})), "ok");
    EXPECT_EQ(Verdict(Checker::CanBuyShield(profile(), shield, {})), "ShieldCooldown");
    // With the second already gone this makes exactly 90 minutes, and at that moment the cooldown
    // is over.
    clock.Advance(90min - 1s);
    EXPECT_EQ(Verdict(Checker::CanBuyShield(profile(), shield, {})), "ok");
}

TEST_F(Requirements, OnlyAWellFormedSettingKeepsAPlayerOutOfClans) {
    StartWithFunds();
    // False means that nothing stands in the way. "castle,1" is well formed and met; the others
    // are empty or malformed and so must not shut anyone out.
    for (const char* setting : {"", "guildhall", "guildhall,1,2", "castle,1", "guildhall,high"}) {
        EXPECT_FALSE(Checker::HasRequiredBuildingForAlliance(profile(), setting)) << setting;
    }
    EXPECT_TRUE(log->Has(ErrorCode::CMS_ERROR));

    // The blank after the comma is accepted, and the castle is still below level 2, so this
    // setting does hold the player back.
    RequirementFlow::Show(Checker::HasRequiredBuildingForAlliance(profile(), "castle, 2"), true,
                          {[this] { story += "break"; }, {}, {}});
    // Closing the prompt leads to the castle and ends the attempt, as with the building cap.
    panels.closeAlliancePrompt();
    EXPECT_EQ(panels.highlighted, &Castle());
    EXPECT_EQ(story, "break");
}

TEST_F(Requirements, AFeatureUnderMaintenanceSaysSo) {
    content.AddText("FeatureDisabled", "Back soon");
    Start();
    // False means that no dialog was needed and the caller may go on.
    EXPECT_FALSE(FeatureEnabledRequirment::CheckAndShowDialog(Features::CLAN_WAR));

    BaseResp answer;
    answer.featuresUnderMaintenance = {"CLAN_WAR"};
    // The list of features arrives with a server answer, and the next check already follows it.
    game().getRequestManager()->OnRpcBaseResponse(answer);
    EXPECT_TRUE(FeatureEnabledRequirment::CheckAndShowDialog(Features::CLAN_WAR));
    EXPECT_EQ(screen.dialogs.at(0).message, "Back soon");
    // With mocked communication the feature counts as available even though it is still on the
    // list.
    game().mockedComms = true;
    EXPECT_TRUE(FeatureEnabledRequirment::IsAvailable(Features::CLAN_WAR));
}

}  // namespace
}  // namespace bramble
