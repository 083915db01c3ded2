/*
 * Checks how the home village and the overlays above it follow the state of its buildings. Most
 * cases fill the player's state first, because ShowHome builds the world from it, and then act
 * through entities, commands, the profile or messages sent to view nodes. Frame, Frames and Run
 * play the screen, while Advance jumps the game's time for work that takes long, such as building,
 * mining and upgrades. A look or overlay is mostly read a few frames after the change, once the
 * views have had time to react.
 */
#include "behaviours/building/StructureTileEntityComponent.h"
#include "economy/costs/ConversionBuildingComponent.h"
#include "platform/render/ParticleEmitter.h"
#include "platform/widgets/ClipPanel.h"
#include "platform/widgets/LabelWidget.h"
#include "platform/widgets/SliderWidget.h"
#include "platform/widgets/SpriteWidget.h"
#include "tests/views/WorldViewFixture.h"
#include "views/entities/DefenceViews.h"
#include "views/entities/ResourceViews.h"
#include "views/entities/WallViewComponent.h"
#include "views/overlays/BuildingOverlays.h"
#include "views/overlays/CollectIcons.h"
#include "views/overlays/FloatAway.h"
#include "views/overlays/ProgressOverlays.h"
#include "village/BuildingCommands.h"
#include "village/production/ProductionComponent.h"
#include "village/screens/editing/WorldEditor.h"

namespace bramble {
namespace {

class VillageViews : public WorldViewFixture {
protected:
    /// With a builder and something to pay with.
    VillageViews() {
        AddBuilding(state, "BLD_carpenter_1", {14, 20});
        AddResource(state, ResourceTypes::Solid, 1000);
        AddResource(state, ResourceTypes::Liquid, 1000);
    }

