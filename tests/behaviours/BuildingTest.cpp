/*
 * Checks the life of buildings: construction, upgrades, variations, obstacles, expiry and traps,
 * mostly in the player's own village. Such tests prepare their content, call GoHome, and then
 * start timed work and move the clock past its end. Saving and loading is played by turning a
 * building into its record and making a second building from that record. What would go to the
 * server is judged by the types of the queued changes, collected in the order they arrive.
 */
#include "foundation/Application.h"
#include "proto/messages/BaseAuditChange.pb.h"
#include "tests/behaviours/Scene.h"
#include "tests/support/ScriptedServer.h"
#include "village/BuildingCommands.h"

namespace bramble {
namespace {

using namespace std::chrono_literals;
using testing::ElementsAre;

// Adds a scripted server and a record of queued changes to the scene. A test that never calls
// GoHome stays in the world the scene or the test itself opened, and its changes are not recorded.
class Buildings : public Scene {
protected:
    // While the server, which the connection refers to, still exists.
    ~Buildings() override { Application::Shutdown(); }

    // Content has to be ready before this call. The listener is attached last, so whatever is
    // queued while the village opens does not appear in the list.
    void GoHome() {
        server.Install();
        OpenHome();
        GameManager::instance().mockedComms = false;
        GameManager::instance().getRequestManager()->OnRpcBaseResponse({});
        GameManager::instance().OnAuditChangeQueued.AddUnowned(
            [this](const BaseAuditChange& change) { sent.push_back(change.type); });
    }
    static StructureTileEntityComponent& Structure(TileEntity& building) { return *building.StructureComponent(); }
    // Sets the fields directly, without the command and therefore without a price or a villager.
    // The 60 seconds match the step that Finish makes.
    static void StartUpgrade(TileEntity& building, UpgradeType kind, const std::string& target) {
        Structure(building).SetUpgradeFields(kind, target, 60, kind);
    }
    /// Gives whatever stands for the building afterwards.
    TileEntity& Finish(TileEntity& building) {
        clock.Advance(60s);
        Tick();
        // A finished upgrade may have put another entity in place under the same id, so the lookup
        // goes by id and the old reference is not returned.
        return *World().FindTileEntityById(building.id);
    }
    // Builds a new entity from a saved record, as a load would. It always goes to {30, 30},
    // whatever tile the record names, so the original can stay on the map beside it.
    TileEntity& Reload(const BuildingTO& record) {
        const TileEntityPtr building = Config().getBuildingTemplate(record.refID)->createEntity(Owner_Defence);
        building->PopulateFromTransferObject(record, false);
        return Put(building, {30, 30});
    }

