/*
 * Checks how the economy turns names, times and quantities into resources and premium prices, and
 * how purchases and conversions charge them. The first tests call the conversions and price
 * formulas directly; the later ones run commands on a started game and compare what is held with
 * the audits written. The conversion tests share a kiln that is already running, and tie the price
 * formula to what a skip really costs.
 */
#include "economy/InGameResource.h"
#include "economy/ResourceTypesUtil.h"
#include "economy/costs/BuyResource.h"
#include "economy/costs/ConversionBuildingComponent.h"
#include "economy/costs/PriceAlgorithms.h"
#include "tests/support/EconomyFixture.h"

namespace bramble {
namespace {

using Prices = EconomyFixture;

TEST_F(Prices, AnUnknownResourceIsSolidInAPriceAndPremiumInAReward) {
    EXPECT_EQ(ResourceTypesUtil::ResourceFromString("GOLD"), Gold);
    EXPECT_EQ(InGameResource(1, "Gas").type, Gas);
    EXPECT_EQ(InGameResource(1, "wood").type, Premium);
    // Checked before the next lookup, which does log a warning: the reward path falls back to
    // Premium silently. Case does not matter in either path, as "GOLD" and "Gas" show.
    EXPECT_TRUE(log->Texts(LogLevel::Warn).empty());

    EXPECT_EQ(ResourceTypesUtil::ResourceFromString("Wood"), Solid);
    // The name is logged in lower case although it was passed as "Wood".
    EXPECT_TRUE(log->Has("Could not resolve resource name: wood"));
}

TEST_F(Prices, KindsAreNumberedFromOneOnTheWire) {
    for (const ResourceTypes kind : {Solid, Liquid, Premium, Gas, Gold}) {
        const ResourceTypeTO wire = Cost(1, kind).ToResourceTransferObject().resourceType;
        // Zero is thus no kind on the wire, and a field that was never set is refused below
        // instead of being read as the first kind.
        EXPECT_EQ(static_cast<int>(wire), static_cast<int>(kind) + 1);
        EXPECT_EQ(ResourceTypesUtil::FromTransferObject(wire), kind);
    }
    EXPECT_THROW(ResourceTypesUtil::ToTransferObject(ResourceTypes_Count), std::invalid_argument);
    EXPECT_THROW(ResourceTypesUtil::FromTransferObject(ResourceTypeTO{}), std::invalid_argument);
}

TEST_F(Prices, NamesAgreeWithTheirAmount) {
    content.AddText("Text_resource_1", "Dew");
    for (const std::string form : {"1", "2-4", "5"}) content.AddText("diamondPurchase" + form, form);
    Start();
    EXPECT_EQ(Cost(1234567, Liquid).GetLocalString(), "1,234,567 Dew");
    // Zero takes the "2-4" form, not the one for 5.
    for (const auto& [amount, form] : std::map<int, std::string>{{0, "2-4"}, {1, "1"}, {4, "2-4"}, {5, "5"}}) {
        EXPECT_EQ(ResourceTypesUtil::GetLocalizedResourceNameInDifferentContextForAmount(Premium, amount), form);
    }
}

TEST_F(Prices, TimeFollowsStraightLinesThroughTheFourTuningPoints) {
    content.Settings().conversionPayToSkipMultiplier = 0.5f;
    Start();
    // Results are rounded up, and never fall below 1. 9,000 s lies 5,400 s into the 82,800 s
    // between an hour (20) and a day (260): 20 + 240 x 5,400 / 82,800 = 35.65, so 36. 691,200 s is
    // a week and a day, priced as 1,000 + 260.
    const std::map<int, int> priceBySeconds = {{-5, 1},    {0, 1},       {30, 1},       {90, 2},        {3600, 20},
                                               {9000, 36}, {86400, 260}, {302400, 569}, {604800, 1000}, {691200, 1260}};
    for (const auto& [seconds, price] : priceBySeconds)
        EXPECT_EQ(TimeCostAlgorithm::GetCostForTime(seconds), price) << seconds;
    // The multiplier of 0.5 applies to conversions only, not to the table above. Half of 569 is
    // 284.5, charged as 285.
    EXPECT_EQ(ConversionBuildingAlgorithm::GetCostForTimeToSkip(302400), Cost(285, Premium));
}

TEST_F(Prices, ResourcesKeepTwoSignificantDigits) {
    Start();
    // 6,000 would round to 29, but 100 x 0.29 falls just short of it in double precision, on the server too.
    const std::map<int, int> priceByQuantity = {{-1, 1},    {0, 1},      {100, 1},      {1000, 7},      {5000, 25},
                                                {6000, 28}, {10000, 43}, {100000, 260}, {1000000, 1600}};
    for (const auto& [quantity, price] : priceByQuantity) {
        EXPECT_EQ(BuyResourceAlgorithm::GetCostToBuyResource(Gas, quantity), price) << quantity;
    }
    // 125 is 12.5 tens and comes out as 120, so a half is not simply rounded up.
    EXPECT_EQ(BuyResourceAlgorithm::RoundToSignificantDigits(125, 2), 120);
    // Premium is what purchases are paid in, so it has no price of its own.
    EXPECT_THROW(BuyResourceAlgorithm::GetCostToBuyResource(Premium, 1), InvalidBuyResourceTypeException);
}

TEST_F(Prices, APurchaseIsCutToTheRoomLeftAndChargedForThat) {
    StartWithFunds();
    Place("BLD_solidStorage_1", {10, 10});
    SetHeld(Solid, 5000);
    BuyResourceHelper::ShowBuyResourceUI(profile(), Solid, PurchaseAnalyticContext::BuyResource, "100_percent");
    // With the storage placed there is room for 6,000. 5,000 are held, so the full offer is 1,000,
    // and that costs 7 as in the table above.
    EXPECT_EQ(panels.offers.at(0), std::pair(Cost(1000, Solid), Cost(7, Premium)));

    // Asks for 5,000 but gets the 1,000 that fit, and the audit records the cut amount, not the
    // one asked for. 100 - 7 leaves 93 Premium.
    BuyResourceCommand(profile(), Solid, 5000, PurchaseAnalyticContext::None, "").execute();
    EXPECT_EQ(Held(Solid), 6000);
    EXPECT_EQ(Held(Premium), 93);
    EXPECT_EQ(audits.at(0).buyResource->amountToBuy, 1000);
    // A context of None is left out of the event altogether.
    EXPECT_FALSE(EventsNamed("BuyResource").at(0).contains("purchase_context"));
}

TEST_F(Prices, NothingIsChargedWhenNothingFits) {
    StartWithFunds();
    // 1,000 fills the Solid storage to the brim.
    SetHeld(Solid, 1000);
    SetHeld(Gas, 40);
    for (const ResourceTypes kind : {Solid, Gas, Gold}) {
        BuyResourceCommand(profile(), kind, 50, PurchaseAnalyticContext::None, "").execute();
    }
    EXPECT_EQ(Held(Premium), 100);
    EXPECT_EQ(Held(Gas), 40);
    // A purchase cut down to nothing leaves no audit either.
    EXPECT_TRUE(audits.empty());
}

class Conversions : public EconomyFixture {
protected:
    ConversionBuildingComponent& StartKiln() {
        // The content is complete before the game starts, and the building names its conversion by
        // id. The doubled price here is what the skip test counts on.
        content.Settings().conversionPayToSkipMultiplier = 2;
        content.document.conversions.push_back({.id = "fire",
                                                .inputResource = "solid",
                                                .inputResourceAmount = 500,
                                                .outputResource = "gas",
                                                .outputResourceAmount = 10,
                                                .conversionDurationSeconds = 3600});
        content.AddBuilding("kiln", 1).conversionId = "fire";
        StartWithFunds();
        auto& kiln = *Place("BLD_kiln_1", {10, 10}).FindComponentType<ConversionBuildingComponent>();
        // Takes the 500 Solid at once; the Gas comes only with the claim.
        kiln.StartConversion();
        return kiln;
    }
};

TEST_F(Conversions, AreReadyStrictlyAfterTheirEndAndSurviveSaving) {
    auto& kiln = StartKiln();
    // 900 at the start less the 500 put in.
    EXPECT_EQ(Held(Solid), 400);
    EXPECT_EQ(kiln.parent->State(), TileEntityState_Active);

    // A second component is filled from the saved state of the kiln, so what follows shows that
    // the end time survives saving.
    ConversionBuildingComponent loaded(kiln.GetConversionTemplate());
    loaded.PopulateFromTransferObject(kiln.parent->ToTransferObject());
    clock.Advance(1h);
    // Exactly at the end the conversion still counts as running.
    EXPECT_EQ(loaded.GetConversionState(), ConversionState::conversionInProgress);
    clock.Advance(500ms);
    EXPECT_TRUE(loaded.CanGather());
    // Half a second past the end is -0.5 s, which rounds down to -1.
    EXPECT_EQ(loaded.GetSecondsRemaining(), -1);
}

TEST_F(Conversions, ASkipChargesThePriceShownAndTheClaimPaysOut) {
    auto& kiln = StartKiln();
    // Read before the skip, while the whole hour is left: 20 for 3,600 s, times the multiplier of
    // 2, gives 40.
    const Cost shown = kiln.GetCostToSkip();
    kiln.SkipConversion();
    kiln.ClaimConversion();

    EXPECT_EQ(shown, Cost(40, Premium));
    EXPECT_EQ(Held(Premium), 60);
    EXPECT_EQ(Held(Gas), 10);
    EXPECT_EQ(kiln.GetConversionState(), ConversionState::notConverting);
    ASSERT_EQ(AuditTypes(),
              (Audits{Audit::StartConversionType, Audit::SkipConversionType, Audit::ClaimConversionType}));
    EXPECT_EQ(audits[1].SkipConversion->costToSkip->amount, 40);
}

}  // namespace
}  // namespace bramble
