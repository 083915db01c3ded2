/*
 * Checks the layout of the global chat tab and the way its list takes in lines while it is open.
 * Tests feed chat notifications through the clan fixture, open the tab and let frames run, then
 * measure nodes or read the views in order of height. The helpers look nodes up by name in the
 * open screen, so the tab has to be opened before they are used. The last test calls the
 * scroll-holding function directly, with changes of its own.
 */
#include "platform/widgets/UIDraggablePanel.h"
#include "social/screens/chat/SideBarGlobalChatTab.h"
#include "social/screens/feed/BaseFeedItemView.h"
#include "tests/support/ClanFixture.h"
#include "tests/support/screens/PanelFixture.h"
#include "ui/Ui.h"
#include "ui/widgets/FlexTable.h"

namespace bramble {
namespace {

class ChatTab : public WithClan<PanelFixture> {
public:
    SideBarGlobalChatTab& Open(float height) {
        SideBarGlobalChatTab& tab = *RootUI::Add<SideBarGlobalChatTab>("UI/sidebar/SideBarGlobalChatTabInfo");
        // Moves the tab off the origin, so that an edge measured in the wrong space would be out
        // by 300 and fail the checks.
        tab.node().SetLocalY(300);
        tab.node().Send("SetHeight", height);
        Frames(2);
        return tab;
    }
    // Climbs from the lines to the panel that scrolls them; both must exist, as neither step
    // checks for null.
    static UIDraggablePanel& Scroll() { return *Find("lines")->GetInParents<UIDraggablePanel>(); }
    /// The top and bottom of the list's window, in the tab's space.
    static std::pair<float, float> WindowEdges(const SideBarGlobalChatTab& tab) {
        const Node& scroll = Scroll().node();
        const Bounds window = Scroll().panel().Window();
        // The window is in the scroll node's space, so each edge goes out to world space and back
        // into the tab's. Y grows upwards: a window of 520 that starts at the tab's origin gives 0
        // and -520.
        return {tab.node().WorldToLocal(scroll.LocalToWorld({0, window.max.y, 0})).y,
                tab.node().WorldToLocal(scroll.LocalToWorld({0, window.min.y, 0})).y};
    }
    NotificationTO Line(const std::string& text) {
        NotificationTO line = Notification(NotificationType::GlobalChat);
        line.globalChat.Ensure().senderClide = "friend";
        line.globalChat->senderName = "Friend";
        line.globalChat->message = StringUtils::ToBase64(text);
        return line;
    }
    /// Oldest first.
    static std::vector<Ref<Node>> ShownViews() {
        std::vector<Ref<Node>> views;
        // Inactive views are left out here, unlike in the counts below that ask for them.
        for (BaseFeedItemView* view : Find("lines")->GetAllInChildren<BaseFeedItemView>())
            views.emplace_back(&view->node());
        // Rising height gives age order because the newest line stands at the top.
        std::ranges::sort(views, {}, [](const Ref<Node>& view) { return view->Position().y; });
        return views;
    }

protected:
    void SetUp() override { UseBuiltInContent(); }
};

TEST_F(ChatTab, TheTabsTableGivesTheListTheHeightItIsSentAndKeepsItBehindTheInput) {
    Start();
    SideBarGlobalChatTab& tab = Open(520);
    const FlexTable& flex = *tab.node().Get<FlexTable>();
    EXPECT_EQ(flex.bounds.max.y, 0);
    EXPECT_EQ(flex.bounds.Size().y, 520);
    // Repeats the opening height first, then shrinks and grows the list, so a size left over from
    // the step before would show.
    for (const float height : {520.f, 300.f, 640.f}) {
        tab.node().Send("SetHeight", height);
        Frames(1);
        const auto [top, bottom] = WindowEdges(tab);
        EXPECT_NEAR(top, 0, 0.01f);
        EXPECT_NEAR(bottom, -height, 0.01f);
        EXPECT_EQ(Scroll().panel().clipRange.z, 400);
    }
    EXPECT_EQ(Find("list")->LocalPosition(), Vector3{}) << "the cell hands its slot on and stays where it is";
    EXPECT_EQ(Scroll().node().LocalPosition().z, -10);
    EXPECT_LT(Find("hover")->Position().z, Scroll().node().Position().z) << "the input is drawn in front of the lines";
}

TEST_F(ChatTab, OlderLinesJoinTheOldestEndUntilTheListIsFull) {
    Start();
    std::vector<NotificationTO> lines;
    for (int line = 0; line < 6; ++line) lines.push_back(Line("<" + std::to_string(line) + ">"));
    NotificationTO older = lines.front();
    lines.erase(lines.begin());
    Live(lines);
    Open(900);
    Live({older});
    Frames(2);
    const std::vector<Ref<Node>> views = ShownViews();
    ASSERT_EQ(views.size(), 6u);
    EXPECT_EQ(views.front()->Get<BaseFeedItemView>()->FeedItem->TimestampMs, older.timestamp);
    // Neighbours must differ in striping, including the pair where the late line joined.
    for (std::size_t above = 1; above < views.size(); ++above) {
        EXPECT_NE(views[above - 1]->FindChild("even")->IsActiveSelf(), views[above]->FindChild("even")->IsActiveSelf());
    }

    // A full list leaves an older line to the next rebuild, which shows only the newest.
    std::vector<NotificationTO> more;
    while (more.size() < 40) more.push_back(Line("more"));
    Live(more);
    Frames(2);
    // Counts hidden views too, so that a view made for the old line and then hidden would still be
    // noticed.
    const auto created = Find("lines")->GetAllInChildren<BaseFeedItemView>(Search::IncludeInactive).size();
    NotificationTO oldest = Line("<oldest>");
    // A new line is stamped later than all before it, so it is moved to a second before the
    // oldest. The sequenced timestamp is derived from the same number and has to follow.
    oldest.timestamp = older.timestamp - 1000;
    oldest.sequencedTimestamp = std::to_string(oldest.timestamp);
    Live({oldest});
    Frames(2);
    EXPECT_EQ(Find("lines")->GetAllInChildren<BaseFeedItemView>(Search::IncludeInactive).size(), created);
    EXPECT_FALSE(Shows("<oldest>"));
}

TEST_F(ChatTab, HoldingAChangeKeepsTheOldestLineInSightStillAndRefusesToNest) {
    Start();
    std::vector<NotificationTO> lines;
    for (int line = 0; line < 4; ++line) lines.push_back(Line("<" + std::to_string(line) + ">"));
    Live(lines);
    Open(900);
    const std::vector<Ref<Node>> views = ShownViews();
    Node& table = *Find("lines");
    const Vector3 before = views.front()->Position();
    SideBarGlobalChatTab::HoldForModification(Scroll(), views, [&] {
        // Without the hold, the line would sink along with the table.
        table.SetLocalY(table.LocalPosition().y - 75);
        return true;
    });
    EXPECT_NEAR(views.front()->Position().y, before.y, 0.001f);
    EXPECT_TRUE(log->Lines(LogLevel::Error).empty());

    // The inner call must log the one error. The separate call afterwards must add none, which
    // shows that the outer call left nothing held.
    SideBarGlobalChatTab::HoldForModification(Scroll(), views, [&] {
        SideBarGlobalChatTab::HoldForModification(Scroll(), views, [] { return false; });
        return false;
    });
    SideBarGlobalChatTab::HoldForModification(Scroll(), views, [] { return false; });
    const auto errors = log->Lines(LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u) << "the positions are forgotten at the end of every call";
    EXPECT_EQ(errors[0].channel, "UI");
    EXPECT_EQ(errors[0].code, static_cast<int>(ErrorCode::UI_ERROR));
    EXPECT_EQ(errors[0].text, "Cannot nest HoldForModification calls!");
}

}  // namespace
}  // namespace bramble
