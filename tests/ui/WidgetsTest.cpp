/*
 * Builds widgets from short pieces of markup, drives them with presses, drags and keys, and checks
 * the tree of nodes that results. Put returns the widget under test, the input helpers feed it,
 * and Frames or Run let time pass before the result is read back by node name or from the widget
 * itself. Two fixtures carry state between the steps: PagedList records where its page fetches
 * start, and TextArea keeps the editor whose field SetUp has already clicked. The first two tests
 * are plain arithmetic and need no scene.
 */
#include "foundation/Utf16.h"
#include "platform/input/Input.h"
#include "platform/widgets/HitBox.h"
#include "platform/widgets/InputWidget.h"
#include "platform/widgets/LabelWidget.h"
#include "proto/content/Contests.pb.h"
#include "tests/ui/KitFixture.h"
#include "ui/layering/UILayeringLaw.h"
#include "ui/text/UIInputExtender.h"
#include "ui/text/WrappedLines.h"
#include "ui/widgets/ButtonBehaviours.h"
#include "ui/widgets/DragPanelPaginator.h"
#include "ui/widgets/FlexTable.h"
#include "ui/widgets/TabPanel.h"

namespace bramble {
namespace {

using testing::ElementsAre;
using Widgets = KitFixture;

TEST(UIUtilsTest, FitsAndFills) {
    // Fitting takes the smaller of the two ratios: 100/200 and 100/100 give 0.5, so 200 by 100
    // becomes 100 by 50.
    EXPECT_EQ(UIUtils::GetScaledToFit(200, 100, 100, 100, false), (Vector3{100, 50, 1}));
    EXPECT_EQ(UIUtils::GetScaledToFit(50, 50, 100, 200, true), (Vector3{100, 100, 1}));
    // A box with a zero side gives no ratio to scale by, so the size comes back unchanged and z is
    // 0 instead of 1.
    EXPECT_EQ(UIUtils::GetScaledToFit(50, 50, 0, 100, true), (Vector3{50, 50, 0}));
    // Filling takes the larger ratio, so one side may overflow the box: below, 50 by 100 is
    // doubled to 100 by 200 to cover the width.
    EXPECT_EQ(UIUtils::GetScaledToFill(200, 100, 100, 100, true), (Vector2{200, 100}));
    EXPECT_EQ(UIUtils::GetScaledToFill(50, 100, 100, 100, true), (Vector2{100, 200}));
    // Channels are clamped to 0..1 and then cut down, not rounded: 0.5 is 127.5 of 255 and gives
    // 7F, and -1 gives 00. Alpha is left out.
    EXPECT_EQ(UIUtils::ConvertColorToHex({1, 0.5f, -1, 1}), "FF7F00");
}

TEST(UILayeringLawTest, CountsDownFromTheBack) {
    UILayeringLaw law;
    // Each entry further along the list lies one lower: Bottom and Text stand three places apart,
    // and their depths are 1 and -2. Top is not in the list and gets 0.
    law.AtlasNames = {"A", "-Bottom", "B", "-Middle", "-Text"};
    EXPECT_EQ(law.GetZ(UILayeringPad::Bottom), 1);
    EXPECT_EQ(law.GetZ(UILayeringPad::Text), -2);
    EXPECT_EQ(law.GetZ(UILayeringPad::Top), 0);
    EXPECT_EQ(UILayeringLaw::GetUIWidgetDepth(UILayeringPad::Bottom), -75);
}

TEST_F(Widgets, AFlexTableSharesOutWhatIsLeft) {
    auto& table = Put<FlexTable>(R"(
        <FlexTable widths="100, 0, -1, -2" heights="20" area="400 20" cells="#a, #b, #c, #d"/>
        <Node name="a"/><Node name="b"><Solid size="37.5 10"/></Node><Node name="c"/><Image name="d" sprite="Kit.card"/>)");
    table.Layout();
    // Column b is as wide as its content, 37.5 rounded up to 38. That leaves 400 - 100 - 38 = 262
    // for the shares -1 and -2, which are cut down to whole units: 87.3 to 87 and 174.7 to 174.
    EXPECT_THAT(table.computedWidths, ElementsAre(100, 38, 87, 174));
    // The table is centred on its node, so its left edge is -200 and the middle of b is -200 + 100
    // + 19 = -81.
    EXPECT_FLOAT_EQ(Find("b")->LocalPosition().x, -81);
    EXPECT_EQ(Find("d")->Get<SpriteWidget>()->Size(), (Vector2{174, 20}));
    EXPECT_FALSE(table.GetCell(-1, 0));
}

TEST_F(Widgets, AFlexCellHandsItsSlotOnAndAClippedTableSharesOutItsWindow) {
    auto& table = Put<FlexTable>(R"(
        <Node name="table"><ClipPanel mode="Hard" clipRange="0 0 300 40"/>
          <FlexTable widths="-1, 100" heights="40" rect="-250 -20 250 20" cells="#cell"/></Node>
        <Node name="cell" at="7 7"><FlexResizerProxy target="#a, #b"/></Node>
        <Image name="a" sprite="Kit.card"/><Image name="b" sprite="Kit.card" size="10 90"/>)");
    table.Layout();
    EXPECT_THAT(table.computedWidths, ElementsAre(200, 100)) << "the window is shared out, from the rectangle's left";
    for (const char* target : {"a", "b"}) {
        EXPECT_EQ(Find(target)->Get<SpriteWidget>()->Size(), (Vector2{200, 40}));
        // The centre of the first column, counted from the rectangle's left edge: -250 + 100 =
        // -150.
        EXPECT_EQ(Find(target)->LocalPosition().XY(), (Vector2{-150, 0}));
    }
    // The proxy passes size and place on to its targets and leaves the cell's own node where it
    // was.
    EXPECT_EQ(Find("cell")->LocalPosition().XY(), (Vector2{7, 7}));
}

TEST_F(Widgets, TabsOpenOnTheNamedPageAndFollowTaps) {
    auto& tabs = Put<TabPanel>(R"(
        <TabPanel tabButtons="#a, #b" tabPanels="#pageA, #pageB"/>
        <Row><Tab name="a" text="A"/><Tab name="b" text="B"/></Row><Node name="pageA"/><Node name="pageB"/>)");
    const auto faceOf = [](const std::string& tab) { return Find(tab + "/face")->Get<SpriteWidget>()->spriteName; };
    tabs.GoToTabByName("b");
    Frames(2);
    EXPECT_TRUE(Find("pageB") && !Find("pageA"));
    EXPECT_EQ(faceOf("b"), "tab_on");
    Click("a");
    tabs.GoToTabIndex(7);
    EXPECT_TRUE(Find("pageA") && !Find("pageB"));
    EXPECT_EQ(faceOf("a"), "tab_on");
    EXPECT_EQ(faceOf("b"), "tab");
}

TEST_F(Widgets, AHeldButtonRepeatsEverFaster) {
    auto& button = Put<ButtonWidget>(R"(<Button><UIButtonRepeat/></Button>)");
    int clicks = 0;
    button.onClick.AddUnowned([&] { ++clicks; });
    const auto clicksIn = [&](float seconds) {
        clicks = 0;
        Run(seconds);
        return clicks;
    };
    Frames(2);
    InputFeed::Press(PointOf(button.node()));
    EXPECT_EQ(clicksIn(0.45f), 0);
    EXPECT_EQ(clicksIn(1), 5);
    Run(0.5f);
    // About 9 a second now instead of 5; the tolerance of one covers where the window falls
    // between two repeats.
    EXPECT_NEAR(clicksIn(1), 9, 1);
    InputFeed::Move({5, 5});
    Frames(2);
    EXPECT_EQ(clicksIn(1), 0);
}

class PagedList : public KitFixture {
protected:
    // Defines the row before the paginator is built, and ties panel and table to the nodes inside
    // the list. The element name must belong to the Paginator type that is asked for.
    template <class Paginator>
    Paginator& PutList(const std::string& element) {
        ViewAsset::Define("test/Row", R"(<View base="UI/kit/ListRow" hit="700 64"><Label style="body"/></View>)");
        return Put<Paginator>("<" + element + R"( panel="#list/scroll" table="#list/grid"/><List name="list"/>)");
    }

    void Initialise(DragPanelPaginator& list) {
        const auto fetch = [this](int count, int start, const auto& take, const auto& done) {
            starts.push_back(start);
            std::vector<PagedDragPanelContents> entries;
            // The end is cut at 30 entries: a fetch from 20 gives ten, and one from 30 gives an
            // empty page, which is still handed over and finished.
            for (int i = start; i < std::min(start + count, 30); ++i) entries.push_back({std::to_string(i), i, {}});
            take(entries);
            done();
        };
        const auto fill = [](GridLayout& grid, const PagedDragPanelContents& entry, Node* row) {
            // A row passed in is used again with new text; a new one is made only when there is
            // none.
            if (!row) row = InstantiateUnder(grid.node(), "test/Row");
            row->GetInChildren<LabelWidget>()->text = entry.key;
            return row;
        };
        list.Initialise(fetch, fill, 10, 10, 30);
        Frames(2);
    }

    std::vector<int> starts;
};

TEST_F(PagedList, ScrollsToBothEndsWithOnePageOfRows) {
    auto& list = PutList<DragPanelPaginator>("DragPanelPaginator");
    Initialise(list);
    const float before = PointOf(*Find("000007")).y;
    list.GoToNextPage();
    Frames(2);
    EXPECT_NEAR(PointOf(*Find("000007")).y, before, 0.5f);
    list.GoToPrevPage();
    Frames(6);
    // Row 6 is in the tree but lies outside the clip window, so a hit at its place must find
    // something else or nothing.
    const Node* clipped = UIInteraction::NodeAt(PointOf(*Find("000006")));
    EXPECT_TRUE(!clipped || clipped->name != "000006");

    for (int i = 0; i < 12; ++i) Drag({640, 230}, {640, 490});
    EXPECT_EQ(list.currentIndexLow, 20);
    EXPECT_TRUE(Find("000029"));
    EXPECT_EQ(list.table->node().Children().size(), 10u);
    // Compared as a set, since a page may be fetched more than once on the way. The fetch from 30
    // is the one that comes back empty.
    EXPECT_THAT(std::set(starts.begin(), starts.end()), ElementsAre(0, 10, 20, 30));

    for (int i = 0; i < 12; ++i) Drag({640, 490}, {640, 230});
    EXPECT_TRUE(Find("000000"));
}

TEST_F(PagedList, AnAnswerAfterTheListHasGoneIsIgnored) {
    auto& list = PutList<DragPanelPaginator>("DragPanelPaginator");
    std::function<void()> answer;
    list.Initialise(
        [&](int, int, PopulatedMoreCallback take, std::function<void()> done) {
            // Copies both callbacks, so that they can be called after Initialise has returned and
            // the list has been destroyed.
            answer = [=] { take({{"0", 0, {}}}), done(); };
        },
        {}, 10, 10, 30);
    list.node().Destroy();
    Frames(2);
    EXPECT_NO_THROW(answer());
}

TEST_F(PagedList, SeparatorsStandAboveTheirBands) {
    auto& list = PutList<DragPanelPaginatorWithSeperators>("DragPanelPaginatorWithSeperators");
    const ClanTournamentRewardTemplate gold{.id = "gold", .leaderboardPositionRange = "0-2"};
    const ClanTournamentRewardTemplate silver{.id = "silver", .leaderboardPositionRange = "3-7"};
    // The separators are set up before Initialise, so that the first page is built with them. The
    // list is given pointers, so gold and silver have to live as long as it uses them.
    list.SetUpRewardsSeperators({&gold, &silver}, [](GridLayout& grid, const auto*, Node*) {
        return InstantiateUnder(grid.node(), "test/Row");
    });
    Initialise(list);
    // The last digit tells separator from row: position 3 has the separator 000030 and the row
    // 000031. Silver ends at 7, so a further separator, 000080, stands at position 8.
    EXPECT_TRUE(Find("000000") && Find("000080"));
    EXPECT_GT(Find("000021")->LocalPosition().y, Find("000030")->LocalPosition().y);
    EXPECT_GT(Find("000030")->LocalPosition().y, Find("000031")->LocalPosition().y);
    list.GoToNextPage();
    EXPECT_TRUE(!Find("000030") && Find("000080"));
}

class TextArea : public KitFixture {
protected:
    void SetUp() override {
        Start();
        editor = &Put<UIInputExtender>(R"(<TextArea size="240 140" maxChars="60"/>)");
        Click("input");
    }
    std::string Text() const { return editor->node().Get<InputWidget>()->Text(); }

