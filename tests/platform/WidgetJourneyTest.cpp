/*
 * Shows a full screen of widgets and works it with taps, drags, the wheel and keys, then looks at
 * the rendered picture. Buttons and the text field name their handlers in XML; Showroom on the
 * root node receives the calls and lists what it heard. The steps build on each other: the counts,
 * the list's position and the picture depend on the gestures before them.
 */
#include <cstdlib>

#include "platform/input/Input.h"
#include "platform/render/Renderer.h"
#include "platform/scene/ComponentType.h"
#include "platform/scene/MissingAssets.h"
#include "platform/tween/Tween.h"
#include "platform/widgets/Buttons.h"
#include "platform/widgets/CheckboxWidget.h"
#include "platform/widgets/DropList.h"
#include "platform/widgets/InputWidget.h"
#include "platform/widgets/LabelWidget.h"
#include "platform/widgets/SliderWidget.h"
#include "platform/widgets/UIDraggablePanel.h"
#include "tests/platform/WidgetScreen.h"

namespace bramble {
namespace {

class Showroom : public Component {
public:
    static void Describe(ComponentType<Showroom>& type) {
        // The XML finds a handler by this text, as in onClick="OnPicked", so the two must change
        // together.
        type.Handler("OnPicked", &Showroom::OnPicked);
        type.Handler("OnNamed", &Showroom::OnNamed);
    }

