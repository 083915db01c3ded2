/*
 * Checks the player's own village: storages and capacities, upgrades, prices, edit mode and the
 * figures that walk about. Tests set up templates and settings first, then call Build, whose first
 * call opens the home, and afterwards change the village through the map or the world. Upgrades
 * are started by writing their fields directly and finish as time runs. Edit tests record all
 * positions first, since both cancelling and saving depend on them.
 */
#include <gmock/gmock.h>

#include "army/perks/UserPerks.h"
#include "behaviours/building/StructureTileEntityComponent.h"
#include "behaviours/village/ICanvasTroop.h"
#include "proto/messages/BaseAuditChange.pb.h"
#include "tests/support/GameFixture.h"
#include "tests/support/WorldFixture.h"
#include "village/production/TroopProductionComponent.h"
#include "village/resources/GatherResourceComponent.h"
#include "village/resources/StorageResourceComponent.h"
#include "world/EntityLists.h"
#include "world/ICollectMarker.h"
#include "world/IsoUtils.h"

namespace bramble {
namespace {

using enum ResourceTypes;
using testing::ElementsAre;
using testing::UnorderedElementsAre;

class Home : public WorldFixture {
protected:
    /// Builds along the rows of the village, five tiles apart.
    TileEntity& Build(const std::string& id) {
        // The first building opens the home, so a test that calls Place directly has to call Build
        // or OpenHome before it.
        if (built == 0) OpenHome();
        // Six plots to a row: plot 0 is (3, 3), plot 5 is (33, 3) and plot 6 starts the next row
        // at (3, 9).
        const int plot = built++;
        return Place(id, {3 + plot % 6 * 6, 3 + plot / 6 * 6});
    }

    // The building must have a next level or another mode, because the target is used without a
    // check. The fields are written directly, so the cached totals have to be dropped by hand or
    // later counts would be those from before the upgrade.
    static void StartUpgrade(TileEntity& building, int seconds, UpgradeType type = UpgradeType::Level) {
        const BuildingTemplate* target =
            type == UpgradeType::Level ? building.FindNextLevelTemplate() : building.FindModeSwitchTemplate();
        building.StructureComponent()->SetUpgradeFields(type, target->id, seconds, type);
        building.parentTileMap->InvalidateCachedValues();
    }

    // Lists the amounts in the order in which the map returns its storages; the tests rely on that
    // being the order of building.
    std::vector<int> SolidByStorage() {
        std::vector<int> amounts;
        for (const auto* storage : Map().FindAllStorage(Solid)) amounts.push_back(storage->GetResourceAmount());
        return amounts;
    }

    // Recording comes before any move, as these positions are what a cancelled edit returns to and
    // what a saved one is compared with.
    void BeginEdit() {
        World().SetEditMode(true);
        World().RecordStartPositionOfAllBuildings();
    }

    int Count(const std::string& type) { return Map().FindEntitiesCountOfType(type); }

