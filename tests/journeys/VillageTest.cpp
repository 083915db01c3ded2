/*
 * These journeys drive the starter village as a player would, through taps, drags and button
 * clicks, then compare three things: the map's tiles, the player's holdings and the audit records
 * sent out. The first fixture buys, selects and drags buildings and takes snapshots of the layout;
 * the second builds on it and enters edit mode, where buildings can be lifted into a holding area
 * and changes count only once saved. Content overrides and extra buildings come before the start.
 * Waits after each gesture let the game's frames catch up before anything is checked.
 */
#include "behaviours/building/StructureTileEntityComponent.h"
#include "economy/progress/UserXPLevel.h"
#include "economy/screens/shop/ShopPanel.h"
#include "hud/village/CanvasHUD.h"
#include "platform/system/Sound.h"
#include "tests/support/screens/VillageJourney.h"
#include "village/production/TroopProductionComponent.h"
#include "village/screens/editing/WorldEditor.h"
#include "world/pathing/WalkCostNode.h"

namespace bramble {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

WorldEditor& Editor() { return *Ref(WorldEditor::Current()); }
TileEntity& Selected() { return Ref(Editor().CurrentSelection())->Building(); }

class VillageLife : public VillageJourney {
protected:
    // Stops while the building is still a placeholder: the caller has to click "confirm" to buy it
    // or "cancel" to drop it. The buy button is found by the template's type, not by the id passed
    // in.
    void PlaceFromShop(const std::string& id) {
        ShopPanel::CreateAndAddToUI(ShopLocation::CreateForBuilding(id));
        Run(1);
        Click(config().getBuildingTemplate(id)->type + "/buy");
        Run(2);
    }

    void Select(const TileEntity& building) {
        TapEntity(building);
        Run(0.4f);
    }

    // The drag starts at the building's centre and covers the difference between the two tiles, so
    // tilePos ends on the target whatever the building's size. A building at (10, 10) sent to (12,
    // 9) is dragged by (2, -1) from its centre.
    void Move(const TileEntity& building, TilePosition to) {
        DragTile(building.GetCentrePos(), building.GetCentrePos() + to - building.tilePos);
    }

    void AddHedgeRow(TilePosition from, int length) {
        for (int i = 0; i < length; ++i) AddBuilding("DEF_wall_1", from + TilePosition(i, 0));
    }

    // Keyed by entity id, so two snapshots are equal only if the same buildings stand on the same
    // tiles. Entities without a building template are left out.
    static std::map<int, TilePosition> Layout() {
        std::map<int, TilePosition> tiles;
        for (const TileEntity* entity : map().getAllEntitiesByOwnerType(Owner_Defence)) {
            if (entity->AsBuildingTemplate()) tiles[entity->id] = entity->tilePos;
        }
        return tiles;
    }

