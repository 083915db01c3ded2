/*
 * Lays out, draws and operates single widgets and compares positions, sizes, colours and events
 * with values worked out by hand. A test shows some XML, changes a widget or plays input, lets
 * frames pass where movement or input needs them, and then reads the result. That comes from the
 * nodes themselves, from the vertices the camera collects, or from a hit test at a point. The
 * helpers take and give coordinates from the middle of the screen.
 */
#include "platform/input/Input.h"
#include "platform/input/WorldPicking.h"
#include "platform/render/Renderer.h"
#include "platform/scene/ComponentType.h"
#include "platform/text/DynamicFont.h"
#include "platform/text/UIFont.h"
#include "platform/tween/Tween.h"
#include "platform/widgets/AuthoredTweens.h"
#include "platform/widgets/Buttons.h"
#include "platform/widgets/InputWidget.h"
#include "platform/widgets/LabelWidget.h"
#include "platform/widgets/Layouts.h"
#include "platform/widgets/OverlayGui.h"
#include "platform/widgets/ScreenAnchor.h"
#include "platform/widgets/SpriteWidget.h"
#include "platform/widgets/UIDraggablePanel.h"
#include "tests/platform/WidgetScreen.h"

namespace bramble {
namespace {

using Words = std::vector<std::string>;

class Widgets : public WidgetScreen {
protected:
    // Collects what the camera would draw, with no picture rendered. A letter gives four vertices,
    // so the index of a vertex tells which letter it belongs to.
    std::vector<Vertex> Drawn() const {
        DrawList list;
        camera->Collect(list);
        return list.Vertices();
    }

    std::string NameAt(float x, float y) const {
        const Node* hit = UIInteraction::NodeAt(At(x, y));
        return hit ? hit->name : "";
    }

