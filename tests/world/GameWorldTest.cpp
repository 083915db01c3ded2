/*
 * Checks a whole world from loading to the end of a battle: saved villages, loot and score, counts
 * of fighters, troops freed from carriers, friend visits and repairs at home. Tests either fill a
 * player state with Record and Stock and load it, or place entities directly in the world. They
 * then start a battle or open the home, advance time, and read results from the world and its map.
 * Much of the effect of a destruction is booked in the next update, so several tests advance the
 * world before reading.
 */
#include <gmock/gmock.h>

#include "proto/state/Clans.pb.h"
#include "proto/state/PlayerState.pb.h"
#include "tests/support/WorldFixture.h"

namespace bramble {
namespace {

using enum ResourceTypes;
using testing::ElementsAre;
using testing::Pair;

class Worlds : public WorldFixture {
protected:
    // Record and Stock write through both parts, so they must exist first.
    Worlds() {
        state.profile.Ensure();
        state.world.Ensure();
    }

    // Ids count up from 1 in the order of the calls, and tests look entities up by them. Finish
    // with the returned record before calling again, since growing the list may move its elements.
    BuildingTO& Record(const std::string& id, int x, int y) {
        BuildingTO& record = state.world->buildings.emplace_back();
        record.refID = id;
        record.id = static_cast<int>(state.world->buildings.size());
        record.x = x;
        record.y = y;
        return record;
    }

    // Puts the amount on the profile, not in a building; loading hands it to the storages.
    void Stock(ResourceTypeTO kind, int amount) {
        ResourceTO& stock = state.profile->resources.emplace_back();
        stock.resourceType = kind;
        stock.amount = amount;
    }

    // Writes into a fresh object, so nothing of the loaded state can show up in the result.
    PlayerStateTO Save() {
        PlayerStateTO saved;
        World().PopulateToTransferObject(saved);
        return saved;
    }

