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

}  // namespace
}  // namespace bramble