    UIInputExtender* editor = nullptr;
};

TEST_F(TextArea, EditsAtTheCaretAndOverASelection) {
    Type("hélo");
    Hit(Key::Left);
    Type("l");
    EXPECT_EQ(Text(), "héllo");
    Hit(Key::Delete);
    Hit(Key::Shift, Key::Left);
    Hit(Key::Shift, Key::Left);
    EXPECT_EQ(editor->SelectedText(), "ll");
    Hit(Key::Control, Key::X);
    Hit(Key::Return);
    Frames(2);
    Hit(Key::Control, Key::V);
    Hit(Key::Backspace);
    EXPECT_EQ(Text(), "hé\nl");
    Type(std::string(100, 'x'));
    // The text already holds four characters, hé, the line break and l, so 56 of the 100 are
    // taken.
    EXPECT_EQ(editor->CaratTextPosition(), 60) << "the field itself stops what is typed at its length";
}

// Everything goes in at the caret, and the field's owner hears of each edit.
TEST_F(TextArea, APasteGoesInOnceAsItStandsAndTheOwnerHearsOfEveryEdit) {
    int changes = 0;
    editor->node().Get<InputWidget>()->onChange.AddUnowned([&] { ++changes; });
    Type("ab");
    EXPECT_EQ(changes, 2);
    Hit(Key::Left);
    Input::SetClipboard("1\t2");
    Hit(Key::Control, Key::V);
    EXPECT_EQ(Text(), "a1\t2b");
    EXPECT_EQ(editor->CaratTextPosition(), 4);
    EXPECT_EQ(changes, 3);
}

// The field's own change event tells of a deletion, so the owner hears of it once; a held Delete goes on forwards.
TEST_F(TextArea, EachDeletionTellsTheOwnerOnceAndAHeldDeleteGoesOnForwards) {
    InputWidget& field = *editor->node().Get<InputWidget>();
    std::vector<std::string> heard;
    field.onChange.AddUnowned([&] { heard.push_back(field.Text()); });
    Type("abcdef");
    heard.clear();
    Hit(Key::Backspace);
    editor->SetCaratTo(1);
    Hit(Key::Delete);
    EXPECT_THAT(heard, ElementsAre("abcde", "acde"));
    InputFeed::PressKey(Key::Delete);
    Frames(1);
    InputFeed::PressKey(Key::Delete);  // the key repeating while it is held
    Frames(1);
    InputFeed::ReleaseKey(Key::Delete);
    Frames(1);
    // From acde with the caret at 1, the press takes c and its repeat takes d.
    EXPECT_EQ(Text(), "ae");
    EXPECT_EQ(editor->CaratTextPosition(), 1);
    EXPECT_EQ(heard.size(), 4u);
}

// From the start of a line, Up and Down land at the start of the next, not after its first letter.
TEST_F(TextArea, UpAndDownFromALinesStartKeepToTheStart) {
    Type("wxyz");
    Hit(Key::Return);
    Frames(2);
    Type("wxyz");
    Hit(Key::Return);
    Frames(2);
    Type("wxyz");
    // Four letters and a break make five, so the lines start at 0, 5 and 10.
    editor->SetCaratTo(5);
    Hit(Key::Up);
    EXPECT_EQ(editor->CaratTextPosition(), 0);
    Hit(Key::Down);
    EXPECT_EQ(editor->CaratTextPosition(), 5);
    Hit(Key::Down);
    EXPECT_EQ(editor->CaratTextPosition(), 10);
    Hit(Key::Right);
    Hit(Key::Up);
    EXPECT_EQ(editor->CaratTextPosition(), 6) << "inside a line it keeps its column";
}

// A press below the text finds no place in it, and leaves the selection as it was.
TEST_F(TextArea, APressBelowTheTextKeepsTheSelection) {
    Type("hello");
    editor->SetCaratTo(3);
    Hit(Key::Shift, Key::Right);
    Hit(Key::Shift, Key::Right);
    Tap(*Find("face"));  // its middle, lines below the one line of text
    EXPECT_EQ(editor->SelectedText(), "lo");
    EXPECT_EQ(Text(), "hello");
}

// What the owner puts into the field while the player types is written over; what it puts in before is edited.
TEST_F(TextArea, TheEditorsTextStandsUntilTheFieldIsTakenUpAgain) {
    InputWidget& field = *editor->node().Get<InputWidget>();
    Type("mine");
    field.SetText("theirs");
    Frames(1);
    EXPECT_EQ(Text(), "mine");
    // Escape takes the keyboard from the field, and from then on the editor no longer writes its
    // own text over it.
    Hit(Key::Escape);
    field.SetText("theirs");
    Frames(1);
    EXPECT_EQ(Text(), "theirs");
    Click("input");
    Type("!");
    EXPECT_EQ(Text(), "theirs!");
}

TEST_F(TextArea, ASelectionStaysHighlightedWhenTheFieldLetsGoOfTheKeyboard) {
    Type("hello");
    Hit(Key::Shift, Key::Left);
    Hit(Key::Shift, Key::Left);
    EXPECT_EQ(FindAll("SelectionBG").size(), 1u);
    Hit(Key::Escape);
    EXPECT_FALSE(editor->node().Get<InputWidget>()->IsSelected());
    EXPECT_EQ(FindAll("SelectionBG").size(), 1u);
}

// Where a line wraps, the caret after its last character stands at its end, not at the start of the next.
TEST_F(TextArea, ACaretWhereALineWrapsStandsAtTheEndOfThatLine) {
    Type(std::string(40, 'w'));
    const Node& label = *Find("label");
    const float lastLine = label.WorldToLocal(editor->CaratWorldPosition()).y;
    const WrappedLines lines(*Find("label")->Get<LabelWidget>(), std::u32string(40, U'w'));
    ASSERT_GT(lines.Count(), 1) << "a word too long for one line is broken";
    const int wrap = lines.StartOf(1);

    editor->SetCaratTo(wrap - 1);
    const float before = label.WorldToLocal(editor->CaratWorldPosition()).x;
    editor->SetCaratTo(wrap);
    EXPECT_EQ(editor->LineOfCarat(), 0);
    const Vector3 atEnd = label.WorldToLocal(editor->CaratWorldPosition());
    // At the start of the second line x would drop back to the left, so a larger x shows the caret
    // at the end of the first.
    EXPECT_GT(atEnd.x, before);
    EXPECT_GT(atEnd.y, lastLine);
    Hit(Key::Down);
    EXPECT_EQ(editor->LineOfCarat(), 1);
}

// Inside a word that the text carries over to the next line, the caret stands on that line, after its letters.
TEST_F(TextArea, ACaretInAWordCarriedOverStandsAmongItsLetters) {
    const std::u32string typed = U"the quick brown vole jumps over the lazy newt";
    Type(Utf8::Encode(typed));
    const LabelWidget& label = *Find("label")->Get<LabelWidget>();
    const WrappedLines lines(label, typed);
    const int last = lines.Count() - 1;
    const int inWord = lines.StartOf(last) + 1;
    // Makes sure the text can show the difference: an editor that wrapped only the text before the
    // caret would put it one line too high.
    ASSERT_EQ(WrappedLines(label, typed.substr(0, inWord)).Count() - 1, last - 1)
        << "cut short after its first letter, the last word would still fit the line before";

    editor->SetCaratTo(inWord + 1);
    const Vector3 further = label.node().WorldToLocal(editor->CaratWorldPosition());
    editor->SetCaratTo(inWord);
    EXPECT_EQ(editor->LineOfCarat(), last);
    const Vector3 here = label.node().WorldToLocal(editor->CaratWorldPosition());
    EXPECT_FLOAT_EQ(here.y, further.y);
    EXPECT_LT(here.x, further.x);
    Hit(Key::Up);
    EXPECT_EQ(editor->LineOfCarat(), last - 1);
}

// As tall as the text once that is taller than the field, hanging from the label's top; and back to its own box.
TEST_F(TextArea, TheTouchAreaGrowsWithTheTextAndGoesBackToItsOwnBox) {
    const HitBox& box = *editor->node().Get<HitBox>();
    const Bounds own = box.Box();
    for (int line = 0; line < 8; ++line) {
        Type("line");
        Hit(Key::Return);
        Frames(2);
    }
    const Node& label = *Find("label");
    EXPECT_GT(box.size.y, own.Size().y);
    EXPECT_FLOAT_EQ(box.center.y + box.size.y / 2, label.LocalPosition().y);
    EXPECT_FLOAT_EQ(box.center.x, own.Center().x);
    EXPECT_FLOAT_EQ(box.size.x, own.Size().x);
    // Eight lines of four letters and a line break make 40 characters, which is under the field's
    // limit of 60.
    for (int left = 0; left < 8 * 5; ++left) Hit(Key::Backspace);
    EXPECT_EQ(Text(), " ") << "an emptied field holds a space";
    EXPECT_EQ(box.Box(), own);
}

TEST_F(TextArea, TappingAWrappedLineMovesOnlyTheCaret) {
    const std::string typed = "the quick brown vole jumps over the lazy newt";
    Type(typed);
    const Vector2 middle = PointOf(*Find("face"));
    Tap({middle.x - 60, middle.y + 26});
    Screenshot("ui_text_area");
    EXPECT_EQ(editor->LineOfCarat(), 1);
    EXPECT_EQ(Text(), typed);
    Hit(Key::Up);
    // The first line has nothing above it, so the second Up leaves the caret there.
    Hit(Key::Up);
    EXPECT_EQ(editor->LineOfCarat(), 0);
}

}  // namespace
}  // namespace bramble