    PlayerStateTO state;
};

TEST_F(Worlds, AVillageComesBackAsItWasSaved) {
    content.AddTroop("villager", 1);
    content.AddTroop("villager", 2);
    Record("BLD_solidStorage_2", 20, 4);
    Record("BLD_castle_1", 10, 10).instanceName = "home";
    Record("BLD_spikes_1", 3, 3).trapChargesRemaining = 0;
    Record("BLD_barracks_1", 30, 30).macros = "offense";
    Record("BLD_wall_1", 5, 5).flagsOnDestroy = "-3";
    Stock(ResourceTypeTO::Solid, 3000);
    Stock(ResourceTypeTO::Liquid, 700);

    // Loads, saves, loads that save again through its encoded form and compares the two saves, so
    // a value that changes with every round would be noticed.
    Load(state, TileWorldMode::Canvas);
    const PlayerStateTO first = Save();
    Load(Decode<PlayerStateTO>(Encode(first)), TileWorldMode::Canvas);

    EXPECT_EQ(Encode(*Save().world), Encode(*first.world));
    std::vector<int> ids;
    for (const BuildingTO& record : first.world->buildings) ids.push_back(record.id);
    EXPECT_THAT(ids, ElementsAre(1, 2, 3, 4, 5));
    EXPECT_EQ(Map().GetAmountAvailableToSpend(Solid), 3000);
    EXPECT_EQ(Map().GetAmountAvailableToSpend(Liquid), 700);
    EXPECT_EQ(Map().FindEntityWithName("home"), Map().commandCenter);
    // Record 3 is the trap that was saved with 0 charges; an explicit 0 must not turn into a full
    // trap.
    EXPECT_THAT(Map().FindAllTrapsThatNeedRefilling(), ElementsAre(World().FindTileEntityById(3)));

    // The ruin of the castle is not saved, which leaves four of the five records.
    Map().commandCenter->Destroy();
    EXPECT_EQ(WorldRepository::CreateTransferObjectFromWorld(World()).buildings.size(), 4u);
}

// Six records yield four entities. The flagged record 3 is dropped silently, the unknown record 4
// is dropped with a log entry, and the other four load even when their tile is unusable.
TEST_F(Worlds, BadRecordsAreMendedOrLeftOut) {
    content.AddBuilding("colossus", 1, "", 60);
    Record("BLD_wall_1", 5, 5).resources.emplace_back();
    Record("BLD_wall_1", 5, 5);
    Record("BLD_gone_1", 8, 8).missingTemplate = true;
    Record("BLD_unknown_1", 9, 9);
    Record("BLD_colossus_1", 30, 30);
    Record("BLD_wall_1", 900, -900);
    Load(state, TileWorldMode::Battle);
    StartBattle();
    Tick(3);

    EXPECT_EQ(Map().getAllEntitiesByOwnerType(Owner_Defence).size(), 4u);
    EXPECT_EQ(World().FindTileEntityById(1)->tilePos, TilePosition(5, 5));
    // Two walls claim (5, 5). The first keeps it, the second moves to a tile directly beside it,
    // not diagonally.
    EXPECT_EQ((World().FindTileEntityById(2)->tilePos - TilePosition(5, 5)).GetSqrMagnitude(), 1);
    // A building 60 tiles wide fits nowhere, so the search for a free place fails and it stays
    // where it was recorded.
    EXPECT_EQ(World().FindTileEntityById(5)->tilePos, TilePosition(30, 30)) << "there is no room anywhere";
    EXPECT_TRUE(log->Has("was in an invalid position on load, moved to ["));
    EXPECT_TRUE(log->Has("Couldn't map type: "));
    EXPECT_TRUE(log->Has("BLD_unknown_1"));
    EXPECT_FALSE(log->Has("BLD_gone_1"));
}

// Of the 150 stored, 30 can be stolen. Ten of 90 health lost releases 30 * 10 / 90 = 3.33, rounded
// down to 3, and 27 remain on display. The ruin then brings the total to the full 30, so rounding
// on the way loses nothing.
TEST_F(Worlds, LootTricklesOutWithTheDamageAndTheRestComesWithTheRuin) {
    content.Settings().useClientResourceScaling = 1;
    content.Building("BLD_solidStorage_1").entityTo->HP = 90;
    TileEntity& storage = Place("BLD_solidStorage_1", {5, 5});
    Place("BLD_castle_1", {10, 10});
    storage.AddResource(Solid, 150);
    StartBattle();
    EXPECT_EQ(Map().GetStealableResourceAmount(Solid), 30);

    // A reference, so the checks below see each later change.
    const StolenByBuilding& stolen = World().resourcesStolenByBuilding[0];
    for (int hit = 0; hit < 10; ++hit) storage.TakeDamage(1, nullptr);
    EXPECT_THAT(stolen, ElementsAre(Pair(storage.id, 3)));
    EXPECT_EQ(storage.GetResourceAmountForDisplay(Solid), 27);
    // The damage is measured against both buildings together: 90 for the storage and 1000 for the
    // castle.
    EXPECT_FLOAT_EQ(World().GetDamagePercentage(), 10.0f / 1090 * 100);

    storage.Destroy();
    // Destroying the building does not change the score by itself; the next tick counts it as one
    // of two buildings.
    EXPECT_EQ(World().GetScorePercentage(), 0);
    Tick();
    EXPECT_THAT(stolen, ElementsAre(Pair(storage.id, 30)));
    EXPECT_EQ(World().GetScorePercentage(), 50);
}

TEST_F(Worlds, ACampaignVillageOffersEverythingItHolds) {
    content.Settings().useClientResourceScaling = 1;
    Place("BLD_solidStorage_1", {5, 5}).AddResource(Solid, 150);
    // The flag makes all 150 stealable, where the battle above offered 30 of the same amount.
    World().CalculateStealableAmounts(true);
    EXPECT_EQ(Map().GetStealableResourceAmount(Solid), 150);
}

TEST_F(Worlds, TheBattleCountsWhoCanStillFight) {
    content.AddTroop("healer", 1, 100, 0);
    Place("DEF_cannon_1", {30, 30});
    TileEntity& trap = Place("BLD_spikes_1", {20, 20});
    StartBattle();
    TileEntity& swordsman = Deploy("TRP_swordsman_1", {1, 1});
    Deploy("TRP_healer_1", {1, 2});
    // The healer, added with 0 as its last value, is on the map but is not counted as an attacker.
    EXPECT_EQ(Map().GetNumAttackersAlive(), 1);
    // An entity waiting in the queue counts whatever its kind, so even a healer raises the number
    // until it has been added.
    World().QueueForAdd(Config().getTroopTemplate("TRP_healer_1")->createEntity(Owner_Offence, World().mode()));
    EXPECT_EQ(Map().GetNumAttackersAlive(), 2) << "whatever is queued counts";
    // The cannon alone counts; the trap is no defence here.
    EXPECT_EQ(Map().GetNumDefensesAlive(), 1);

    trap.OnTrapFired();
    trap.Destroy();
    Run(1);
    // A trap that fired and is gone still has its entry, with 0 left.
    EXPECT_THAT(Map().GetTrapsRemaining(), ElementsAre(Pair(trap.id, 0)));

    World().EndBattle();
    EXPECT_EQ(swordsman.State(), TileEntityState_PostBattle);
    EXPECT_EQ(swordsman.velocity(), Vector2());
}

TEST_F(Worlds, ADefenceOnlyBattleTurnsTheRestIntoScenery) {
    const EntityList kept = {&Place("BLD_castle_1", {5, 5}), &Place("DEF_cannon_1", {10, 5})};
    TileEntity& wall = Place("BLD_wall_1", {15, 5});
    Place("BLD_solidMine_1", {20, 5});
    // Runs before the battle starts, so the available score covers just the castle and the cannon.
    // Wall and mine change owner and type but remain in the world and can still be found by id.
    Map().SetAllNonDefencesToDecorations();
    StartBattle();

    EXPECT_EQ(Map().GetAllProperBuildings(), kept);
    EXPECT_EQ(World().availableScore, 2);
    EXPECT_EQ(std::tie(wall.owner, wall.entityType), std::make_tuple(Owner_Offence, EntityType_Decoration));
    EXPECT_EQ(World().FindTileEntityById(wall.id), &wall);
}

TEST_F(Worlds, ADestroyedCarrierLetsItsTroopsOut) {
    EntityTemplateTo& cage = *content.AddBuilding("cage", 1).entityTo;
    cage.transportedTroopId = "TRP_archer_1, o";
    // The variation belongs to the swordsman while the cage holds an archer, so the freed archer
    // gets none.
    cage.transportedTroopVariationId = "plated_1";
    content.AddTroopVariation("plated", 1, "swordsman");
    EntityTemplateTo& cart = *content.AddTroop("cart", 1).entityTo;
    cart.transportedTroopId = "TRP_swordsman_1";
    cart.transportedTroopQuantity = 3;
    cart.spawnedObjectRadius = 0.5f;

    Place("BLD_cage_1", {5, 5}).Destroy();
    TileEntity& rolling = Dummy("TRP_cart_1", {20, 20});
    rolling.SetVelocity({2, 0});
    rolling.Destroy();
    // The second call must not release the troops again: one archer and three swordsmen make four.
    rolling.Destroy();
    // The freed troops have to appear even while the world is paused and no time passes.
    World().Pause(true);
    Map().Update(0);

    const EntityList& freed = Map().getAllEntitiesByOwnerType(Owner_Offence);
    ASSERT_EQ(freed.size(), 4u);
    EXPECT_EQ(freed[0]->GetFullTilePosition(), (Vector2{5.5f, 5.5f}));
    EXPECT_EQ(freed[0]->Variation(), nullptr);
    EXPECT_NEAR(freed[2]->tileOffset.x, 0.5 * std::cos(90.0), 1e-6);
    EXPECT_NEAR(freed[2]->tileOffset.y, 0.5 * std::sin(90.0), 1e-6);
}

TEST_F(Worlds, OnlyAVisitToAClanMateIsAFriendVisit) {
    const auto isFriendVisit = [&](TileWorldMode mode, const std::string& clanId) {
        // Builds a separate world for the host on each call, so no visit influences the next one.
        PlayerStateTO host = state;
        if (!clanId.empty()) host.clan.Ensure().id = clanId;
        GameWorld visited{WorldSetup(mode)};
        visited.PopulateFromTransferObject(host, false);
        return visited.IsCanvasModeOrFriendVisit();
    };
    EXPECT_TRUE(OpenHome().IsCanvasModeOrFriendVisit());
    EXPECT_FALSE(isFriendVisit(TileWorldMode::Visiting, "")) << "two players without a clan are no clan mates";

    PlayerStateTO own = state;
    own.clan.Ensure().id = "thorns";
    // The clan is set on the home profile, which a visited world is compared with. The home must
    // therefore be open by now.
    World().ownersProfile->PopulateFromTransferObject(own, false);
    EXPECT_TRUE(isFriendVisit(TileWorldMode::Visiting, "thorns"));
    EXPECT_FALSE(isFriendVisit(TileWorldMode::Visiting, "nettles"));
    EXPECT_FALSE(isFriendVisit(TileWorldMode::Battle, "thorns"));
}

TEST_F(Worlds, AtHomeWrecksAreRepairedUntilAPassFindsNone) {
    content.Building("BLD_castle_1").reconstructionTime = 10;
    OpenHome();
    TileEntity& castle = Place("BLD_castle_1", {5, 5});
    TileEntity& wall = Place("BLD_wall_1", {10, 5});
    // A building without a reconstruction time is passed over, so the wall keeps its 100.
    Map().SetBuildingsToOneHealth({castle.id, wall.id});
    EXPECT_EQ(wall.health, 100) << "it has no reconstruction time";
    EXPECT_EQ(castle.GetViewObjectViewAsset(true), "entities/destroyed");

    wall.health = 1;
    Run(5);
    // The castle regains 1000 / 10 = 100 health a second: 1 + 5 * 100 = 501. The wall has no
    // repair time and is full again at once.
    EXPECT_EQ(castle.health, 501);
    EXPECT_EQ(wall.health, 100);
    Run(6);
    // Eleven seconds would give 1101; the health stops at its maximum.
    EXPECT_EQ(castle.health, 1000);

    // The previous run ended with nothing left to repair, which stopped the repairs. Lowering the
    // health this way does not start them again, so the castle stays at 1.
    Map().SetAllBuildingsToOneHealth();
    Run(1);
    EXPECT_EQ(castle.health, 1);
}

}  // namespace
}  // namespace bramble
