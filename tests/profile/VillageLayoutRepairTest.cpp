/*
 * Checks how a village with a building outside its land is put right after loading. The fixture
 * makes land with one free row, a test fills or leaves that row before Start(), puts a wall out of
 * bounds afterwards, and then runs the repair, which waits for the player to close a dialog. The
 * outcomes are a recorded move, decorations sold to make room, or a restart with everything left
 * alone.
 */
#include "profile/login/VillageLayoutRepair.h"

#include "tests/support/GameFixture.h"

namespace bramble {
namespace {

// A canvas of 7 by 7, whose 5 by 5 tiles of building land the castle all but fills.
class LayoutRepair : public GameFixture {
protected:
    LayoutRepair() {
        CanvasSizeTemplate& canvas = content.document.canvasSizes.emplace_back();
        canvas.id = state.profile->canvasSize = "tiny";
        canvas.width = canvas.height = 7;
        content.Enable(FeatureFlags::CanvasSizing);
        // The land spans 1 to 5 both ways, so a castle of 5 by 4 at (1, 1) takes rows 1 to 4 and
        // leaves row 5.
        content.Building("BLD_castle_1").entityTo->tileWidth = 5;
        content.Building("BLD_castle_1").entityTo->tileHeight = 4;
        state.world->buildings[0].x = state.world->buildings[0].y = 1;
    }

    // Loading would shift a misplaced building by itself, so it is added afterwards.
    TileEntity& Stray(const std::string& templateId) {
        TileEntity& entity = Place(templateId, {0, 0});
        entity.SetTilePosition({-3, 0}, true);
        return entity;
    }

    bool Repair() {
        bool repaired = false;
        VillageLayoutRepair::EnsureValidVillageLayout([&] { repaired = true; });
        EXPECT_FALSE(repaired) << "The player is warned first";
        // The callback runs on closing the dialog, and not at all when the layout could not be
        // repaired, which leaves the result false.
        screen.CloseDialog();
        return repaired;
    }

    void FillTheLastRowWithFlowers() {
        for (int x = 1; x <= 5; ++x) AddBuilding(state, "BLD_flowers_1", {x, 5});
    }
};

TEST_F(LayoutRepair, BringsAStrayBuildingInAndRecordsTheMove) {
    Start();
    const TileEntity& wall = Stray("BLD_wall_1");
    EXPECT_TRUE(Repair());
    EXPECT_TRUE(VillageLayoutRepair::FindInvalidBuildings(profile(), world()).empty());
    EXPECT_TRUE(std::any_of(audits.begin(), audits.end(), [&](const auto& change) {
        return change.moveBuilding && change.moveBuilding->buildingId == wall.GetId();
    }));
}

TEST_F(LayoutRepair, SellsDecorationsToMakeRoomButNotPrizes) {
    content.Enable(FeatureFlags::SellDecorativeBuildingsIfCannotRelayout);
    content.Building("BLD_flowers_1").sellResource = "solid";
    content.Building("BLD_flowers_1").sellPrice = 5;
    content.AddBuilding("statue", 1, "Decoration", 1).entityTo->hideInShop = 1;
    FillTheLastRowWithFlowers();
    // The last of the five flowers becomes the statue that the shop hides, so four can be sold and
    // one tile stays taken.
    state.world->buildings.back().refID = "BLD_statue_1";
    Start();
    Stray("BLD_wall_1");
    EXPECT_TRUE(Repair());
    EXPECT_EQ(profile().FindEntitiesCountOfType("flowers"), 0);
    EXPECT_EQ(profile().FindEntitiesCountOfType("statue"), 1);
}

// Selling is not enabled here, so the full row stays full, and the failed attempt must leave no
// partial change behind.
TEST_F(LayoutRepair, AVillageThatCannotFitIsLeftAsItWasAndTheGameRestarts) {
    FillTheLastRowWithFlowers();
    Start();
    Stray("BLD_wall_1");
    EXPECT_FALSE(Repair());
    EXPECT_EQ(RestartCode(), 7081);
    EXPECT_TRUE(audits.empty());
    EXPECT_EQ(profile().GetCommandCenter()->GetTilePos(), TilePosition(1, 1));
    EXPECT_EQ(profile().FindEntitiesCountOfType("flowers"), 5);
}

}  // namespace
}  // namespace bramble