    std::vector<std::string> heard;

private:
    void OnPicked(Node* sender) { heard.push_back(sender->name); }
    void OnNamed(const std::string& name) { heard.push_back("named " + name); }
};
BRAMBLE_COMPONENT(Showroom);

// The Showroom has no name or place of its own and becomes a component of the root. Both pace
// boxes point to their row by #pace, which makes them one group.
constexpr const char* everyWidget = R"(
  <Showroom/>
  <Solid stretch="1 1" color="{grass}" depth="-100"/>
  <Image sprite="Basic.rounded" size="1000 540" at="0 -20" color="{parchment}" depth="-75" hit="auto"/>
  <Label text="Every Widget, 1234567890" font="Title" size="40" outline="{ink}" anchor="Top" at="0 -36"/>
  <Button name="close" size="52 52" color="red" text="X" anchor="TopRight" at="-34 -34" onClick="OnPicked"/>
  <Column at="-320 -20" gap="12">
    <Row gap="10">
      <Button name="go" text="Raid!" size="140 56" onClick="OnPicked"/>
      <Button name="locked" text="Locked" size="140 56" color="blue" enabled="false" onClick="OnPicked"/>
    </Row>
    <Button text="A caption that is far too long to fit" icon="Kit.thumb" size="290 56" color="orange"/>
    <Checkbox name="music" text="Music" size="290 44" checked="true"/>
    <Row name="pace">
      <Checkbox name="slow" text="Slow" size="145 44" group="#pace" checked="true"/>
      <Checkbox name="fast" text="Fast" size="145 44" group="#pace"/>
    </Row>
    <Slider name="volume" size="280 24" value="0.25"/>
    <Bar size="280 24" value="0.7" color="{purple}"/>
    <Field name="village" size="290 48" placeholder="Village name" maxChars="12" onSubmit="OnNamed"/>
    <Choice name="server" items="Meadow, Marsh" cell="260 44"/>
  </Column>
  <Label at="-140 215" pivot="TopLeft" width="270" color="{ink}"
         text="Walls slow raiders down, and [229922]towers[-] do the rest.\nСтены и башни. 日本語の「テスト」です。"/>
  <Label at="0 40" width="270" size="16" color="{bark}" text="Small print, centred and wrapped over a couple of lines."/>
  <Label at="0 -15" size="18" outline="{ink}" text="Outlined 12,500 / 40,000"/>
  <Row at="0 -90" gap="12">
    <For kind="Radial, Horizontal, Vertical"><Image sprite="Kit.thumb" size="72" fillStyle="{kind}" fillAmount="0.65"/></For>
  </Row>
  <Scroll name="list" size="300 440" at="320 -20">
    <Grid pitch="0 70">
      <For i="1..12"><Button name="row{i}" text="Row {i}" size="280 62" color="wood" onClick="OnPicked"/></For>
    </Grid>
  </Scroll>)";

using WidgetJourney = WidgetScreen;

TEST_F(WidgetJourney, AScreenOfEveryWidgetIsTappedDraggedScrolledAndTypedInto) {
    Stage::Get().SetScreenSize(1280, 720);
    const auto& heard = Show(everyWidget).Get<Showroom>()->heard;

    hands.Click(Named("go"));
    hands.Click(Named("locked"));
    hands.Click(Named("close"));
    EXPECT_EQ(heard, (std::vector<std::string>{"go", "close"}));

    hands.Click(Named("music"));
    hands.Click(Named("fast"));
    // A second click on the checked box of a group leaves it checked; music, in no group, is
    // switched off by one click.
    hands.Click(Named("fast"));
    EXPECT_FALSE(The<CheckboxWidget>("music").IsChecked());
    EXPECT_FALSE(The<CheckboxWidget>("slow").IsChecked());
    EXPECT_TRUE(The<CheckboxWidget>("fast").IsChecked());

    // The thumb is dropped on the middle of the slider, which stands for half its range.
    hands.Drag(Hands::PointOf(Named("thumb")), Hands::PointOf(Named("volume")));
    EXPECT_NEAR(The<SliderWidget>("volume").Value(), 0.5f, 0.01f);

    hands.Click(Named("village"));
    hands.Type("Thornwick ö");
    // Takes away the ö as one character and leaves ten with the space; maxChars 12 then admits
    // just the Ho of Hollow. Return lets the keyboard go, so the last word goes nowhere.
    hands.Hit(Key::Backspace);
    hands.Type("Hollow");
    hands.Hit(Key::Return);
    hands.Type("ignored");
    EXPECT_EQ(heard.back(), "named Thornwick Ho");
    EXPECT_EQ(The<LabelWidget>("village").text, "Thornwick Ho");

    hands.Click(Named("server"));
    hands.Click(Named("Marsh"));
    EXPECT_EQ(The<DropList>("server").Selection(), "Marsh");

    auto& list = The<UIDraggablePanel>("list");
    // Rows are 70 apart in a window 440 high, so row8, seven rows down, starts at 490 and is out
    // of sight. The drag up by three rows, 210, brings it in for the click below.
    hands.Tap(Named("row8"));
    hands.Drag(Hands::PointOf(Named("row5")), Hands::PointOf(Named("row2")));
    EXPECT_EQ(heard.size(), 3U) << "neither a clipped row nor a drag is a click";
    hands.Click(Named("row8"));
    EXPECT_EQ(heard.back(), "row8");
    hands.Wheel(Hands::PointOf(Named("row8")), -10);
    hands.Frames(60);
    EXPECT_NEAR(list.GetScrolledAmountVertical(), 1, 0.001f);
    // Moves back from the end a little, so that row12 slips below the window while row8 stays in
    // it.
    hands.Wheel(Hands::PointOf(Named("row11")), 1);
    hands.Frames(60);

    const Image picture = Renderer::Get().Screenshot();
    if (const char* folder = std::getenv("BRAMBLE_SCREENSHOTS")) picture.SavePng(std::string(folder) + "/widgets.png");
    const auto colorAt = [&](Vector2 point) {
        // The picture counts its rows from the top, screen points from the bottom.
        return picture.PixelAt(static_cast<int>(point.x), picture.height - 1 - static_cast<int>(point.y));
    };
    // Left of the caption and above its middle, to sample the button's face and not a letter. The
    // wood is low in blue; where row12 is cut off, the paler panel behind shows.
    const Vector2 besideCaption{-100, 15};
    EXPECT_LT(colorAt(Hands::PointOf(Named("row8")) + besideCaption).b, 0.5f) << "a row in the window is drawn";
    EXPECT_GT(colorAt(Hands::PointOf(Named("row12")) + besideCaption).b, 0.6f) << "one below it is not";
    EXPECT_EQ(MissingAssets::Take(), std::set<std::string>{});
}

TEST_F(WidgetJourney, AButtonThatDestroysItsScreenInItsOwnClickLeavesNothingBehind) {
    Show(R"(<Scroll size="300 300"><Button name="quit" onClick="OnPicked"/><Field name="field" at="0 -80"/></Scroll>)");
    hands.Click(Named("field"));
    Tweens::To(Named("quit"), 1).Scale({2, 2, 1});
    // Destroys the screen while the button is still handing out its click, with the field focused
    // and a tween on the button still running. The frames that follow would trip over anything
    // that still pointed to them.
    The<ButtonWidget>("quit").onClick.Add(this, [this] { screen->DestroyNow(); });
    hands.Click(Named("quit"));
    hands.Frames(3);
    EXPECT_FALSE(screen);
    EXPECT_EQ(UIInteraction::Hovered(), nullptr);
    EXPECT_EQ(InputWidget::Focused(), nullptr);
}

}  // namespace
}  // namespace bramble