    int built = 0;
};

// ---- Storage and capacities ----

TEST_F(Home, AnIncomeIsSharedEquallyAndWhatDoesNotFitIsLost) {
    // Each storage holds 5000. Of 1000, the equal share is 333; the first has room for just 200,
    // and the second takes the 133 left over and the 1 lost to rounding, so it gets 467. The third
    // gets its plain 333.
    for (const int held : {4800, 4500, 4500}) Build("BLD_solidStorage_1").AddResource(Solid, held);
    int announced = 0;
    Map().onResourceAmountChanged.AddUnowned([&] { ++announced; });

    EXPECT_EQ(Map().DistributeResourceAmongStorages(Solid, 1000), 1000);
    EXPECT_THAT(SolidByStorage(), ElementsAre(5000, 4967, 4833));
    // Returns what was stored, not what was offered: 33 and 167 were still free. The huge amount
    // must not overflow the calculation.
    EXPECT_EQ(Map().DistributeResourceAmongStorages(Solid, INT_MAX), 200);
    EXPECT_EQ(Map().DistributeResourceAmongStorages(Liquid, 10), 0);
    EXPECT_EQ(Map().DistributeResourceAmongStorages(Solid, -1), 0);
    // Only the two calls that stored something are announced; the missing storage and the negative
    // amount are not.
    EXPECT_EQ(announced, 2);
    EXPECT_TRUE(log->Has(ErrorCode::ERROR));
}

TEST_F(Home, AnOverfullStoragePassesItsExcessOn) {
    // Adding directly does not stop at the limit. The next income moves the excess of 50 on
    // together with its own 20.
    Build("BLD_solidStorage_1").AddResource(Solid, 5050);
    Build("BLD_solidStorage_1");
    Map().DistributeResourceAmongStorages(Solid, 20);
    EXPECT_THAT(SolidByStorage(), ElementsAre(5000, 70));
}

TEST_F(Home, APaymentFallsMostlyOnTheFirstStorage) {
    for (const char* id : {"BLD_solidStorage_1", "BLD_liquidStorage_1", "BLD_solidStorage_1", "BLD_liquidStorage_1"}) {
        Build(id).AddResource(Solid, 400);
    }
    // With two liquid storages standing among the four, the 100 falls as 75 and 25 on the solid
    // ones. The solid put into the liquid storages is not part of what can be spent.
    EXPECT_TRUE(Map().SpendResourceFromStorages(Solid, 100, false));
    EXPECT_THAT(SolidByStorage(), ElementsAre(325, 375));
    // The solid storages hold 700, so 701 is refused and nothing is taken. Id 3 is the third
    // building, which is the second solid storage.
    EXPECT_FALSE(Map().SpendResourceFromStorages(Solid, 701, false));
    Map().TakeResourceFromBuilding(Solid, 3, 75);
    EXPECT_THAT(SolidByStorage(), ElementsAre(325, 300));
    // With the last argument true the payment succeeds although just 625 are left, and the
    // storages stop at 0 instead of going negative.
    EXPECT_TRUE(Map().SpendResourceFromStorages(Solid, 701, true));
    EXPECT_THAT(SolidByStorage(), ElementsAre(0, 0));
}

TEST_F(Home, AnUpgradedStorageKeepsItsPlaceAndItsContentsEvenWhileEditing) {
    TileEntity* storage = &Build("BLD_solidStorage_1");
    TileEntity& wall = Build("BLD_wall_1");
    Map().DistributeResourceAmongStorages(Solid, 4000);

    // A finished upgrade replaces the entity, so each round continues with the replacement. It
    // must take the old one's place in the lists, ahead of the wall, and carry the 4000 over
    // exactly once. The second round does the same in edit mode.
    for (const int level : {2, 3}) {
        World().SetEditMode(level == 3);
        StartUpgrade(*storage, 1);
        Run(2);
        storage = storage->replacementEntityOnDestroy;
        ASSERT_TRUE(storage);
        EXPECT_THAT(Map().getAllEntitiesByOwnerType(Owner_Defence), ElementsAre(storage, &wall));
        EXPECT_THAT(Map().resourceStorages, ElementsAre(storage));
        EXPECT_EQ(Map().GetTotalResourceStorageCap(Solid), 5000 * level);
        EXPECT_EQ(Map().GetAmountAvailableToSpend(Solid), 4000);
        EXPECT_TRUE(Map().IsPositionBlocked(storage->GetCentrePos()));
    }
}

TEST_F(Home, OnlyFinishedCampsHouseTroops) {
    TileEntity& upgrading = Build("BLD_troopcamp_1");
    TileEntity& held = Build("BLD_troopcamp_1");
    Build("BLD_troopcamp_3").StructureComponent()->StartBuilding();
    // The perk's 2.9 counts as 2 whole places. Two camps of level 1 give 20 each, the one being
    // upgraded included, and the new camp nothing while it is being built: 20 + 20 + 2 = 42.
    World().ownersProfile->Perks().ApplyClanPerk(ClanPerkType::TroopSpace, 2.9f);
    StartUpgrade(upgrading, 1);
    Map().UpdateTroopCap();
    EXPECT_EQ(Map().GetTroopCap(), 42);

    BeginEdit();
    World().MoveBuildingToHoldingArea(&held);
    Run(2);
    World().ResetAllBuildingsToStartOfEdit();
    // The upgraded camp now gives 40 and the returned one its 20, plus 2 from the perk.
    EXPECT_EQ(Map().GetTroopCap(), 62) << "a camp that was held while another finished still counts";
}

TEST_F(Home, WorkOccupiesACarpenterAndClosesATrainingHall) {
    // With this setting at 0 a mode switch takes no carpenter, so the cannon's work is neither
    // counted nor listed among the entities under construction.
    content.Settings().modeSwitchNeedsCarpenter = 0;
    content.Building("DEF_cannon_1").switchModeTarget = 1;
    BuildingTemplateTo& otherMode = content.AddTurret("cannon", 1);
    // The second mode shares name and level with the first and needs an id of its own. Its
    // modeIndex matches the switchModeTarget set above.
    otherMode.entityTo->id = "DEF_cannon_1_rapid";
    otherMode.modeIndex = 1;
    Build("BLD_carpenter_1");
    const EntityList halls = {&Build("BLD_barracks_1"), &Build("BLD_barracks_1"), &Build("BLD_barracks_1")};
    TileEntity& rock = Build("BLD_rock_1");
    StartUpgrade(Build("DEF_cannon_1"), 60, UpgradeType::SwitchMode);
    // Taken before the second hall is upgraded, so it still contains that hall as dojos[1].
    const DojoList dojos = Map().FindAllDojosNotUnderConstruction(false);
    EXPECT_EQ(Map().GetCarpenterSlotsUsed(), 0);

    StartUpgrade(*halls[1], 60);
    rock.StartRemovingObstacle();
    EXPECT_EQ(Map().GetCarpenterSlots(), 1);
    // Two jobs with one slot: the count reports the work under way and is not limited to the
    // slots.
    EXPECT_EQ(Map().GetCarpenterSlotsUsed(), 2);
    EXPECT_THAT(Map().GetAllEntitiesUnderConstruction(), ElementsAre(halls[1], &rock));
    // Both directions skip the closed hall, and going back from the first wraps round to the last.
    // Starting from a closed hall finds nothing.
    EXPECT_EQ(Map().GetNextTroopProductionComponent(dojos[0], false), dojos[2]);
    EXPECT_EQ(Map().GetPrevTroopProductionComponent(dojos[0], false), dojos[2]);
    EXPECT_EQ(Map().GetNextTroopProductionComponent(dojos[1], false), nullptr);
    // While a hall of level 1 is being upgraded, it counts half a level more.
    EXPECT_EQ(halls[1]->GetEffectiveLevel(), 1.5f);
}

// ---- Finders and prices ----

TEST_F(Home, TheSmallestStorageIsTheCastleOnlyWhenThereIsNoOther) {
    TileEntity& castle = Build("BLD_castle_1");
    Build("BLD_solidStorage_3");
    TileEntity& smallest = Build("BLD_solidStorage_2");
    Build("BLD_solidStorage_2");
    // The castle also stores resources and has the lowest level of all, yet it is passed over as
    // long as a real storage exists. Between the two storages of level 2 the first one built wins.
    EXPECT_EQ(Map().FindLowestLevelStorage(Solid)->parentEntity, &smallest);
    EXPECT_EQ(Map().FindLowestLevelStorage(Liquid)->parentEntity, &castle);
    EXPECT_EQ(Map().GetLowestLevelEntityOfType("solidStorage"), &smallest);
    EXPECT_EQ(IsoUtils::GetTotalUpgradeCost({&castle, &smallest}), Cost(500, Solid));
}

TEST_F(Home, AMineCountsAsCollectableOnceItsMarkerShows) {
    // Stands in for a marker that is present but not showing yet.
    struct HiddenMarker : Tracked, ICollectMarker {
        bool CanGatherNow() const override { return false; }
    };
    Build("BLD_solidMine_1");
    TileEntity& rich = Build("BLD_solidMine_2");
    clock.Advance(100s);
    EXPECT_EQ(Map().FindFullestMine(Solid)->parentEntity, &rich);
    {
        const HiddenMarker marker;
        // The pair holds the marker once as a tracked object and once as its interface. When the
        // marker dies at the end of the block, the mine notices and counts as if it had none.
        rich.collectMarker = {&marker, &marker};
        // After 100 seconds the first mine holds 50 and the second 100. The hidden marker leaves
        // out the second.
        EXPECT_EQ(Map().GetTotalCurrentlyGatherableResource(Solid), 50);
    }
    EXPECT_EQ(Map().GetTotalCurrentlyGatherableResource(Solid), 150);
}

TEST_F(Home, HiddenLevelsCannotBeReached) {
    // Any value but 0 hides a level.
    content.Building("BLD_wall_3").entityTo->hideInShop = 2;
    // With level 3 hidden, level 2 is the top, and asking for a level beyond it gives null as at a
    // real maximum.
    EXPECT_EQ(Build("BLD_wall_1").FindTopLevelTemplate()->id, "BLD_wall_2");
    EXPECT_EQ(Build("BLD_wall_2").FindNextLevelTemplate(), nullptr);
}

TEST_F(Home, ARefillCostsItsShareOfTheFullPrice) {
    content.Building("BLD_spikes_1").trapRecharges = 3;
    TileEntity& trap = Build("BLD_spikes_1");
    // The full price is 50 for three charges. The share is rounded down from the total each time,
    // 50 * 2 / 3 = 33, so three charges cost 50 and not 3 * 16 = 48.
    for (const int price : {16, 33, 50}) {
        trap.OnTrapFired();
        EXPECT_EQ(trap.GetCostToRefillTrap(), Cost(price, Solid));
    }
    trap.RefillTrap();
    EXPECT_FALSE(trap.NeedsTrapRefill());
    // A building that is no trap has a cost too, with amount 0, and not null.
    EXPECT_EQ(Build("BLD_wall_1").GetCostToRefillTrap()->amount, 0);
}

TEST_F(Home, ABoostChangesACampsBonusTroopsWhileItRuns) {
    for (const int level : {1, 2}) {
        BuildingTemplateTo& camp = content.AddBuilding("lodge", level);
        camp.bonusTroopId = "TRP_archer_1";
        camp.bonusTroopCount = 2;
        camp.boostTimeSeconds = 60;
    }
    // Only the second lodge names an effect. The effect sets a number of troops but no troop id,
    // so the lodge's own id remains in force.
    content.Building("BLD_lodge_2").boostEffect = "feast";
    BuildingBoostTemplate& feast = content.document.buildingBoosts.emplace_back();
    feast.id = "feast";
    feast.bonusTroopCount = 5;

    const EntityList camps = {&Build("BLD_lodge_1"), &Build("BLD_lodge_2")};
    EXPECT_EQ(Count("archer"), 4);
    for (TileEntity* camp : camps) camp->BoostBuilding();
    // A boost without an effect leaves the bonus troops alone.
    EXPECT_EQ(camps[0]->GetBonusTroopQuantity(), 2);
    EXPECT_EQ(camps[1]->GetBonusTroopQuantity(), 5);
    EXPECT_EQ(camps[1]->GetBonusTroopId(), "TRP_archer_1");
    // One second past the boost's 60.
    clock.Advance(61s);
    EXPECT_EQ(camps[1]->GetBonusTroopQuantity(), 2);
}

// ---- Edit mode ----

TEST_F(Home, CancellingAnEditPutsEverythingBack) {
    TileEntity& storage = Build("BLD_solidStorage_1");
    const EntityList cannons = {&Build("DEF_cannon_1"), &Build("DEF_cannon_1")};
    TileEntity& rock = Build("BLD_rock_1");
    const TilePosition storageTile = storage.tilePos;
    BeginEdit();
    World().MoveAllBuildingsToHoldingArea();
    // This cannon is held already; holding it again must not list it twice, so the count stays 2.
    // The rock cannot be moved and stays on the map.
    World().MoveBuildingToHoldingArea(cannons[0]);
    EXPECT_THAT(Map().getAllEntitiesByOwnerType(Owner_Defence), ElementsAre(&rock));
    EXPECT_EQ(World().GetNumberOfBuildingInHoldingArea("DEF_cannon_1"), 2);
    // A held storage still counts towards the capacity.
    EXPECT_EQ(Map().GetTotalResourceStorageCap(Solid), 5000);

    // The rock's tile is taken. The storage's old tile is free while the storage is held, so a
    // cannon fits there, and cancelling later has to clear it again.
    EXPECT_EQ(World().PlaceBuldingFromHoldingArea("DEF_cannon_1", rock.tilePos), nullptr);
    EXPECT_EQ(World().PlaceBuldingFromHoldingArea("DEF_cannon_1", storageTile), cannons[1]);
    // Saving is refused while buildings remain in the holding area.
    EXPECT_FALSE(World().CommitEditModeChanges());

    World().ResetAllBuildingsToStartOfEdit();
    EXPECT_TRUE(World().IsEditModeHoldingAreaEmpty());
    for (TileEntity* building : {&storage, cannons[0], cannons[1]}) {
        EXPECT_FALSE(building->HasMovedDuringEditMode() || building->InHoldingArea);
        // Finding the building alone on its tile shows that the cannon placed there during the
        // edit left nothing behind.
        EXPECT_THAT(Map().GetAlliesForEntityAtPosition(building, building->tilePos), ElementsAre(building));
    }
    EXPECT_EQ(Map().GetTotalResourceStorageCap(Solid), 5000);
}

using EditSession = GameFixture;

TEST_F(EditSession, SavingSendsOneMoveForEachBuildingThatEndedElsewhere) {
    for (const int x : {5, 7, 9}) AddBuilding(state, "BLD_wall_1", {x, 5});
    Start();
    TileMap& map = *profile().world->tilemap;
    const EntityList walls = map.FindAllBuildingsOfType("wall");
    map.SetEditMode(true);
    map.RecordStartPositionOfAllBuildings();
    map.MoveAllWallsToHoldingArea();
    // The first two walls swap places and the third returns to its own, so two moves are sent and
    // not three.
    ASSERT_TRUE(map.MoveEntityFromHoldingArea(walls[0], {7, 5}));
    ASSERT_TRUE(map.MoveEntityFromHoldingArea(walls[1], {5, 5}));
    ASSERT_TRUE(map.MoveEntityFromHoldingArea(walls[2], {9, 5}));

    // Drops what the start of the game has sent, so that only the save is counted.
    audits.clear();
    EXPECT_TRUE(map.CommitEditModeChanges());
    ASSERT_EQ(audits.size(), 2u);
    for (const BaseAuditChange& audit : audits) EXPECT_EQ(audit.type, AuditChangeType::MoveBuildingsAuditChangeType);
}

TEST_F(Home, HeldWallsGoRoundABuildingStrongestFirst) {
    // Eleven walls of level 1 and three of level 3. The ring around the cannon needs twelve, so
    // the three strong ones go first, nine weak ones follow and two stay in the holding area.
    for (int i = 0; i < 14; ++i) Build(i < 11 ? "BLD_wall_1" : "BLD_wall_3");
    TileEntity& cannon = Place("DEF_cannon_1", {30, 30});
    BeginEdit();
    World().MoveAllWallsToHoldingArea();
    World().SurroundAllBuildingsWithWalls();

    std::string ring;
    for (const TileEntity* wall : Map().FindAllBuildingsOfType("wall"))
        ring += std::to_string(wall->Template()->level());
    EXPECT_EQ(ring, "333111111111");
    EXPECT_TRUE(World().AreAnyWallsInHoldingArea());
    const EntityList boxed = World().FindAllEntitiesBetweenPositionsForEditMode({30, 30}, {29, 30});
    ASSERT_EQ(boxed.size(), 2u);
    EXPECT_EQ(boxed[0], &cannon);
    EXPECT_EQ(boxed[1]->Template()->level(), 3);

    // No wall of that level is left, so the next best is another of its type.
    EXPECT_FALSE(World().CanRestoreAnotherFromHoldingArea(boxed[1], 1, 0, true));
    // The two numbers after the wall are the direction. One step to the right of (29, 30) is the
    // cannon, so that was refused; one step to the left is the free tile (28, 30).
    EXPECT_EQ(World().RestoreAnotherFromHoldingArea(boxed[1], -1, 0, true)->tilePos, TilePosition(28, 30));
}

// ---- Village life ----

TEST_F(Home, VillagersGrowWithTheVillageAndAGhostComesOnlyOnce) {
    content.Settings().buildingsPerVillager = 3;
    for (const int level : {1, 2}) content.AddTroop("villager", level);
    for (const std::string_view type : GameWorld::ghostTypes) content.AddTroop(std::string(type), 1);
    for (int i = 0; i < 10; ++i) Build("BLD_carpenter_1");
    Build("BLD_wall_1");
    World().PopulateVillagers();
    // Four villagers come in any case, and ten buildings at three per villager add 10 / 3 = 3,
    // rounded down.
    EXPECT_EQ(Count("villager"), 4 + 3);

    // The second request comes before the world has advanced, and still just one ghost may appear.
    World().SpawnGhost();
    World().SpawnGhost();
    Run(30);
    EXPECT_EQ(CountWhere(Map().getAllEntitiesByOwnerType(Owner_Defence), &TileEntity::IsGhost), 1);
}

TEST_F(Home, FiguresBookTheirCampAndGiveItBack) {
    content.Troop("TRP_archer_1").spaceUsed = 6;
    const EntityList camps = {&Build("BLD_troopcamp_1"), &Build("BLD_troopcamp_1")};
    World().ownersProfile->SetTroopCount("archer", 5);
    World().ownersProfile->SetTroopCount("fireball", 1);
    World().PopulateVisualTroops();
    // Each camp has room for 20. Three archers of size 6 fill 18 of the first, and the other two
    // take 12 of the second. The fireball gets no figure and uses no space.
    EXPECT_EQ(camps[0]->GetVisualTroopSpaceUsed(), 18);
    EXPECT_EQ(camps[1]->GetVisualTroopSpaceUsed(), 12);
    EXPECT_EQ(Map().FindTroopCampWithVisualSpace(9), camps[0]) << "nobody has room, so the first that is not full";
    EXPECT_FALSE(Map().TellUnitsPostedOnCampToConga(camps[0], 10, false)) << "three are too few";

    World().RemoveVisualTroop("archer", 2, false);
    EXPECT_EQ(Count("archer"), 3);
    // Both removed archers came from the first camp, which gets back 2 * 6 of its 18.
    EXPECT_EQ(camps[0]->GetVisualTroopSpaceUsed(), 6);
}

TEST_F(Home, DonatedFiguresAreMadeToMatchTheDonations) {
    Build("BLD_guildhall_1");
    // Each call passes the complete list of donations, so figures missing from it have to go and
    // duplicates count separately.
    const auto show = [&](std::vector<std::string> ids) {
        std::vector<const TroopTemplate*> troops;
        for (const std::string& id : ids) troops.push_back(Config().getTroopTemplate("TRP_" + id));
        Map().EnsureVisualDonatedTroopParity(troops);
    };
    show({"archer_1", "archer_3"});
    Tick();
    // No tick runs between this call and the next, so the swordsman of level 2 has to be withdrawn
    // before the world has advanced. The archer of level 3 gives way to a second one of level 1.
    show({"archer_1", "archer_3", "swordsman_2"});
    show({"archer_1", "archer_1", "swordsman_1"});
    Tick(2);

    std::vector<std::string> shown;
    for (const ICanvasTroop* figure : ComponentsOf<ICanvasTroop>(Map().getAllEntitiesByOwnerType(Owner_Defence))) {
        shown.push_back(figure->GetParent()->Template()->id);
    }
    EXPECT_THAT(shown, UnorderedElementsAre("TRP_archer_1", "TRP_archer_1", "TRP_swordsman_1"));
}

}  // namespace
}  // namespace bramble
