/*
 * Checks where buildings may stand and how they get there: the search for a free tile, the bounds
 * of the village, moves, and the selection of wall runs. Walls are placed in a set order and
 * returned in that order, so tests can name them by index. Placing is done directly through the
 * fixture, while buying and moving go through the code under test and leave audit records.
 */
#include "tests/support/EconomyFixture.h"
#include "village/CanvasSizeUtils.h"
#include "village/placement/BuildingPositionValidator.h"
#include "village/placement/EntityPlacementHelper.h"
#include "village/placement/MoveBuildingCommand.h"
#include "village/placement/MultiSelector.h"

namespace bramble {
namespace {

class Placement : public EconomyFixture {
protected:
    EntityList Walls(std::initializer_list<TilePosition> tiles) {
        EntityList walls;
        for (const TilePosition tile : tiles) walls.push_back(&Place("BLD_wall_1", tile));
        return walls;
    }
    // A result with x of -1 means that no place was found.
    static TilePosition RoomNear(TilePosition tile, const std::string& id = "BLD_wall_1") {
        return EntityPlacementHelper::FindPlacementNearTile(Building(id), tile, map(), Owner_Defence);
    }
};

TEST_F(Placement, TheSearchPrefersTheAxesAndThenTheLastTileOfARing) {
    // A building 41 tiles wide cannot fit into the village at all, which gives the failing search
    // at the end.
    content.AddBuilding("lake", 1, "", 41);
    Start();
    const TilePosition order[] = {{10, 10}, {9, 10}, {10, 9}, {10, 11}, {11, 10},
                                  {11, 11}, {11, 9}, {9, 11}, {9, 9},   {8, 10}};
    for (const TilePosition expected : order) {
        EXPECT_EQ(RoomNear({10, 10}), expected);
        // Fills the tile just found, so the next search has to name the one after it. The four
        // axis neighbours come first, then the corners from (11, 11) down to (9, 9), then the next
        // ring.
        Walls({expected});
    }
    EXPECT_EQ(RoomNear({10, 10}, "BLD_lake_1").x, -1);
    EXPECT_EQ(EntityPlacementHelper::StartBuyingBuilding(Building("BLD_lake_1"), nullptr, profile()), nullptr);
}

TEST_F(Placement, AnotherWallContinuesTheLineAndNeedsNoConfirmation) {
    content.Building("BLD_wall_1").skipBuildConfirm = 1;
    StartWithFunds();
    const EntityList walls = Walls({{10, 10}, {10, 11}});
    const TileEntity& next = *EntityPlacementHelper::StartBuyingBuilding(Building("BLD_wall_1"), walls[1], profile());
    // The walls run from (10, 10) to (10, 11), so one more step the same way gives (10, 12).
    EXPECT_EQ(next.GetTilePos(), TilePosition(10, 12));
    EXPECT_EQ(audits.at(0).buyBuilding->building->id, profile()._nextItemId);
    EXPECT_EQ(Held(Solid), 800);

    // With no wall to continue from, the new one waits as a placeholder, even though its record
    // skips the confirmation.
    EXPECT_TRUE(
        EntityPlacementHelper::StartBuyingBuilding(Building("BLD_wall_1"), nullptr, profile())->IsPlaceholder());
}

TEST_F(Placement, TheOutermostRingOfAVillageStaysFree) {
    Start();
    using Validator = BuildingPositionValidator;
    const auto isValid = [](TilePosition tile, const CanvasSizeTemplate* canvas) {
        return Validator::Validate(tile, "BLD_castle_1", canvas, Validator::LoggingType::Error) ==
               Validator::ValidationResult::Valid;
    };
    const CanvasSizeTemplate* canvas = &CanvasSizeUtils::GetCanvasSize("");
    // Tiles 1 to 38 are valid on this canvas. Without a canvas there are no bounds, so even (-5,
    // 0) passes.
    EXPECT_TRUE(isValid({1, 1}, canvas) && isValid({38, 38}, canvas) && isValid({-5, 0}, nullptr));
    EXPECT_FALSE(log->Has(ErrorCode::BUILDING_POSITION_ERROR));
    // INT_MAX stands for coordinates to which nothing can be added without overflow.
    for (const TilePosition tile : {TilePosition(0, 5), {39, 1}, {1, 39}, {INT_MAX, 1}})
        EXPECT_FALSE(isValid(tile, canvas));
    EXPECT_TRUE(log->Has(ErrorCode::BUILDING_POSITION_ERROR));
}

TEST_F(Placement, AMoveIsAppliedUnlessAnEditHasAppliedItAlready) {
    Start();
    MoveBuildingCommand(Castle(), {5, 6}, false).execute();
    // The flag says that the move has already been made, so the castle stays at (5, 6) and only
    // the record names (7, 8).
    MoveBuildingCommand(Castle(), {7, 8}, true).execute();
    EXPECT_EQ(&At({5, 6}), &Castle());
    EXPECT_EQ(audits.at(1).moveBuilding->buildingId, kCastleId);
    EXPECT_EQ(audits.at(1).moveBuilding->targetY, 8);
}

TEST_F(Placement, EachTapSelectsTheWallUpToTheNextCrossing) {
    Start();
    const EntityList run = Walls({{5, 5}, {6, 5}, {7, 5}, {8, 5}, {9, 5}});
    // This wall touches the run at (8, 5) and makes a crossing there, so the first selection stops
    // at (7, 5).
    Walls({{8, 6}});
    MultiSelector selector(world());
    EXPECT_EQ(selector.Next({run[0]}), (EntityList{run[1], run[2]}));
    EXPECT_TRUE(selector.HasNext({run[0], run[1], run[2]}));
    EXPECT_EQ(selector.Next({run[0], run[1], run[2]}), (EntityList{run[3], run[4]}));
    EXPECT_FALSE(selector.HasNext(run));
    // The castle is no wall, so there is no line to follow.
    EXPECT_TRUE(selector.Next({&Castle()}).empty());
}

}  // namespace
}  // namespace bramble