    /// Open grass in the starter village, near its middle.
    static constexpr TilePosition kClearing{29, 26};
};

TEST_F(VillageLife, ABuildingIsBoughtDraggedConfirmedAndFinished) {
    // Four minutes for each building, so that the five minutes advanced below are enough to
    // finish.
    for (auto& building : content.buildings) building.buildSec = 240;
    Start();
    PlaceFromShop("DEF_cannon_1");
    ASSERT_TRUE(Editor().IsPlacingNewBuilding());
    Move(Selected(), kClearing);
    Screenshot("placing");
    Click("confirm");

    // The bounds-checked at(0) makes a missing purchase record fail the test. The drag came before
    // the purchase, so its tile travels in this record and no separate move is sent.
    const BuildingTO bought = *Received(Audit::BuyBuildingType).at(0).buyBuilding->building;
    EXPECT_EQ(TilePosition(bought.x, bought.y), kClearing);
    EXPECT_THAT(Received(Audit::MoveBuildingsAuditChangeType), IsEmpty());

    Advance(5min);
    EXPECT_EQ(Building("cannon").State(), TileEntityState_Idle);
    EXPECT_EQ(profile().Level().XP, 2);
    EXPECT_EQ(&Selected(), &Building("cannon"));
    Screenshot("selected");
}

TEST_F(VillageLife, APlaceholderIgnoresOtherTapsAndGoesWithoutATrace) {
    Start();
    // Taken before the shop opens, so that the comparison after cancelling would show a
    // placeholder left behind or a price that was not given back.
    const auto before = Layout();
    const int acorns = Held(Solid);
    PlaceFromShop("DEF_cannon_1");
    // The drill hall, which stands clear of the placeholder's buttons.
    TapEntity(Building("barracks"));
    TapTile(kClearing + TilePosition(3, 3));
    ASSERT_TRUE(Editor().IsPlacingNewBuilding());
    EXPECT_FALSE(Find("boost"));

    Click("cancel");
    Run(0.5f);
    EXPECT_EQ(Layout(), before);
    EXPECT_EQ(Held(Solid), acorns);
}

TEST_F(VillageLife, ADropThatDoesNotFitWaitsAndIsUndoneByDeselecting) {
    Start();
    TileEntity& hall = Building("barracks");
    const TilePosition home = hall.tilePos;
    Select(hall);
    // Two tiles in from the castle's own tile, so the hall is dropped on top of a building of
    // another size and can neither settle nor swap.
    Move(hall, Building("castle").tilePos + TilePosition(2, 2));
    Screenshot("blocked_drop");
    EXPECT_TRUE(Editor().IsMoveInProgress);

    TapTile(kClearing + TilePosition(3, 3));
    Frames(2);
    EXPECT_FALSE(Editor().CurrentSelection());
    // The view is checked as well as the selection, because the hall was drawn over the castle
    // while its move was pending.
    EXPECT_EQ(SelectableComponent::Of(hall)->TileOfView(), home);
    EXPECT_THAT(Received(Audit::MoveBuildingsAuditChangeType), IsEmpty());
}

TEST_F(VillageLife, BuildingsOfOneSizeSwapPlacesAndTheOtherMovesFirst) {
    Start();
    TileEntity &hall = Building("barracks"), &store = Building("liquidstore");
    // Copies, since the swap changes tilePos on both buildings and the references would then read
    // the new tiles.
    const TilePosition hallTile = hall.tilePos, storeTile = store.tilePos;
    Select(hall);
    Move(hall, storeTile);

    EXPECT_EQ(hall.tilePos, storeTile);
    EXPECT_EQ(store.tilePos, hallTile);
    const auto moves = Received(Audit::MoveBuildingsAuditChangeType);
    ASSERT_THAT(moves, SizeIs(2));
    // The store has to leave its tile before the hall can be recorded on it, so the order of the
    // two records matters and not just their number.
    EXPECT_EQ(moves[0].moveBuilding->buildingId, store.id);
    EXPECT_EQ(map().GetNodeAtPosition(hallTile)->containedEntity, &store);
    EXPECT_EQ(map().GetNodeAtPosition(storeTile)->containedEntity, &hall);
}

TEST_F(VillageLife, ARowOfHedgeIsSelectedByTappingAgainAndTurnsAboutItsMiddle) {
    AddHedgeRow(kClearing, 3);
    Start();
    const EntityList hedge = map().FindAllBuildingsOfType("wall");
    // The first tap selects one piece and the second widens the selection to the whole row.
    Select(*hedge[0]);
    Select(*hedge[0]);
    ASSERT_THAT(Editor().Selections(), SizeIs(3));

    Editor().RotateSelection();
    // The row lies on (29, 26), (30, 26) and (31, 26) and turns about (30, 26). The offset (-1, 0)
    // becomes (0, 1), so the first piece lands on (30, 27), and the last goes from (1, 0) to (0,
    // -1), on (30, 25).
    EXPECT_EQ(hedge[0]->tilePos, kClearing + TilePosition(1, 1));
    EXPECT_EQ(hedge[1]->tilePos, kClearing + TilePosition(1, 0));
    EXPECT_EQ(hedge[2]->tilePos, kClearing + TilePosition(1, -1));

    // Dragging the middle piece carries the row one tile along its own length, so the last piece
    // enters the tile that the middle one leaves. The loop below would catch a node emptied after
    // its new occupant had been written.
    Move(*hedge[1], hedge[1]->tilePos + TilePosition(0, 1));
    EXPECT_EQ(hedge[2]->tilePos, kClearing + TilePosition(1, 0));
    for (TileEntity* wall : hedge) EXPECT_EQ(map().GetNodeAtPosition(wall->tilePos)->containedEntity, wall);
}

TEST_F(VillageLife, CollectingIntoNearlyFullStoresLosesTheRest) {
    Start();
    // Leaves room for exactly 10, while the mine is required to hold over 100.
    profile().AddResource(Solid, profile().GetAmountOfResourceRequiredToFillStorage(Solid) - 10);
    TileEntity& mine = Building("solidmine");
    ASSERT_GT(mine.GetResourceAmount(Solid), 100);
    Screenshot("collect");

    TapEntity(mine);
    EXPECT_EQ(Held(Solid), profile().GetResourceCap(Solid));
    // A small allowance instead of zero, since the mine goes on producing.
    EXPECT_LT(mine.GetResourceAmount(Solid), 3);

    Advance(1min);
    TapEntity(mine);
    EXPECT_GT(mine.GetResourceAmount(Solid), 50) << "full stores take nothing";
}

// Keeps the names of training sounds in the order they are posted, leaving out those that end in
// "_start", so that queueing a troop adds nothing to the list.
struct Listener : Sound {
    void PostEvent(std::string_view name) override {
        if (name.find("train") != std::string_view::npos && !name.ends_with("_start")) heard.emplace_back(name);
    }
    std::vector<std::string> heard;
};

TEST_F(VillageLife, AMineThatWasStillASiteAtLoginCanBeCollected) {
    SetResource(Solid, 0);
    Start();
    Building("solidmine").StructureComponent()->StartBuilding();
    // The restart makes the mine load as a building site, which is the case under test; the
    // assertion below makes sure that it did not finish first.
    Restart();
    ASSERT_EQ(Building("solidmine").State(), TileEntityState_Underconstruction);
    Advance(1h);
    Run(5);
    TapEntity(Building("solidmine"));
    EXPECT_GT(Held(Solid), 0);
}

TEST_F(VillageLife, ATroopForAFullCampIsHeldUntilThereIsRoom) {
    Start();
    profile().AddTroop("swordsman", profile().GetTroopSpaceAvailable());
    const int full = profile().GetTroopTypeCount("swordsman");
    const Listener& sound = InstallPresenter<Sound, Listener>();
    Building("barracks").GetProductionComponent()->QueueProductionFromId("swordsman");
    Advance(10min);
    EXPECT_EQ(profile().GetTroopTypeCount("swordsman"), full);
    EXPECT_THAT(sound.heard, IsEmpty());

    profile().RemoveTroop("swordsman", 2, false);
    Run(1);
    // Two leave and the one held back moves in: full - 2 + 1. The sounds come only now, not when
    // the training time ran out.
    EXPECT_EQ(profile().GetTroopTypeCount("swordsman"), full - 1);
    EXPECT_THAT(sound.heard, ElementsAre("training_alldone", "training_finish", testing::EndsWith("_trained")));
}

class Editing : public VillageLife {
protected:
    void StartEditing() {
        Start();
        Ref(CanvasHUD::Current())->EnterEditMode();
        Run(0.5f);
    }