    ScriptedServer server;
    // Types of the changes queued since GoHome, oldest first.
    std::vector<AuditChangeType> sent;
};

TEST_F(Buildings, OneVillagerWorksOnAConstructionAndAnUpgradeAndTheOtherCelebrates) {
    GoHome();
    Place("BLD_castle_1", {20, 20});
    TileEntity& cannon = Place("DEF_cannon_1", {10, 10});
    TileEntity& villager = Drop("villager", {18, 18}, Owner_Defence);
    TileEntity& onlooker = Drop("villager", {25, 25}, Owner_Defence);
    std::vector<std::string> events;
    Analytics::OnEventLogged().AddUnowned(
        [&](const std::string& name, const AnalyticsParams&) { events.push_back(name); });
    // Villagers borrow battle states: working shows as AttackDefensiveUnit and celebrating as
    // Casting. The steps are waited for in turn, and the onlooker's state is looked at only after
    // the work has ended.
    const auto worksThenCelebrates = [&] {
        TickUntil([&] { return villager.state == TileEntityState_AttackDefensiveUnit; }, 300);
        EXPECT_LT(Apart(villager, cannon), 2.5);
        TickUntil([&] { return !Structure(cannon).IsUpgrading(); });
        TickUntil([&] { return onlooker.state == TileEntityState_Casting; });
    };

    Structure(cannon).StartBuilding();
    // Here the villager is sent by hand, whereas the upgrade command further down has to bring one
    // by itself.
    Map().SendVillagerToEntityUnderConstruction(&cannon);
    worksThenCelebrates();
    EXPECT_FALSE(Structure(cannon).isBeingConstructed);
    EXPECT_EQ(cannon.state, TileEntityState_Idle);

    Owner().AddResource(Cost(500, ResourceTypes::Solid));
    UpgradeBuildingCommand(Owner(), cannon, UpgradeType::Level).execute();
    worksThenCelebrates();
    // The old reference remains readable after the upgrade and names its successor, which must be
    // the one cannon of level 2 on the map.
    EXPECT_THAT(All("DEF_cannon_2"), ElementsAre(cannon.replacementEntityOnDestroy));
    // Construction and upgrade are reported with the same type, one each.
    EXPECT_EQ(std::ranges::count(sent, AuditChangeType::FinishUpgradeBuildingType), 2);
    EXPECT_EQ(std::ranges::count(events, "BuildingComplete"), 2);
}

TEST_F(Buildings, AnUpgradeEndsOnTheDotAndKeepsPlaceContentsAndHealthRatio) {
    Stats("BLD_solidStorage_2").HP = 1000;
    GoHome();
    TileEntity& storage = Place("BLD_solidStorage_1", {10, 12});
    Place("BLD_castle_1", {20, 20});
    storage.AddResource(ResourceTypes::Solid, 700);
    Tick();
    storage.SetHealthRatio(0.4f);
    StartUpgrade(storage, UpgradeType::Level, "BLD_solidStorage_2");
    // One millisecond short of the 60 seconds must still be refused; the next one completes them.
    clock.Advance(59'999ms);
    EXPECT_FALSE(Structure(storage).FinishUpgradeIfPossible());
    clock.Advance(1ms);
    EXPECT_TRUE(Structure(storage).FinishUpgradeIfPossible());

    // The storage was placed before the castle, so finding its successor in front shows that it
    // also keeps its place in the list.
    const TileEntity& upgraded = *Map().getAllEntitiesByOwnerType(Owner_Defence).front();
    EXPECT_EQ(upgraded.Template()->id, "BLD_solidStorage_2");
    EXPECT_EQ(upgraded.id, storage.id);
    EXPECT_EQ(upgraded.tilePos, TilePosition(10, 12));
    EXPECT_EQ(upgraded.GetResourceAmount(ResourceTypes::Solid), 700);
    // The ratio is carried over and not the points: 0.4 of the new 1000 is 400.
    EXPECT_FLOAT_EQ(upgraded.health, 400);
    // The new building starts out damaged, so the world must not count its buildings as all
    // healed.
    EXPECT_FALSE(World().haveHealedAllBuildings);
}

TEST_F(Buildings, TheSkipPriceFollowsTheTimeLeft) {
    GoHome();
    StructureTileEntityComponent& cannon = Structure(Place("DEF_cannon_1", {10, 10}));
    // The price never drops below 1, even for a time already past, and grows more slowly than the
    // time: an hour costs 20, but a day 260 and not 24 times 20 = 480.
    for (const auto& [seconds, price] : {std::pair{-5, 1}, {60, 1}, {3600, 20}, {86'400, 260}, {604'800, 1000}}) {
        cannon.SetUpgradeFields(UpgradeType::Level, "DEF_cannon_2", seconds, UpgradeType::Level);
        EXPECT_EQ(cannon.GetCostToSkipUpgrade(), price) << seconds;
    }
}

TEST_F(Buildings, TimersRunOnlyAtHome) {
    for (const TileWorldMode mode : {TileWorldMode::Visiting, TileWorldMode::Battle}) {
        Open(mode);
        TileEntity& cannon = Place("DEF_cannon_1", {10, 10});
        StartUpgrade(cannon, UpgradeType::Level, "DEF_cannon_2");
        Structure(cannon).SetExpireTimeInMillisFromNow(1000);
        // Compares addresses, because a replacement would carry the same id. By now both the
        // upgrade and the one-second expiry are long overdue.
        EXPECT_EQ(&Finish(cannon), &cannon);
        EXPECT_EQ(cannon.state, TileEntityState_Underconstruction);
    }
}

TEST_F(Buildings, AMissingUpgradeIsReportedAndTheBuildingStandsAgainAfterALoad) {
    GoHome();
    TileEntity& cannon = Place("DEF_cannon_1", {10, 10});
    StartUpgrade(cannon, UpgradeType::Level, "DEF_cannon_9");
    EXPECT_EQ(Finish(cannon).state, TileEntityState_Underconstruction);
    EXPECT_TRUE(log->Has(ErrorCode::BUILDING_UPGRADE_ERROR));
    // The failed building keeps its construction state for as long as it lives. Loading its record
    // is what brings it back to idle.
    EXPECT_EQ(Reload(cannon.ToTransferObject()).state, TileEntityState_Idle);
}

TEST_F(Buildings, AnUpgradeOffTheMapIsReportedAndLeavesTheBuildingAsItWas) {
    GoHome();
    const TileEntityPtr cannon = Config().getBuildingTemplate("DEF_cannon_1")->createEntity(Owner_Defence);
    cannon->SetHealthRatio(0.5f);
    StartUpgrade(*cannon, UpgradeType::Level, "DEF_cannon_2");
    // The cannon was never put on the map, so it cannot be swapped: the call returns the same
    // entity and sets no replacement.
    EXPECT_EQ(Structure(*cannon).FinishBuildOrUpgrade(), cannon.get());
    EXPECT_TRUE(log->Has(ErrorCode::BUILDING_UPGRADE_ERROR));
    EXPECT_EQ(cannon->Template()->id, "DEF_cannon_1");
    EXPECT_FALSE(cannon->replacementEntityOnDestroy);
}

TEST_F(Buildings, OnlyAVariationUpgradeCarriesTheBoostOver) {
    // An hour outlasts the 60-second upgrade, so a missing boost cannot be blamed on its running
    // out.
    content.Building("DEF_cannon_1").boostTimeSeconds = 3600;
    content.AddBuildingVariation("brass", 1, "cannon");
    GoHome();
    const struct {
        UpgradeType kind;
        const char* target;
        bool whileUpgrading;
        bool afterwards;
    } cases[] = {{UpgradeType::Level, "DEF_cannon_2", false, false},
                 {UpgradeType::SwitchMode, "DEF_mortar_1", true, false},
                 {UpgradeType::Variant, "brass_1", true, true}};
    int x = 5;
    for (const auto& c : cases) {
        // The cannons of earlier rounds stay standing, so each round moves four tiles on: x is 9,
        // 13 and 17.
        TileEntity& cannon = Place("DEF_cannon_1", {x += 4, 10});
        cannon.BoostBuilding();
        StartUpgrade(cannon, c.kind, c.target);
        EXPECT_EQ(cannon.HasActiveCanvasBoost(), c.whileUpgrading) << c.target;
        EXPECT_EQ(Finish(cannon).HasActiveCanvasBoost(), c.afterwards) << c.target;
    }
}

TEST_F(Buildings, AHigherVariationReplacesTheLowerAndAPreviewIsNeitherSentNorSaved) {
    for (int level = 1; level <= 3; ++level) content.AddBuildingVariation("brass", level, "cannon");
    GoHome();
    TileEntity* cannon = &Place("DEF_cannon_1", {10, 10});
    for (const char* id : {"brass_1", "brass_2"}) {
        StartUpgrade(*cannon, UpgradeType::Variant, id);
        // The pointer is renewed each time, since finishing may hand back a different entity.
        cannon = &Finish(*cannon);
    }
    sent.clear();
    StructureTileEntityComponent& structure = Structure(*cannon);
    // The next level after brass_2 is brass_3. It is shown but not owned, so nothing is queued and
    // the record below still names brass_2 alone.
    structure.SwitchToVariant(structure.FindNextVariationLevelToUnlock("brass"));
    EXPECT_EQ(cannon->Variation()->id(), "brass_3");
    EXPECT_TRUE(sent.empty());

    BuildingTO record = cannon->ToTransferObject();
    EXPECT_THAT(record.variantIds, ElementsAre("brass_2"));
    record.variantIds.push_back("rust_1");
    // The unknown id comes last in the record, yet it is reported and passed over and does not
    // push out the valid one before it.
    EXPECT_EQ(Reload(record).Variation()->id(), "brass_2");
    EXPECT_TRUE(log->Has("Could not find varient id: rust_1 for building: DEF_cannon_1"));

    structure.EnsureVariationIsOwned();
    EXPECT_EQ(cannon->Variation()->id(), "brass_2");
    // Going back to the owned variation is a real change and is sent, unlike the preview.
    EXPECT_EQ(sent.size(), 1u);
}

TEST_F(Buildings, AnObstacleIsClearedAcrossALoadAndPaysOnce) {
    GoHome();
    Place("BLD_castle_1", {20, 20});
    TileEntity& before = Place("BLD_rock_1", {10, 10});
    Structure(before).StartRemoveObstacle(30);
    BuildingTO record = before.ToTransferObject();
    // The original goes before the load, so that the single change and the single payment checked
    // below can come only from the loaded rock.
    before.ImmediateDestroy();
    record.removalReward = Cost(25, ResourceTypes::Liquid).ToResourceTransferObject();

    TileEntity& rock = Reload(record);
    EXPECT_EQ(rock.state, TileEntityState_Underconstruction);
    // The 30 seconds pass in 300 ticks, a tenth of a second each. The ten ticks that follow would
    // reveal a second payment.
    EXPECT_EQ(TickUntil([&] { return rock.destroyed; }), 300);
    Tick(10);
    EXPECT_THAT(sent, ElementsAre(AuditChangeType::RemoveObstacle));
    EXPECT_EQ(Owner().GetResource(ResourceTypes::Liquid), 25);
}

TEST_F(Buildings, ATemporaryBuildingCountsDownAndGoes) {
    content.AddText("StructureEntityExpired", "Gone");
    content.AddText("StructureEntityExpiresTime", "Goes in [time]");
    GoHome();
    TileEntity& flowers = Place("BLD_flowers_1", {10, 10});
    Structure(flowers).SetExpireTimeInMillisFromNow(5000);
    EXPECT_THAT(Structure(flowers).GetDescriptionText(), testing::HasSubstr("\nGoes in "));
    clock.Advance(5s);
    // The text changes as soon as the time is up, before a tick has removed the building, and it
    // then replaces the whole description.
    EXPECT_EQ(Structure(flowers).GetDescriptionText(), "Gone");
    Tick(3);
    EXPECT_THAT(sent, ElementsAre(AuditChangeType::DestroyBuildingType));
}

TEST_F(Buildings, AClanHallUpgradedJustAfterADonationStillFinishes) {
    content.AddBuilding("guildhall", 2, "", 3);
    GoHome();
    TileEntity& hall = Place("BLD_guildhall_1", {10, 10});
    hall.FindComponentType<GuildHallTileEntityComponent>()->SetActiveOnCanvas();
    // The hall is already active when the upgrade begins, and that state must not keep it from
    // finishing.
    StartUpgrade(hall, UpgradeType::Level, "BLD_guildhall_2");
    Run(10);
    EXPECT_EQ(Finish(hall).Template()->level(), 2);
}

TEST_F(Buildings, ATrapFiresOnceInABattleAndIsRefilledAtHomeWhereItSleeps) {
    TileEntity& fought = Place("BLD_spikes_1", {10, 10});
    TileEntity& raider = Dummy({10, 10});
    Tick(100);
    // The raider stands on the trap for 100 ticks and takes one hit of 60, because the single
    // charge is spent.
    EXPECT_EQ(Lost(raider), 60);
    // The record has to be taken before GoHome opens another world. It carries the empty trap
    // over.
    const BuildingTO record = fought.ToTransferObject();

    GoHome();
    Place("BLD_castle_1", {20, 20}).AddResource(ResourceTypes::Solid, 80);
    TileEntity& trap = Reload(record);
    ASSERT_TRUE(trap.NeedsTrapRefill());
    RefillTrapCommand(Owner(), trap).execute();
    Dummy(trap.tilePos);
    Tick(100);
    EXPECT_EQ(trap.trapChargesAvailable, 1);
    // Refilling took 50 of the 80. The charge is still there although a troop has stood on the
    // trap for 100 ticks, so it does not fire at home.
    EXPECT_EQ(Owner().GetResource(ResourceTypes::Solid), 30);
}

}  // namespace
}  // namespace bramble