    /// Ten rows of 100 in a window of 300, with no soft edge.
    UIDraggablePanel& ShowList(const std::string& attributes = "") {
        // The attributes are pasted into the Scroll tag and must be written as XML. Ten rows are
        // 1000 high, which leaves 700 to scroll.
        Show(R"(<Scroll name="list" size="200 300" )" + attributes + R"(><ClipPanel mode="Hard"/>
                  <Grid name="rows" pitch="0 100"><For i="1..10"><Solid name="row{i}" size="200 100"/></For></Grid>
                </Scroll>)");
        return The<UIDraggablePanel>("list");
    }
};

TEST_F(Widgets, ALabelIsMeasuredAndWrappedAsSoonAsItsTextIsSet) {
    Show(R"(<Label name="label" size="20" pivot="TopLeft"/>)");
    auto& label = The<LabelWidget>("label");
    label.text = "gold [FFBA00]gold[-]";
    const Vector2 oneLine = label.PrintedSize();
    // Two units too narrow for both words, so the line breaks at the space. No frame has to pass
    // before the new size is read.
    label.lineWidth = oneLine.x - 2;
    EXPECT_EQ(label.WrappedText(), "gold\n[FFBA00]gold[-]");
    EXPECT_FLOAT_EQ(label.PrintedSize().y, 2 * oneLine.y);
    EXPECT_TRUE(IsNear(Widget::BoundsOf(*screen).min.XY(), {0, -2 * oneLine.y}));

    label.maxLineCount = 1;
    label.shrinkToFit = true;
    EXPECT_EQ(label.WrappedText(), label.text);
    EXPECT_LE(label.PrintedSize().x, label.lineWidth);
}

TEST_F(Widgets, ColourCodesColourTheTextUnlessItIsRaw) {
    Show(R"(<Label name="label" text="a[ff0000]b[-]c[-][0000FF]d"/>)");
    const auto vertices = Drawn();
    // Four letters of four vertices; the codes draw nothing. The second [-] has no colour left to
    // end and does no harm, so d still turns blue.
    ASSERT_EQ(vertices.size(), 16U);
    EXPECT_EQ(vertices[4].color, Color::Red());
    EXPECT_EQ(vertices[8].color, Color::White());
    EXPECT_EQ(vertices[12].color, Color::Blue());
    The<LabelWidget>("label").encoding = false;
    // Raw, the brackets and codes are letters too, 26 in all.
    EXPECT_EQ(Drawn().size(), 26U * 4);
}

TEST_F(Widgets, LabelsSurviveTheGlyphTextureFillingUp) {
    Show(R"(<Label name="label" text="A"/>)");
    const Vector2 before = Drawn().at(0).position;
    DynamicFont& font = *UIFont::Default()->dynamicFont();
    int rebuilds = 0;
    font.onTextureRebuilt.Add(this, [&] { ++rebuilds; });
    // Sixty-four large glyphs overfill the texture and force one rebuild. The label must then
    // fetch its own glyph again, or it would draw from a place that no longer holds it.
    for (char32_t ch = 0x4E00; ch < 0x4E40; ++ch) font.GetGlyph(ch, 150, false);
    ASSERT_EQ(rebuilds, 1);

    DrawList list;
    camera->Collect(list);
    EXPECT_EQ(list.Batches().at(0).paint.texture, DynamicFont::GlyphTexture().get());
    EXPECT_EQ(list.Vertices().at(0).position, before);
}

TEST_F(Widgets, AFontHandsItsWorkToItsReplacementAndNeverToItself) {
    UIFont& body = *UIFont::Named("Body");
    UIFont& title = *UIFont::Named("Title");
    const Vector2 ownSize = body.CalculatePrintedSize("Raid", false);
    body.SetReplacement(&title);
    EXPECT_GT(body.CalculatePrintedSize("Raid", false).x, ownSize.x);
    // Body already points to Title, so this would close a circle. Body's own replacement is
    // dropped, and Title now measures as Body does.
    title.SetReplacement(&body);
    EXPECT_EQ(body.replacement(), nullptr);
    EXPECT_EQ(title.CalculatePrintedSize("Raid", false), ownSize);
    title.SetReplacement(&title);
    EXPECT_EQ(title.replacement(), nullptr);
}

TEST_F(Widgets, SlicedBordersKeepTheirSizeAndAFillCutsThePicture) {
    Show(R"(<Image name="frame" sprite="Basic.rounded" size="200 100" pivot="BottomLeft"/>)");
    const auto columns = [&] {
        std::set<long> xs;
        for (const Vertex& vertex : Drawn()) xs.insert(std::lround(vertex.position.x - At(0, 0).x));
        return xs;
    };
    // Borders of 14 at both ends of 200. A fill of 0.5 cuts at 100 and loses the right border;
    // Shrink squeezes the picture into 100 and keeps both, the right one starting at 86.
    EXPECT_EQ(columns(), (std::set<long>{0, 14, 186, 200}));
    auto& frame = The<SpriteWidget>("frame");
    frame.fillAmount = 0.5f;
    EXPECT_EQ(columns(), (std::set<long>{0, 14, 100}));
    frame.fillStyle = FillStyle::Shrink;
    EXPECT_EQ(columns(), (std::set<long>{0, 14, 86, 100}));
    frame.spriteName = "disc";
    EXPECT_EQ(frame.Size(), (Vector2{200, 100}));
    frame.SizeToPicture();
    EXPECT_EQ(frame.Size(), (Vector2{64, 64}));
}

TEST_F(Widgets, TheNearestHitBoxWinsThenTheDeepestThenTheLatest) {
    Show(R"(<Node name="near" hit="20 20" z="-50"/>
            <Node name="deep"><HitBox size="40 40" depth="1"/></Node>
            <Node name="early" hit="80 80"/>
            <Node name="late" hit="60 60"/>
            <Node name="far" z="40"><HitBox size="100 100" depth="9"/></Node>
            <Node name="off" hit="500 500" z="-99" active="false"/>
            <Node window="50 50" at="200 0"><Node name="clipped" hit="100 100"/></Node>)");
    // A lower z is nearer and counts before depth: near wins at 0, and far loses despite its depth
    // of 9. At 25 early and late both reach, and the later one wins. The window spans 175 to 225,
    // so the clipped box answers at 220 but not at 230.
    const Words found{NameAt(0, 0),  NameAt(15, 0),  NameAt(25, 0), NameAt(35, 0),
                      NameAt(45, 0), NameAt(220, 0), NameAt(230, 0)};
    EXPECT_EQ(found, (Words{"near", "deep", "late", "early", "far", "clipped", ""}));
}

TEST_F(Widgets, SwitchingInputOffLetsGoOfAPressWithoutAClick) {
    Show(R"(<Button name="go"/>)");
    Words heard;
    auto& events = PointerEvents::Of(Named("go"));
    events.onPress.Add(this, [&](bool down) { heard.push_back(down ? "down" : "up"); });
    events.onClick.Add(this, [&] { heard.push_back("click"); });
    InputFeed::Press(At(0, 0));
    hands.Frames(1);
    // The frame before has delivered the press. Switching off lets go of it without a click, and
    // the later tap is not heard, though NodeAt still finds the button.
    camera->node().Get<UIInteraction>()->SetEnabled(false);
    InputFeed::Release(At(0, 0));
    hands.Tap(At(0, 0));
    EXPECT_EQ(heard, (Words{"down", "up"}));
    EXPECT_EQ(NameAt(0, 0), "go");
}

TEST_F(Widgets, ASecondFingerClicksWhileTheFirstIsHeldElsewhere) {
    Show(R"(<Button name="go"/>)");
    int clicks = 0;
    The<ButtonWidget>("go").onClick.Add(this, [&] { ++clicks; });
    InputFeed::Press(At(300, 200), 1);
    InputFeed::Press(At(0, 0), 2);
    InputFeed::Release(At(0, 0), 2);
    hands.Frames(3);
    EXPECT_EQ(clicks, 1);
}

TEST_F(Widgets, AnchorsFollowTheScreenAndKeepClearOfANotch) {
    Show(R"(<Node name="corner" anchor="TopRight" at="-10 -20"/><Solid name="sheet" size="1 50" stretch="0.5 0"/>)");
    EXPECT_TRUE(IsNear(Named("corner").LocalPosition().XY(), {558, 300}));
    NotchOffsets::SetSource([] { return NotchOffsets{.left = 40, .right = 7, .top = 5}; });
    Stage::Get().SetScreenSize(2000, 1280);
    hands.Frames(1);
    // At 2000 by 1280 the UI space is 1000 by 640. The right side keeps clear by the wider of the
    // two side notches, 500 - 40 - 10 = 450, and the top gives 320 - 5 - 20 = 295. The sheet takes
    // its half of the full 1000.
    EXPECT_TRUE(IsNear(Named("corner").LocalPosition().XY(), {450, 295}));
    EXPECT_TRUE(IsNear(Named("sheet").LocalScale().XY(), {500, 50}));
}

TEST_F(Widgets, AListStartsAtItsTopAndMovesItsContentButNotItsWindow) {
    auto& list = ShowList();
    EXPECT_TRUE(IsNear(PlaceOf("row1"), {0, 100}));
    EXPECT_EQ(list.GetScrolledAmountVertical(), 0);
    // Half of the 700 the list can travel. The window stays put and still takes hits up to 150,
    // while row1 has gone up to 450.
    list.MoveRelative({0, 350, 0});
    EXPECT_FLOAT_EQ(list.GetScrolledAmountVertical(), 0.5f);
    EXPECT_EQ(NameAt(0, 149), "list");
    EXPECT_EQ(NameAt(0, 151), "");
    EXPECT_FALSE(The<Widget>("row1").IsVisible());

    list.DisallowVerticalMovement = true;
    list.MoveRelative({0, 350, 0});
    EXPECT_FLOAT_EQ(list.GetScrolledAmountVertical(), 0.5f);
    list.ResetPosition();
    EXPECT_TRUE(IsNear(PlaceOf("row1"), {0, 100}));
}

TEST_F(Widgets, AFlingCoastsAndAPullPastTheEndSpringsBack) {
    auto& list = ShowList();
    int finished = 0;
    list.onDragFinished.Add(this, [&] { ++finished; });
    hands.Drag(At(0, 0), At(0, -140));
    EXPECT_LT(PlaceOf("row1").y, 70);
    hands.Frames(60);
    EXPECT_TRUE(IsNear(PlaceOf("row1"), {0, 100}));

    // The drag alone moves row1 from 100 to 200; past 280 it has coasted. The sideways 50 is
    // dropped, and the second finish is counted during the later frames, not at once.
    hands.Drag(At(0, -100), At(50, 0), true);
    EXPECT_EQ(finished, 1);
    hands.Frames(180);
    EXPECT_GT(PlaceOf("row1").y, 280);
    EXPECT_NEAR(PlaceOf("row1").x, 0, 0.01f);
    EXPECT_EQ(finished, 2);
}

TEST_F(Widgets, AListWhoseContentShrinksComesBackIntoView) {
    auto& list = ShowList();
    list.MoveRelative({0, 700, 0});
    for (int i = 3; i <= 10; ++i) Named("row" + std::to_string(i)).Destroy();
    // The two rows left are 200 high and fit into 300, so the list returns to its top and has
    // nothing to scroll.
    hands.Frames(90);
    EXPECT_TRUE(IsNear(PlaceOf("row1"), {0, 100}));
    EXPECT_FALSE(list.shouldMoveVertically());
}

TEST_F(Widgets, ASpringGlidesOrJumpsToItsTarget) {
    auto& list = ShowList(R"(staysInBounds="false")");
    PanelSpring::Begin(list.node(), {0, 200, 0}, 10);
    hands.Frames(5);
    EXPECT_LT(PlaceOf("row3").y, -20);
    hands.Frames(90);
    EXPECT_TRUE(IsNear(PlaceOf("row3"), {0, 0}));
    // Strong enough to arrive at once, with no frame in between. The target of 900 is past the
    // list's range of 700, so staysInBounds has to be off.
    PanelSpring::Begin(list.node(), {0, 900, 0}, 100000);
    EXPECT_TRUE(IsNear(PlaceOf("row10"), {0, 0}));
    EXPECT_EQ(NameAt(0, 149), "list");
}

TEST_F(Widgets, SortedLayoutsFoldCaseAndSkipInactiveChildren) {
    Show(R"(<Grid pitch="10 20" columns="2" sorted="true">
              <Node name="ZZZZZ"/><Node name="cat9"/><Node name="a" active="false"/><Node name="cat10"/><Node name="_"/>
            </Grid>
            <Table gap="0 5"><Solid name="tall" size="10 100"/><Solid name="short" size="10 20" pivot="Top" at="7 0"/></Table>)");
    // Names are compared character by character without regard to case, so cat10 comes before
    // cat9, and _ follows Z as it does after the capitals in ASCII. The inactive a takes no cell.
    EXPECT_TRUE(IsNear(PlaceOf("cat10"), {0, 0}));
    EXPECT_TRUE(IsNear(PlaceOf("cat9"), {10, 0}));
    EXPECT_TRUE(IsNear(PlaceOf("ZZZZZ"), {0, -20}));
    EXPECT_TRUE(IsNear(PlaceOf("_"), {10, -20}));
    EXPECT_TRUE(IsNear(PlaceOf("tall"), {0, -50}));
    // Its pivot is its top, so it sits 100 + 5 down, and its own x of 7 is kept.
    EXPECT_TRUE(IsNear(PlaceOf("short"), {7, -105}));
}

TEST_F(Widgets, AFieldValidatesPastesAndShowsTheEndOfALongText) {
    Show(R"(<Field name="field" size="120 48" placeholder="Code"/>)");
    auto& field = The<InputWidget>("field");
    // Returning 0 drops the character, which strips the dash and the line break from the paste.
    field.validator = [](const std::string&, char32_t ch) { return ch >= U'0' && ch <= U'9' ? ch : 0; };
    EXPECT_EQ(field.label->text, "Code");
    hands.Click(field.node());
    Input::SetClipboard("0123-4567\n890123456");
    hands.Hit(Key::Control, Key::V);
    EXPECT_EQ(field.Text(), "01234567890123456");
    // The stroke at the end is the caret; when the text does not fit, its start is hidden and not
    // the end being typed.
    EXPECT_TRUE(field.label->WrappedText().ends_with("456|"));

    InputFeed::PressKey(Key::Escape);
    hands.Frames(1);
    EXPECT_FALSE(field.IsSelected());
    // The field takes Escape for itself, so the same press is not also a step back.
    EXPECT_FALSE(Input::BackPressed());
}

// A field lets the keyboard go on Return unless it keeps it, as a chat does; Escape lets it go either way.
TEST_F(Widgets, ReturnSubmitsAndLetsTheKeyboardGoUnlessTheFieldKeepsIt) {
    Show(R"(<Field name="chat" size="200 48" keepsKeyboard="true" at="0 60"/>
            <Field name="name" size="200 48" at="0 -60"/>)");
    for (const auto& [name, keeps] : {std::pair{"chat", true}, std::pair{"name", false}}) {
        auto& field = The<InputWidget>(name);
        Words submitted;
        field.onSubmit.AddUnowned([&] {
            submitted.push_back(field.Text());
            field.SetText({});
        });
        hands.Click(field.node());
        hands.Type("one");
        hands.Hit(Key::Return);
        hands.Type("two");
        hands.Hit(Key::Return);
        EXPECT_EQ(submitted, keeps ? Words({"one", "two"}) : Words({"one"})) << name;
        EXPECT_EQ(field.IsSelected(), keeps) << name;
        hands.Hit(Key::Escape);
        EXPECT_FALSE(field.IsSelected()) << name;
        hands.Type("three");
        EXPECT_EQ(field.Text(), "") << name;
        // The handler refers to locals of this pass of the loop and has no owner to remove it, so
        // it must go before they do.
        field.onSubmit.Clear();
    }
}

TEST_F(Widgets, AnAuthoredFadeRunsBothWaysOverAWholeGroup) {
    Show(R"(<Node name="group"><AlphaTween duration="1"/><Solid size="9 9" alpha="0.5"/></Node>)");
    auto& fade = The<AlphaTween>("group");
    hands.Frames(60);
    EXPECT_FALSE(fade.IsEnabled());
    fade.Play(false);
    hands.Frames(30);
    // Sixty frames finished the one second and switched the tween off. Thirty frames back leave
    // the group at half, times the Solid's own 0.5.
    EXPECT_NEAR(Drawn().at(0).color.a, 0.25f, 0.02f);
}

TEST_F(Widgets, TweensMoveNodesAndFadeWidgetsThatAreSwitchedOff) {
    Show(R"(<Solid name="coin" active="false"/>)");
    Tweens::To(Named("coin"), 0.1f).LocalPosition({30, 40, 0});
    Tweens::To(The<Widget>("coin"), 0.1f).Alpha(0.5f);
    hands.Frames(10);
    EXPECT_TRUE(IsNear(PlaceOf("coin"), {30, 40}));
    EXPECT_EQ(The<Widget>("coin").Alpha(), 0.5f);
}

class PickRecorder : public Component {
public:
    static void Describe(ComponentType<PickRecorder>& type) {
        type.Handler(WorldPicking::Down, &PickRecorder::Note<'d'>);
        type.Handler(WorldPicking::Drag, &PickRecorder::Note<'-'>);
        type.Handler(WorldPicking::Tap, &PickRecorder::Note<'t'>);
        type.Handler(WorldPicking::Up, &PickRecorder::Note<'u'>);
    }

