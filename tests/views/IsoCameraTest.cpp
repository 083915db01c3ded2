/*
 * Checks how the world camera answers fingers, the wheel and pans asked for by code, reading back
 * its pan, its zoom and where points of the ground fall on the screen. The fixture shows the home
 * village before each case, and most cases then feed input and step frames before they look. The
 * last case builds a lone camera from markup and calls its clamping directly.
 */
#include "platform/input/InputFeed.h"
#include "tests/views/WorldViewFixture.h"
#include "views/world/TileViewUtils.h"

namespace bramble {
namespace {

class VillageCamera : public WorldViewFixture {
protected:
    void SetUp() override { ShowHome(); }

    static Vector3 GroundAt(Vector2 point) {
        return TileViewUtils::GetWorldGroundPositionFromScreenPoint(point, *view().Camera);
    }
};

TEST_F(VillageCamera, TheGroundStaysUnderTheFingerAndCoastsAfterAFling) {
    const Vector3 held = GroundAt({600, 300});
    Drag({600, 300}, {500, 350});
    // The ground first held must now lie under the finger's last point, so pixels have to be
    // turned into exactly the matching ground distance.
    EXPECT_LT((GroundAt({500, 350}) - held).Magnitude(), 0.01f);
    EXPECT_FALSE(camera().HasInitia());

    Drag({600, 300}, {500, 300}, /*fling=*/true);
    const Vector2 released = camera().GetCurrentPan();
    Run(1);
    EXPECT_GT(camera().GetCurrentPan().x, released.x + 0.2f);
    EXPECT_FALSE(camera().HasInitia());
}

TEST_F(VillageCamera, AShortSlipIsStillATap) {
    InputFeed::Press({600, 300});
    Frames(2);
    InputFeed::Move({608, 300});
    Frames(2);
    EXPECT_TRUE(view().CanProcessWorldUiInteraction());
    // This is 12 pixels from the press but just 4 from the last point, so the slip has to be
    // measured from the press.
    InputFeed::Move({612, 300});
    Frames(2);
    EXPECT_FALSE(view().CanProcessWorldUiInteraction());
}

TEST_F(VillageCamera, ATapSelectsABuildingAndAPanFromItDoesNot) {
    const Node& castle = ViewOf(*Shown("castle")).node();
    Drag(PointOf(castle), PointOf(castle) + Vector2{120, 0});
    EXPECT_FALSE(view().IsSelected(castle));
    Tap(castle);
    Frames(2);
    EXPECT_TRUE(view().IsSelected(castle));
}

TEST_F(VillageCamera, NeitherDraggingNorZoomingLeavesTheBounds) {
    for (int i = 0; i < 8; ++i) Drag({100, 650}, {1200, 50});
    EXPECT_NEAR(PointOver(camera().topLeftBoundTile).x, 0, 0.5f);
    EXPECT_NEAR(PointOver(camera().topLeftBoundTile).y, 720, 0.5f);

    Wheel({600, 300}, -100);
    EXPECT_EQ(camera().GetCurrentZoom(), 21);
    EXPECT_LT(PointOver(camera().topLeftBoundTile).x, 0.5f);
    Wheel({600, 300}, 100);
    EXPECT_EQ(camera().GetCurrentZoom(), camera().minZoom);

    // The zoom stands at minZoom, so the wheel is turned the other way: a turn towards minZoom
    // would change nothing even with zooming allowed.
    camera().canZoom = false;
    Wheel({600, 300}, -10);
    EXPECT_EQ(camera().GetCurrentZoom(), camera().minZoom);
}

TEST_F(VillageCamera, AVeryWideWindowCannotZoomOutPastTheCountryside) {
    Stage::Get().SetScreenSize(1680, 720);
    Wheel({600, 300}, -100);
    // At this width the limit drops from 21 to 16, which keeps both bound tiles at or beyond the
    // screen's edges.
    EXPECT_FLOAT_EQ(camera().GetCurrentZoom(), 16);
    EXPECT_LT(PointOver(camera().topLeftBoundTile).x, 0.5f);
    EXPECT_GT(PointOver(camera().bottomRightBoundTile).x, 1679.5f);
    Screenshot("world_wide");

    Stage::Get().SetScreenSize(960, 720);
    Wheel({600, 300}, -100);
    EXPECT_EQ(camera().GetCurrentZoom(), 21);
    Screenshot("world_narrow");
}

TEST_F(VillageCamera, APinchZoomsByTheSpreadOfTheFingers) {
    const float before = camera().GetCurrentZoom();
    InputFeed::Press({500, 300}, 0);
    InputFeed::Press({700, 300}, 1);
    Frames(3);
    InputFeed::Move({800, 300}, 1);
    Frames(3);
    // The spread grows from 200 to 300 pixels, and those 100 pixels take 2 off the zoom.
    EXPECT_NEAR(camera().GetCurrentZoom(), before - 2, 0.01f);
}

TEST_F(VillageCamera, ThePlayerCanTakeOverFromASoftPanButNotFromAHardOne) {
    camera().HardPanToPosition(25, 18);
    Drag({600, 300}, {300, 300});
    Run(1.6f);
    EXPECT_LT(Vector2::Distance(camera().GetCurrentPan(), {25, 18}), 0.01f);

    camera().SoftPanToPosition(18, 25);
    Tap({50, 50});
    EXPECT_FALSE(camera().IsPanning());
}

TEST_F(VillageCamera, AMapCameraMayBleedATenthPastItsLimits) {
    auto& map =
        *Build(
             R"(<View><Camera orthographicSize="4.5" attach="true"/><IsoCamera IsPlaneHorizontal="false" CAMERA_FRICTION="0"/></View>)")
             .Get<IsoCamera>();
    // Half the view is 8 wide (4.5 * 16 / 9), so a left limit of -6.7 stops the centre at 1.3.
    // Bleeding adds a tenth of the full 16, down to -0.3.
    EXPECT_NEAR(map.ConstrainWithinBounds({-50, 0, 0}, false).x, -6.7f + 8, 1e-3f);
    EXPECT_NEAR(map.ConstrainWithinBounds({-50, 0, 0}, true).x, -6.7f + 8 - 1.6f, 1e-3f);
    // The handler moves the right limit to 30, and half the view off that leaves 22.
    map.GetPanBarrierHandler = [](float) { return 30.0f; };
    EXPECT_NEAR(map.ConstrainWithinBounds({500, 0, 0}, false).x, 22, 1e-3f);
}

}  // namespace

}  // namespace bramble
