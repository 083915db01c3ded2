/*
 * Checks the rules behind clan wars without their screens: where a clan can attack, which weapons
 * it can buy, how its energy returns and how points become sieges and places. Conquest builds a
 * tiny map with its own energy and weapons in its constructor. Begin then starts the game and
 * fills the war from transfer objects, with the player's clan owning one node. Changes to content
 * belong before Begin; a later change has to be installed again. The last two tests call the
 * calculations directly and start no game.
 */
#include "tests/wars/WarFixture.h"
#include "wars/chest/WarWeaponRules.h"
#include "wars/chest/WarchestHelper.h"
#include "wars/energy/EnergyScaleAlgorithm.h"
#include "wars/energy/EnergyState.h"

namespace bramble {
namespace {

// The map is a line, home - near - far, and each link is listed at one end only.
class Conquest : public ClanFixture {
public:
    Conquest() {
        TerritoryWarTemplate& rules = content.document.territoryWars.emplace_back();
        rules.id = rules.territoryMapId = rules.energy = "line";
        EnergyTemplate& energy = content.document.energy.emplace_back();
        energy.id = "line";
        energy.rechargeType = "continuous";
        energy.maxCount = 5;
        // From a full 5, two spendings of 2 leave 1, and each period brings 2 back.
        energy.spendingNumber = energy.rechargeNumber = 2;
        energy.rechargeTimeSeconds = 600;
        for (const char* id : {"home", "near", "far"}) {
            TerritoryNodeTemplate& row = content.document.territoryNodes.emplace_back();
            row.id = id;
            row.territoryMapId = "line";
            row.pointsRequired = 100;
            // Home and far list no links themselves, so reaching a node from them works only if a
            // link is read from both ends.
            if (row.id == "near") row.neighbours = {"home", "far"};
        }
        for (int tier = 0; tier < 3; ++tier) {
            WarWeaponTemplate& weapon = content.document.warWeapons.emplace_back();
            weapon.id = "far" + std::to_string(tier);
            weapon.weaponType = "far";
            weapon.usageNumber = tier;
            weapon.purchaseResource = "solid";
            // The price doubles with each tier: 100, 200 and 400.
            weapon.purchasePrice = 100 << tier;
            weapon.countedOnWcUi = weapon.allowsNodeAttack = weapon.hiddenToOthers = true;
        }
        BeMember(ClanRoleTO::Leader);
    }