    template <char Letter>
    void Note() {
        // A drag may report in many frames; repeats are folded into one letter, so the result does
        // not depend on their number.
        if (!heard.ends_with(Letter)) heard += Letter;
    }

    std::string heard;
};
BRAMBLE_COMPONENT(PickRecorder);

TEST_F(Widgets, WorldPickingFindsTheNearestShapeEvenUnderTheUI) {
    Show(R"(<Solid stretch="1 1" hit="auto"/>)");
    Node& world = ViewAsset::Define("test/World", R"(<View>
        <Node euler="48.59 -45 0"><Camera attach="true" orthographicSize="5"/></Node>
        <Node name="plot"><HitShape points="-2 0 -2, -2 0 2, 2 0 2, 2 0 -2"/><PickRecorder/></Node>
        <Node name="tower"><HitBox center="0 1 0" size="1 2 1"/><PickRecorder/></Node></View>)")
                      .Instantiate();
    const Vector2 middle = At(0, 0);
    hands.Tap(middle);
    // Starts on the plot beside the tower and ends on the tower. The node that was pressed hears
    // the whole drag, and no tap, since the pointer moved.
    hands.Drag(middle + Vector2{150, 0}, middle);
    EXPECT_EQ(world.FindChild("tower")->Get<PickRecorder>()->heard, "dtu");
    EXPECT_EQ(world.FindChild("plot")->Get<PickRecorder>()->heard, "d-u");
    // With 5 units above the middle, a unit is 320 / 5 = 64 pixels. The plot's corner lies 2.83
    // units or 181 pixels to the right, so 150 is still on it along the middle line, but 100
    // higher its edge has drawn in.
    EXPECT_EQ(WorldPicking::NodeAt(middle + Vector2{150, 100}), nullptr);
}

TEST_F(Widgets, TheDeveloperOverlayTakesTheClicksOnItsControls) {
    Show(R"(<Button name="under" size="1136 640"/>)");
    Words clicks;
    The<ButtonWidget>("under").onClick.Add(this, [&] { clicks.push_back("game"); });
    OverlayGui::OnGui().Add(this, [&] {
        // The rectangle is measured down from the top, the taps up from the bottom: 620 is 20 down
        // and inside it, 500 is 140 down and reaches the game.
        if (OverlayGui::Button({100, 0, 100, 50}, "ATTACK")) clicks.push_back("overlay");
    });
    hands.Frames(2);
    hands.Tap({150, 620});
    hands.Tap({150, 500});
    EXPECT_EQ(clicks, (Words{"overlay", "game"}));
    const Color drawn = Renderer::Get().Screenshot().PixelAt(110, 40);
    EXPECT_GT(drawn.b, drawn.r + 0.2f) << "the overlay's blue button lies over the game";
}

}  // namespace
}  // namespace bramble