    /// From the first slot of the holding area.
    void DragOutTo(TilePosition tile) {
        // The children's order is not relied on: the slot with the smallest x counts as the first.
        // At least one slot must exist, since the result of the search is dereferenced unchecked.
        const std::vector<Node*> slots = Find("slots")->Children();
        const auto byPlace = [](Node* a, Node* b) { return a->LocalPosition().x < b->LocalPosition().x; };
        Drag(PointOf(**std::min_element(slots.begin(), slots.end(), byPlace)), PointOfTile(tile));
        Run(0.5f);
    }
};

TEST_F(Editing, AnEmptyVillageCannotBeSavedAndDiscardingRestoresEveryTile) {
    StartEditing();
    const auto before = Layout();
    Click("removeAll");
    Screenshot("edit_emptied");
    Click("save");
    EXPECT_TRUE(Shows("needs a spot"));
    Click("ok");

    // With everything removed, the castle is in the first slot, so this puts back one building and
    // leaves the layout changed for the discard to undo.
    DragOutTo({21, 21});
    ASSERT_TRUE(Editor().CurrentSelection());
    EXPECT_EQ(Selected().Template()->type, "castle");

    Click("discard");
    Click("ok");
    Run(0.5f);
    EXPECT_FALSE(Editor().IsEditMode);
    EXPECT_EQ(Layout(), before);
    EXPECT_THAT(Received(Audit::MoveBuildingsAuditChangeType), IsEmpty());
    for (const auto& [id, tile] : before)
        EXPECT_EQ(SelectableComponent::Of(*world().FindTileEntityById(id))->TileOfView(), tile);
}

TEST_F(Editing, SavingRecordsOneMoveForEachBuildingThatEndedElsewhere) {
    StartEditing();
    TileEntity &hall = Building("barracks"), &store = Building("solidstore");
    const TilePosition storeTile = store.tilePos;
    // The store goes away and comes back, and the hall moves twice. Only the hall ends on another
    // tile, so saving sends one record, not four.
    Select(store);
    Move(store, kClearing);
    Move(store, storeTile);
    Select(hall);
    Move(hall, kClearing + TilePosition(1, 0));
    Move(hall, kClearing);
    Screenshot("edit_moved");
    EXPECT_THAT(Received(Audit::MoveBuildingsAuditChangeType), IsEmpty());

    Click("save");
    Click("ok");
    EXPECT_THAT(Received(Audit::MoveBuildingsAuditChangeType), SizeIs(1));
    Restart();
    EXPECT_EQ(Building("barracks").tilePos, kClearing);
}

TEST_F(Editing, TheArrowsLayHeldHedgeBesideTheSelectedPiece) {
    AddHedgeRow(kClearing, 3);
    StartEditing();
    Click("removeWalls");
    DragOutTo(kClearing);
    EXPECT_EQ(Building("wall").tilePos, kClearing);
    Screenshot("edit_arrows");

    // The first piece is on (29, 26), so this lays the second on (30, 26), and the up arrow then
    // lays the third on (30, 27). That empties the holding area, and the arrows go with it.
    Click("wallRight");
    EXPECT_FALSE(Find("wallLeft")) << "the first piece stands there";
    Click("wallUp");
    EXPECT_EQ(Selected().tilePos, kClearing + TilePosition(1, 1));
    EXPECT_FALSE(Find("wallArrows"));
    EXPECT_TRUE(map().IsEditModeHoldingAreaEmpty());
}

TEST_F(Editing, ABoxSelectsWhatItTouchesAndUpgradesWhatCanBePaidFor) {
    // Keeps the player's level from blocking an upgrade, so that cost is what counts.
    for (auto& building : content.buildings) building.buyLevelReq = 1;
    AddHedgeRow(kClearing, 3);
    StartEditing();
    Click("selectMany");
    Click("showGrid");
    // The box is drawn from its far corner back to (30, 26). It takes in the pieces on 30 and 31
    // and misses the one on 29, hence two buildings.
    DragTile(kClearing + TilePosition(3, 1), kClearing + TilePosition(1, 0));
    Screenshot("edit_box");
    EXPECT_TRUE(Shows("2 buildings"));

    const int acorns = Held(Solid);
    Click("upgradeSelection");
    Click("ok");
    Run(0.5f);
    EXPECT_THAT(Received(Audit::UpgradeBuilding), SizeIs(2));
    EXPECT_EQ(Held(Solid), acorns - 2 * config().getBuildingTemplate("DEF_wall_2")->purchaseCost().amount);
}

TEST_F(Editing, TheViewButtonGoesRoundFourLayers) {
    AddBuilding("DEF_mortar_1", kClearing);
    StartEditing();
    for (const std::string layer : {"Ranges", "Levels", "Timers", "No labels"}) {
        Click("layers");
        EXPECT_EQ(TextOf("layers/label"), layer);
        // The mortar has an inner radius to draw, and it may appear in the "Ranges" layer alone;
        // the other three turns check that it is gone again.
        EXPECT_EQ(Find("building_min_radius") != nullptr, layer == "Ranges");
        if (layer == "Ranges") Screenshot("edit_ranges");
    }
}

}  // namespace
}  // namespace bramble