    template <class T>
    static T& Overlay() {
        // Hidden overlays are found too, so a case can get hold of one before it is shown. The
        // first match is returned, whichever building it belongs to.
        return *Ref(view().OverlayPanel().node().GetInChildren<T>(Search::IncludeInactive));
    }
};

TEST_F(VillageViews, WallsJoinTheirNeighbours) {
    ShowHome();
    const auto wall = [this](int x, int y) { return &Place("DEF_wall_1", {x, y}); };
    // The frames fit a sum of 1 for a neighbour at y + 1 and 2 for one at x - 1. The piece at (5,
    // 5) has both and shows 3, the one at (6, 5) shows 2. A piece that is joined just from the
    // other sides shows 4, and a lone one 0.
    const std::pair<TileEntity*, int> pieces[] = {{wall(5, 5), 3}, {wall(4, 5), 4}, {wall(5, 6), 4},
                                                  {wall(6, 5), 2}, {wall(5, 4), 1}, {wall(19, 20), 0}};
    Run(0.3f);
    for (const auto& [entity, frame] : pieces)
        EXPECT_EQ(BodyOf(*entity).CurrentFrame(), frame) << entity->GetTilePos().ToString();

    Node& dragged = ViewOf(*pieces[5].first).node();
    dragged.Send("OnStartedMoving");
    // This is nearest to tile (7, 5), beside the piece at (6, 5), so the wall must already join it
    // while it is being dragged and show 2.
    dragged.SetPosition({7.2f, 0, 4.9f});
    Frames(12);
    EXPECT_EQ(BodyOf(*pieces[5].first).CurrentFrame(), 2);
}

TEST_F(VillageViews, FireSweepsTheWallsFromOneCornerAndSleepsUnderAPanel) {
    AddBuilding(state, "DEF_wall_5", {2, 38});
    AddBuilding(state, "DEF_wall_5", {38, 2});
    ShowHome();
    const Node& flames = view().FireWallSequencer().WallFireHolder();
    const auto burning = [&] { return !flames.Children().empty(); };
    ASSERT_TRUE(RunUntil(burning, 2));
    EXPECT_NEAR(flames.Children()[0]->Position().x, 2, 0.1f);

    // No flame may burn while rendering is paused, however long that lasts. The first one after it
    // must be at the other wall, x 38, and not at x 2 again.
    view().PauseRender(true);
    Run(12);
    EXPECT_FALSE(burning());
    view().ResumeRender();
    ASSERT_TRUE(RunUntil(burning, 9));
    EXPECT_NEAR(flames.Children()[0]->Position().x, 38, 0.1f);
}

TEST_F(VillageViews, AStorageShowsItsFillInQuarters) {
    AddBuilding(state, "RES_solidstore_1", {25, 20});
    ShowHome();
    TileEntity& store = *Shown("solidstore");
    // The frames are quarters of 1500, and a boundary belongs to the quarter below it: 375 is
    // still frame 0, 376 is frame 1, and 1125 is still frame 2.
    for (const auto& [amount, frame] : {std::pair(375, 0), {376, 1}, {1125, 2}, {1500, 3}}) {
        // The store is emptied first because AddResource adds to what is there; otherwise the
        // amounts would pile up from row to row.
        store.ClearResourceStorage(ResourceTypes::Solid);
        store.AddResource(ResourceTypes::Solid, amount);
        Frame();
        EXPECT_EQ(BodyOf(store).CurrentFrame(), frame) << amount;
    }
    EXPECT_GT(Effects("store_resource1"), 0);
    Run(2);
    EXPECT_EQ(Effects("store_resource1"), 0);
}

TEST_F(VillageViews, ABarrelIsMirroredForOneHalfOfItsTurn) {
    AddBuilding(state, "DEF_cannon_1", {25, 20});
    ShowHome();
    auto& cannon = *ViewOf(*Shown("cannon")).node().Get<CannonAnimationView>();
    // The rows fit one frame for 15 degrees, with the second half of the turn folded back: 225
    // becomes 135, which is frame 9 with the other sign. Halves go to the even frame, so 7.5 / 15
    // = 0.5 gives 0 and 22.5 / 15 = 1.5 gives 2. 405 is a full turn more than 45 and looks the
    // same.
    const std::tuple<float, int, float> cases[] = {
        {45, 3, -1}, {225, 9, 1}, {7.5f, 0, -1}, {22.5f, 2, -1}, {405, 3, -1}};
    for (const auto& [angle, frame, side] : cases) {
        cannon.SetAngle(angle);
        EXPECT_EQ(cannon.CannonAnimation->CurrentFrame(), frame) << angle;
        EXPECT_EQ(cannon.CannonAnimation->scale.x, side) << angle;
    }
}

TEST_F(VillageViews, ASiteHasScaffoldingAndACountdownAndThenTheFinishedLookStillSelected) {
    ShowHome();
    const TileEntityPtr placeholder =
        config().getBuildingTemplate("DEF_archertower_1")->createEntity(Owner_Defence, nullptr, true);
    placeholder->SetTilePosition({25, 20}, true);
    world().AddEntity(placeholder);
    Run(0.3f);
    Screenshot("world_placeholder");
    // Up to this click the tower is a placeholder that was put into the world by hand; confirming
    // it starts the building work.
    Click("confirm");
    Run(0.3f);
    TileEntity& tower = *Shown("archertower");
    view().FindAndSetSelectionToEntity(&tower);
    EXPECT_FALSE(BodyOf(tower).visible);
    EXPECT_TRUE(ViewOf(tower).node().FindChild("construct_3"));
    // A little of the building time has gone by, so the countdown reads 14s, and the 15 seconds
    // advanced below are enough to finish it.
    EXPECT_TRUE(Shows("14s"));
    Screenshot("world_site");

    Advance(15s);
    Run(0.3f);
    // The tower is looked up again instead of using the earlier reference, and the selection must
    // now be on the view node that it has at this point.
    EXPECT_EQ(BodyOf(*Shown("archertower")).ClipName(), "archertower_1_idle_f");
    EXPECT_FALSE(ViewOf(*Shown("archertower")).node().FindChild("construct_3"));
    EXPECT_TRUE(view().IsSelected(ViewOf(*Shown("archertower")).node()));
    EXPECT_FALSE(Shows("14s"));
    EXPECT_EQ(sound.Count("building_finish"), 1);
}

TEST_F(VillageViews, AnUpgradeThatEndsUnderABlurredPanelShowsWhenTheWorldReturns) {
    ShowHome();
    UpgradeBuildingCommand(profile(), *Shown("castle"), UpgradeType::Level).execute();
    Run(0.3f);
    Screenshot("world_upgrading");
    view().PauseRender(true);
    // The world's whole node is switched off here, so the upgrade ends while its view cannot react
    // and has to be shown later.
    EXPECT_FALSE(view().node().IsActiveSelf());
    Advance(20s);
    Run(0.3f);
    Screenshot("world_blurred");

    view().ResumeRenderingFromUIBlocker();
    Run(0.3f);
    EXPECT_EQ(BodyOf(*Shown("castle")).ClipName(), "castle_2_idle_f");
    // Exactly one: the sound must be neither lost during the pause nor played a second time on the
    // return.
    EXPECT_EQ(sound.Count("upgrade_finish"), 1);
}

TEST_F(VillageViews, ARuinIsRebuiltOnceItHasHealed) {
    ShowHome();
    TileEntity& hut = *Shown("carpenter");
    hut.SetToCanvasDestroyed();
    // The view is rebuilt by hand to take on the look of a ruin. The way back needs no such call:
    // restoring the health and a few frames have to be enough.
    view().RebuildEntityView(ViewOf(hut));
    Frames(2);
    EXPECT_FALSE(BodyOf(hut).visible);
    hut.SetHealthRatio(1);
    Frames(3);
    EXPECT_TRUE(BodyOf(hut).visible);
}

TEST_F(VillageViews, AFocusDimsTheRestAndGivesBackTheZoomItFound) {
    ShowHome();
    const float zoom = camera().GetCurrentZoom();
    view().FocusToEntityFromUI(Shown("castle"));
    Run(0.6f);
    // The camera has already zoomed in on the castle. If this second focus stored the current zoom
    // as the one to return to, the end of the focus would leave the camera there instead of at the
    // first value.
    view().FocusToEntityFromUI(Shown("carpenter"));
    Run(0.6f);
    EXPECT_FLOAT_EQ(camera().GetCurrentZoom(), 6);
    EXPECT_FLOAT_EQ(BodyOf(*Shown("castle")).color.r, 0.3f);

    view().DeFocusEntityFromUI();
    Run(0.6f);
    EXPECT_FLOAT_EQ(camera().GetCurrentZoom(), zoom);
    EXPECT_FLOAT_EQ(BodyOf(*Shown("castle")).color.r, 1);
}

TEST_F(VillageViews, ACollectBubbleStaysOverItsMineAndEmptiesIt) {
    // The fixture has paid in 1000 Solid. Clearing it means that the 120 checked below can come
    // from the mine alone: two minutes at no less than one a second.
    state.profile->resources.clear();
    AddBuilding(state, "RES_solidmine_1", {25, 20});
    ShowHome();
    Advance(2min);
    Run(2);
    auto& bubble = Overlay<ResourceCollectUI>();
    const Vector3 topCorner = Shown("solidmine")->GetRenderPosition() + Vector3{-1.5f, 0, 1.5f};
    // Two zooms are needed because a bubble set at a fixed pixel distance from its mine could pass
    // at one of them by chance.
    for (const float zoom : {6.0f, 15.0f}) {
        LookAt({24, 19}, zoom);
        Frame();
        EXPECT_LT(Vector2::Distance(PointOf(*bubble.node().Parent()), PointOver(topCorner)), 2) << zoom;
    }

    Tap(bubble.node());
    Run(0.3f);
    EXPECT_GE(profile().GetResource(ResourceTypes::Solid), 120);
    EXPECT_FALSE(bubble.node().IsActiveSelf());
    EXPECT_THAT(Overlay<FloatAwayCost>().Label->text, testing::StartsWith("+"));
    LookAt({24, 19}, 7);
    Screenshot("world_collect");
    Run(2);
    EXPECT_FALSE(view().OverlayPanel().node().GetInChildren<FloatAwayCost>());
}

TEST_F(VillageViews, AHallSaysThatTheCampsAreFullAndShowsItsBarAgainWhenThereIsRoom) {
    AddBuilding(state, "BLD_barracks_1", {25, 20});
    AddBuilding(state, "BLD_troopcamp_1", {25, 12});
    ShowHome();
    auto& hall = Overlay<TroopProductionProgressUI>();
    EXPECT_TRUE(Shows("Train"));

    // Twenty swordsmen leave no room in the camp, so the message takes the place of the progress
    // bar. Lowering the count to 5 must bring the bar back without anything being queued again.
    profile().SetTroopCount("swordsman", 20);
    Shown("barracks")->GetProductionComponent()->QueueProductionFromId("swordsman");
    Run(0.3f);
    EXPECT_TRUE(Shows("Camps full!"));
    EXPECT_FALSE(hall.Slider->node().IsActiveInHierarchy());

    profile().SetTroopCount("swordsman", 5);
    Run(0.3f);
    EXPECT_FALSE(Shows("Camps full!"));
    EXPECT_TRUE(hall.Slider->node().IsActiveInHierarchy());
    Screenshot("world_training");
}

TEST_F(VillageViews, AForgeSmokesOnlyWhileItWorksAtAnUpgrade) {
    AddBuilding(state, "BLD_blacksmith_1", {25, 20});
    ShowHome();
    TileEntity& forge = *Shown("blacksmith");
    const Node& working = *ViewOf(forge).node().FindChild("working");
    EXPECT_FALSE(working.IsActiveSelf());

    profile().UpgradeTroopType("swordsman", 1);
    // The forge takes its work through the same kind of production queue as the barracks.
    forge.GetProductionComponent()->QueueProductionFromId("swordsman");
    ASSERT_TRUE(RunUntil([&] { return working.IsActiveSelf(); }, 3));
    Run(2);
    EXPECT_GT(working.FindChild("smoke")->Get<ParticleEmitter>()->ParticleCount(), 0);
    LookAt({24, 19}, 5);
    Screenshot("world_forge");

    // The jump is long enough to outlast the upgrade, so the case does not depend on its exact
    // length.
    Advance(720h);
    EXPECT_TRUE(RunUntil([&] { return !working.IsActiveSelf(); }, 3));
}

TEST_F(VillageViews, ABarracksHopsAsEachTrainedUnitMarchesOut) {
    AddBuilding(state, "BLD_barracks_1", {25, 20});
    AddBuilding(state, "BLD_troopcamp_1", {25, 12});
    ShowHome();
    TileEntity& barracks = *Shown("barracks");
    const Node& body = BodyOf(barracks).node();
    barracks.GetProductionComponent()->QueueProductionFromId("swordsman");
    barracks.GetProductionComponent()->QueueProductionFromId("swordsman");
    for (int unit = 0; unit < 2; ++unit) {
        // The celebration of the unit before must be over first; without this wait the second pass
        // could take the first unit's hop for its own.
        ASSERT_TRUE(RunUntil([&] { return barracks.State() != TileEntityState_Celebrate; }, 3)) << unit;
        // Between hops the body must be back at exactly One, so that one squash does not build on
        // another.
        EXPECT_EQ(body.LocalScale(), Vector3::One()) << unit;
        ASSERT_TRUE(RunUntil([&] { return barracks.State() == TileEntityState_Celebrate; }, 5)) << unit;
        ASSERT_TRUE(RunUntil([&] { return body.LocalScale().y < 0.95f; }, 0.2f)) << unit;
        EXPECT_GT(body.LocalScale().x, 1) << unit;
        if (unit == 0) {
            LookAt({24, 19}, 5);
            Screenshot("world_barracks_hop");
        }
    }
    Run(0.5f);
    EXPECT_EQ(body.LocalScale(), Vector3::One());
}

// The overlays' panel counts as still five frames after the last new overlay, and never while a building is moved.
TEST_F(VillageViews, TheOverlaysCountAsStillFiveFramesAfterTheirLastChange) {
    ShowHome();
    const ClipPanel& overlays = view().OverlayPanel();
    EXPECT_TRUE(overlays.widgetsAreStatic);
    view().CreateTrackingUI("entities/ui/CarpenterStatusUI", view().node(), 1);
    EXPECT_FALSE(overlays.widgetsAreStatic);
    Frames(4);
    EXPECT_FALSE(overlays.widgetsAreStatic);
    Frames(1);
    EXPECT_TRUE(overlays.widgetsAreStatic);

    // Eight frames would otherwise be more than enough. Once the flag is cleared, five quiet
    // frames must again be enough to make the panel still.
    view().Editor->IsMoveInProgress = true;
    Frames(8);
    EXPECT_FALSE(overlays.widgetsAreStatic);
    view().Editor->IsMoveInProgress = false;
    Frames(5);
    EXPECT_TRUE(overlays.widgetsAreStatic);
}

TEST_F(VillageViews, LevelBadgesShowOnlyOnTheirLayerAndFollowThePurse) {
    ShowHome();
    const auto& badge = Overlay<BuildingLevelUI>();
    // The first step of the cycle leads to a layer without badges and the second to the one that
    // shows them.
    view().CycleVisibleLayer();
    EXPECT_FALSE(badge.node().IsActiveInHierarchy());
    view().CycleVisibleLayer();
    Frames(2);
    EXPECT_TRUE(badge.Label->node().IsActiveInHierarchy());
    Screenshot("world_levels");

    // Taking away a single Solid is enough to make the upgrade too dear, so BadLabel has to take
    // the place of Label.
    profile().AddResource(ResourceTypes::Solid, -1);
    Frames(2);
    EXPECT_FALSE(badge.Label->node().IsActiveInHierarchy());
    EXPECT_EQ(badge.BadLabel->text, "1");
}

TEST_F(VillageViews, AConverterLowersItsBucketAndBringsUpTheResult) {
    AddBuilding(state, "BLD_onyxConverter_1", {25, 20});
    ShowHome();
    TileEntity& converter = *Shown("onyxConverter");
    const auto& well = *ViewOf(converter).node().Get<OnyxConverterBuildingView>();
    converter.FindComponentType<ConversionBuildingComponent>()->StartConversion();
    Run(1.1f);
    // The positions are compared exactly, so the movement has to end on the marker node itself and
    // not merely near it.
    EXPECT_EQ(well.Bucket->LocalPosition(), well.BucketDownPos->LocalPosition());
    EXPECT_TRUE(Shows("Digging: 2m"));

    // Three minutes outlast the 2m still on display, and the run after it gives the bucket time to
    // come up.
    Advance(3min);
    Run(3);
    EXPECT_EQ(well.Bucket->LocalPosition(), well.BucketUpPos->LocalPosition());
    EXPECT_TRUE(well.Onyx->IsActiveSelf());
    EXPECT_TRUE(Overlay<ResourceConvertUI>().SpriteContainer->IsActiveSelf());
    LookAt({26, 21}, 5);
    Screenshot("world_converter");
}

TEST_F(VillageViews, ABunkerComesOutWhileSelected) {
    AddBuilding(state, "TRAP_bunker_1", {25, 20}).trapChargesRemaining = 1;
    ShowHome();
    TileEntity& bunker = *Shown("bunker");
    ViewOf(bunker).node().Send("OnSelected");
    Run(1);
    EXPECT_TRUE(BodyOf(bunker).IsRunning());
    EXPECT_FALSE(BodyOf(bunker).material);

    ViewOf(bunker).node().Send("OnDeselected");
    // Stops while the bunker is still going back, when BunkerShader is on it. After 1 more its
    // animator must have come to rest.
    Run(0.72f);
    EXPECT_EQ(BodyOf(bunker).GetShader().name, "BunkerShader");
    LookAt({25, 20}, 4);
    Screenshot("world_bunker");
    Run(1);
    EXPECT_FALSE(BodyOf(bunker).IsRunning());
}

}  // namespace

}  // namespace bramble