    // Starts the game before it fills the war. Only home is given a state and an owner; the other
    // nodes come from the templates alone.
    void Begin() {
        Start();
        TerritoryWarTO land;
        land.territoryWarTemplateId = "line";
        land.nodes.emplace_back().nodeId = "home";
        land.nodes.back().ownedClanId = "moles";
        war().PopulateFromTO(WarOfMolesAndVoles(0, 0), &land, "moles", true);
    }
    static ClanWar& war() { return *clan().ClanWar; }
    static TerritoryNode& Territory(const char* id) { return *TerritoryWarHelper::FindNode(id); }
    static void Place(const char* weaponId, const char* owner) {
        ActiveWarWeaponTO weapon;
        weapon.weaponId = weaponId;
        weapon.ownerClanId = owner;
        weapon.nodeId = "far";
        war().AddDebugWeapon(weapon);
    }
};

TEST_F(Conquest, AClanReachesItsNeighboursAndWhatItsOwnWeaponOpens) {
    Begin();
    EXPECT_TRUE(Territory("near").CanClanAttack("moles"));
    // A rival's weapon neither opens far to the moles nor shows itself to them, being hidden to
    // others. The same weapon placed by the moles opens the node.
    Place("far0", "voles");
    EXPECT_FALSE(Territory("far").CanClanAttack("moles"));
    EXPECT_TRUE(TerritoryWarHelper::GetWeaponsOnNodeVisibleToClan(&war(), &Territory("far"), &clan()).empty());
    Place("far0", "moles");
    EXPECT_TRUE(Territory("far").CanClanAttack("moles"));
}

TEST_F(Conquest, PointsQueueANudgeButOnlyTheServerGivesAnOwner) {
    Begin();
    TerritoryNode& near = Territory("near");
    near.AddClanPoints("moles", -50);
    // The -50 above does not lower the tally. If it did, the tally would be 49 here and 50 after
    // the next point; as it is, it goes from 99 to 100 and meets the goal.
    near.AddClanPoints("moles", 99);
    EXPECT_FALSE(war().TerritoryState->Nudger.IsNodeInNudgeList(near));
    near.AddClanPoints("moles", 1);
    EXPECT_TRUE(war().TerritoryState->Nudger.IsNodeInNudgeList(near));
    EXPECT_FALSE(near.HasOwner());
    // The full tally gave near no owner. The state set here does, and that one node is the voles'
    // one territory point.
    near.SetState("voles", 120, true);
    EXPECT_EQ(war().TerritoryState->CalculateTerritoryPointsForClanId("voles"), 1);
}

TEST_F(Conquest, UsedTiersAreNeitherCountedNorSold) {
    Begin();
    // The first two tiers cost 100 + 200 = 300, and the third would make it 700, so 350 pays for
    // two.
    EXPECT_EQ(WarWeaponRules::CountAffordable(ResourceTypes::Solid, 350, true).afford, 2);
    Place("far0", "moles");
    // With far0 used, the count begins at far1: 200 fits into 350, and 200 + 400 does not.
    EXPECT_EQ(WarWeaponRules::CountAffordable(ResourceTypes::Solid, 350, true).afford, 1);
    const auto& tiers = GameManager::gameConfig()->warWeapons();
    // A used tier is refused on any node. An unused one is refused where its type already stands,
    // as far1 is on far. Where nothing speaks against it, the answer is a null pointer.
    EXPECT_STREQ(WarWeaponRules::FindObjection(tiers[0], Territory("near")), "TW_WeaponExceededMaxUses");
    EXPECT_STREQ(WarWeaponRules::FindObjection(tiers[1], Territory("far")), "TW_WeaponAlreadyOnNode");
    EXPECT_EQ(WarWeaponRules::FindObjection(tiers[1], Territory("near")), nullptr);
}

// Each period brings `rechargeNumber`, so the estimate counts periods as the recharge does, not one for each unit
// missing; counting units would show a later time, and past the war's end none at all.
TEST_F(Conquest, TheTimeUntilFullIsWhenTheRechargeFillsUp) {
    struct Case {
        int rechargeNumber, periodSeconds, periods;
    };
    // Marks a case that would fill up only after the war has ended.
    constexpr int never = 0;
    // Four units are missing, and a started period counts as a whole one, so 3 a period takes 2
    // periods. With periods of six hours, two take 12 hours, while counting units would say 24,
    // too late for a war with a minute less than a day left. The last case does need those 24
    // hours.
    const Case cases[] = {{1, 600, 4}, {2, 600, 2}, {3, 600, 2}, {5, 600, 1}, {2, 21'600, 2}, {1, 21'600, never}};
    Begin();
    for (const auto& [rechargeNumber, periodSeconds, periods] : cases) {
        SCOPED_TRACE(testing::Message() << rechargeNumber << " every " << periodSeconds << " s");
        content.document.energy.back().rechargeNumber = rechargeNumber;
        content.document.energy.back().rechargeTimeSeconds = periodSeconds;
        // The game is already running, so the changed template has to be installed before the new
        // energy state is created from it.
        content.Install();
        war().PopulateFromTO(WarOfMolesAndVoles(0, 0), nullptr, "moles", false);  // a fresh day of war
        const auto energy = EnergyState::CreateForNewTerritoryWar("line", "war");
        energy->SpendEnergy();
        energy->SpendEnergy();
        ASSERT_EQ(energy->GetQuantity(), 1);

        const TimeSpan untilFull = energy->GetTimeUntilFullRecharge();
        if (periods == never) {
            // The smallest TimeSpan means that there is no such time, so it must not get as far as
            // the clock below.
            EXPECT_EQ(untilFull, TimeSpan::MinValue());
            continue;
        }
        EXPECT_NEAR(untilFull.TotalSeconds(), periods * periodSeconds, 1);
        // Closes in on the moment from both sides: a second early the energy is still short, a
        // second late it is full. At 3 a period it goes from 1 to 4, and the next 3 stop at the
        // cap of 5.
        clock.Advance(untilFull - TimeSpan::FromSeconds(1));
        energy->ApplyRecharge();
        EXPECT_LT(energy->GetQuantity(), energy->GetCap());
        clock.Advance(TimeSpan::FromSeconds(2));
        energy->ApplyRecharge();
        EXPECT_EQ(energy->GetQuantity(), energy->GetCap());
    }
}

TEST_F(Conquest, ARechargeThatBringsNothingInNoTimeEnds) {
    // Stepping forward by periods of 0 s would not come any closer to the present, so part of the
    // check is that ApplyRecharge returns at all.
    content.document.energy.back().rechargeNumber = content.document.energy.back().rechargeTimeSeconds = 0;
    Begin();
    const auto energy = EnergyState::CreateForNewTerritoryWar("line", "war");
    energy->SpendEnergy();
    // Puts the recharge time in the past, so that there is something to catch up on. The quantity
    // stays at 5 - 2 = 3.
    energy->SetRechargeTime(ServerTime::NowMs() - 1000);
    energy->ApplyRecharge();
    EXPECT_EQ(energy->GetQuantity(), 3);
}

TEST_F(Conquest, ARivalWithOurColourGetsAnother) {
    Begin();
    // Both clans are given the same flag by WarOfMolesAndVoles. The player's clan keeps its colour
    // and the rival's is changed.
    EXPECT_EQ(TerritoryWarHelper::GetFlagSettingsForClanId("moles")->flagColor, "darkbrown");
    EXPECT_EQ(TerritoryWarHelper::GetFlagSettingsForClanId("voles")->flagColor, "green");
    // A different name is not enough: salmon is refused beside red.
    EXPECT_FALSE(TerritoryWarHelper::IsColorValid("salmon", {"red"}));
}

TEST_F(Conquest, ASiegeIsMeasuredAgainstWhatTheNodeNeedsAndANodeThatNeedsNothingIsNoSiege) {
    struct Case {
        const char* node;
        int required, points;
        const char* contested;
    };
    // The limits themselves belong to the lower step: 76 of 100 is a final push and 75 is not, 26
    // is a siege and 25 is not. With a goal of 0 there is no share to measure, so even 10 points
    // count as none.
    const Case cases[] = {{"n1", 100, 76, "finalPush"}, {"n2", 100, 75, "heavilySieging"},
                          {"n3", 100, 26, "sieging"},   {"n4", 100, 25, "none"},
                          {"n5", 0, 10, "none"},        {"n6", 0, 0, "none"}};
    for (const Case& row : cases) {
        TerritoryNodeTemplate& node = content.document.territoryNodes.emplace_back();
        node.id = row.node;
        node.territoryMapId = "line";
        node.pointsRequired = row.required;
    }
    Begin();
    for (const Case& row : cases) {
        Territory(row.node).SetState("voles", row.points, false);
        // Emptied for each row, so that an error logged for an earlier node is not taken for this
        // one's.
        log->Clear();
        const AnalyticsParams sent = TerritoryWarHelper::GetAnalyticParams({.nodeId = row.node, .nodeContested = true});
        EXPECT_EQ(sent.at("node_contested"), AnalyticsValue(row.contested)) << row.node;
        EXPECT_EQ(log->Has(ErrorCode::TERRITORY_WAR_ERROR), row.required == 0) << row.node;
    }
}

TEST_F(Conquest, DonationsAboveAThousandAreRoundedDown) {
    // The option is a percentage. Of 150,000 it gives 10,500, cut to 10,000; of 8,000 it gives
    // 560, which is below a thousand and stays as it is.
    content.document.warchestOptions.emplace_back().option1 = 7;
    Begin();
    EXPECT_EQ(WarchestHelper::GetAmountForIndexAndTotal(0, 150'000), 10'000);
    EXPECT_EQ(WarchestHelper::GetAmountForIndexAndTotal(0, 8'000), 560);
}

// A clan can stand in the war's rivals more than once; its chest is the first record's that holds the resource, and a
// weapon bought is taken from every record's entry of that resource.
TEST_F(Conquest, TheChestInWarIsTheFirstRecordThatHoldsTheResourceAndASpendReachesEveryRecord) {
    Begin();
    const auto chestOf = [](std::vector<std::pair<ResourceTypeTO, std::int64_t>> entries) {
        ClanWarRivalTO rival;
        rival.clanId = "moles";
        for (const auto& [type, amount] : entries) {
            ResourceChestTO& entry = rival.chestInWar.Ensure().resources.emplace_back();
            entry.resourceType = type;
            entry.amount = amount;
        }
        return rival;
    };
    WarRivals& rivals = war().Rivals();
    // Begin has already put in the moles and the voles as records 0 and 1, without chests, so
    // these three become 2, 3 and 4.
    rivals.push_back(chestOf({{ResourceTypeTO::Solid, 700}}));
    rivals.push_back(chestOf({{ResourceTypeTO::Liquid, 500}, {ResourceTypeTO::Liquid, 200}}));
    rivals.push_back(chestOf({{ResourceTypeTO::Liquid, 900}}));
    ASSERT_TRUE(profile().IsInActiveTerritoryWar());

    // This is the first liquid entry of record 3. Neither that record's second entry nor record 4
    // is added to it.
    EXPECT_EQ(WarchestHelper::GetMyWarchest(ResourceTypes::Liquid), 500);
    EXPECT_EQ(WarchestHelper::GetMyWarchest(ResourceTypes::Solid), 700);
    EXPECT_EQ(WarchestHelper::GetMyWarchest(ResourceTypes::Premium), 0);

    // Each liquid entry loses the whole 300: 500 becomes 200, 200 becomes -100 and 900 becomes
    // 600. Nothing stops at zero, and the solid entry is left alone.
    WarchestHelper::SpendFromMyWarchest({300, ResourceTypes::Liquid});
    EXPECT_EQ(rivals[2].chestInWar->resources[0].amount, 700);
    EXPECT_EQ(rivals[3].chestInWar->resources[0].amount, 200);
    EXPECT_EQ(rivals[3].chestInWar->resources[1].amount, -100);
    EXPECT_EQ(rivals[4].chestInWar->resources[0].amount, 600);
    EXPECT_EQ(WarchestHelper::GetMyWarchest(ResourceTypes::Liquid), 200);
}

// Where a clan has more than one record, the weapons that it can still buy go by the last record, and an earlier
// placement of a type is looked for in every record.
TEST_F(Conquest, AClanListedTwiceBuysByItsLastRecordAndFindsItsPlacementsInAny) {
    Begin();
    WarRivals& rivals = war().Rivals();
    // The moles' first record holds no weapons, so an offer worked out from it would come out
    // differently below.
    ClanWarRivalTO& again = rivals.emplace_back();
    again.clanId = "moles";
    ActiveWarWeaponTO& placed = again.placedWeapons.emplace_back();
    placed.weaponId = "far1";
    placed.ownerClanId = "moles";
    placed.nodeId = "far";

    EXPECT_EQ(TerritoryWarHelper::GetClanFromWarAndClanId(&war(), "moles"), &rivals.back());
    EXPECT_EQ(TerritoryWarHelper::GetClanFromWarAndClanId(&war(), "shrews"), nullptr);
    // The offer is the tier above the one placed. The lowest tier, far0, is passed over although
    // this record does not hold it.
    EXPECT_EQ(TerritoryWarHelper::GetWeaponAvailableToAlliance(&rivals.back(), "far")->id, "far2");
    // The argument is a weapon type and the result a node id; here both happen to read "far".
    EXPECT_EQ(TerritoryWarHelper::GetNodeWherePlayerClanHasPlacedWeaponOfType("far"), "far");
}

TEST(WarEnergy, APeriodSpeedsUpWhereTheNextScaleBegins) {
    std::vector<EnergyScaleTemplate> scales(2);
    scales[0].rechargeRateMultiplier = 1;
    scales[1].appliesAfterMinutes = 60;
    scales[1].rechargeRateMultiplier = 2;
    const DateTime war = DateTime::FromUnixMs(1'000'000);
    // Each pair is the minute at which a period of 600 s starts and the seconds it then takes. The
    // second fits a start at the full minute 55: 300 s at the single rate up to minute 60, then
    // the other 300 at double rate in 150, so 450. Counted from 55.5 exactly it would be 270 + 165
    // = 435. From minute 60 on, it is 600 / 2.
    for (const auto& [minute, seconds] : {std::pair{10.0, 600}, {55.5, 450}, {60.0, 300}, {70.0, 300}})
        EXPECT_EQ(EnergyScaleAlgorithm::CalculateAcceleratedSecondsElapsed(war.AddMinutes(minute), war, scales, 600),
                  seconds);
}

TEST(WarPlacings, EqualPositionsShareAPlaceAndTheNextIsSkipped) {
    // The last number decides, lowest first: a and b share 3 and so place 1, and c with 7 comes
    // third. The middle number does not separate a from b, and the order of the list does not
    // matter.
    std::vector<RivalScorePair> scores{{"c", 9, 7}, {"a", 1, 3}, {"b", 2, 3}};
    const PlacingInfo placings = WarPlacingUtils::CreatePlacingInfoFromRivalScores(scores);
    EXPECT_TRUE(placings.GetPlacingForClanId("b")->Tied);
    EXPECT_EQ(placings.GetPlaceForClanId("b"), 1);
    EXPECT_EQ(placings.GetPlaceForClanId("c"), 3);
}

}  // namespace
}  // namespace bramble
