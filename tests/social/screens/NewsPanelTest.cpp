#include "platform/render/Drawable.h"
#include "platform/widgets/TextureWidget.h"
#include "platform/widgets/Widget.h"
#include "social/screens/news/NewsFeedPanel.h"
#include "tests/support/screens/PanelFixture.h"
#include "ui/Ui.h"

namespace bramble {
namespace {

class NewsPanel : public PanelFixture {
public:
    /// A story of the layout with a call to action; `macros` none gives it no item, so it has no macro list.
    static NewsStoryPtr Story(std::optional<std::vector<std::string>> macros) {
        NewsFeedStoryTO record;
        record.id = "fair";
        record.templateId = "LargeImageSmallTextWithCTA";
        record.status = NewsFeedStoryStatus::Live;
        if (macros) {
            NewsFeedStoryItemTO& item = record.items.emplace_back();
            item.languageCode = "en";
            item.headerText = "Harvest fair";
            item.callToActionButtonText = "Come along";
            if (!macros->empty()) item.callToActionMacro.emplace_back().macroArguments = *macros;
        }
        return std::make_shared<NewsFeedStory>(std::move(record));
    }

protected:
    void SetUp() override { UseBuiltInContent(); }
};

TEST_F(NewsPanel, TheCallToActionShowsForAMacroListAndItsTapClosesThePanelToRunIt) {
    struct Case {
        const char* name;
        std::optional<std::vector<std::string>> macros;
        bool shown;
        bool closes;
        bool runsTheMacro;
    };
    Start();
    for (const Case& c : {Case{"a macro", std::vector<std::string>{"openshop"}, true, true, true},
                          Case{"an empty list", std::vector<std::string>{}, true, true, false},
                          Case{"no list", std::nullopt, false, false, false}}) {
        SCOPED_TRACE(c.name);
        analytics.clear();
        log->Clear();
        NewsFeedPanel* panel = NewsFeedPanel::Show();
        panel->Populate({Story(c.macros)});
        Frames(1);
        Node* layout = Find("LargeImageSmallTextWithCTA");
        ASSERT_TRUE(layout && layout->IsActiveInHierarchy());
        Node* button = layout->FindDescendant("action");
        ASSERT_TRUE(button);
        EXPECT_EQ(button->IsActiveInHierarchy(), c.shown);
        if (c.shown) {
            EXPECT_TRUE(Shows("Come along"));
        }

        layout->Send("ButtonClicked");
        Frames(2);
        EXPECT_EQ(EventsNamed("ClickNewsStoryCTA").size(), 1u);
        EXPECT_EQ(Current<NewsFeedPanel>() == nullptr, c.closes);
        EXPECT_EQ(log->Has("Macro: openshop"), c.runsTheMacro);
        RootUI::ClearAllPanels();
        Frames(2);
    }
}

// The face of a story without a picture is not taken away when a story has one, so every layout keeps that face
// within what a picture covers (a square one, or one twice as wide as high where the box is wide): none peeks out.
TEST_F(NewsPanel, APictureCoversTheFaceOfAStoryWithoutOne) {
    struct Case {
        const char* layout;
        const char* picture;
        const char* thumbnail;
    };
    Start();
    for (const Case& c :
         {Case{"LargeImageSmallTextWithCTA", "BrambleUICharactersArt.archer_L", "Icons.news"},
          Case{"LargeImageSmallText", "jpgs/contests/Cup", "jpgs/contests/Cup"},
          Case{"SmallImageText", "BrambleUICharactersArt.archer_L", "BrambleUICharactersArt.archer_L"}}) {
        SCOPED_TRACE(std::string(c.layout) + " with " + c.picture);
        NewsFeedStoryTO record;
        record.id = "fair";
        record.templateId = c.layout;
        record.status = NewsFeedStoryStatus::Live;
        NewsFeedStoryItemTO& item = record.items.emplace_back();
        item.languageCode = "en";
        item.headerText = "Harvest fair";
        item.thumbnailText = "Fair";
        item.storyImageUrl = c.picture;
        item.thumbnailImageUrl = c.thumbnail;
        NewsFeedPanel::Show()->Populate({std::make_shared<NewsFeedStory>(std::move(record))});
        Frames(2);
        Node* layout = Find(c.layout);
        Node* thumbnail = Find("000");
        ASSERT_TRUE(layout && thumbnail);
        for (Node* shown : {layout, thumbnail}) {
            Node* picture = shown->FindDescendant("image");
            Node* face = shown->FindDescendant("stock");
            ASSERT_TRUE(picture && face);
            const Bounds over = Widget::WorldBoundsOf(*picture);
            const Bounds under = Widget::WorldBoundsOf(*face);
            ASSERT_GT(over.Size().x, 0) << "the picture shows";
            // A pixel or so of rounding, in world units.
            const float slack = over.Size().x / 100;
            EXPECT_TRUE(over.min.x <= under.min.x + slack && over.min.y <= under.min.y + slack &&
                        under.max.x <= over.max.x + slack && under.max.y <= over.max.y + slack)
                << shown->name << ": the face peeks out from under the picture";
            // And through a picture with clear parts, it would show: the picture stands on a ground of its own.
            const SolidWidget* ground = picture->GetInChildren<SolidWidget>();
            ASSERT_TRUE(ground && ground->node().IsActiveInHierarchy())
                << shown->name << ": no ground under the picture";
            if (shown == thumbnail)
                EXPECT_LT(face->Get<Drawable>()->depth, ground->depth) << "the ground hides the face";
        }
        Screenshot(std::string("news_picture_") + c.layout);
        RootUI::ClearAllPanels();
        Frames(2);
    }
}

}  // namespace
}  // namespace bramble
