/*
 * Plays the social side of the game through its own buttons: clans, both chats, troop requests,
 * news and reports, comparing the screen with what reached the simulated server. Tests change the
 * server's realm with `gateway().Edit` and restart so that the game loads it, or build
 * notifications and hand them to the running feed with `Deliver`. Notifications take rising time
 * stamps from `News`, and those stamps order the lines and identify them later. `Run` and `Frames`
 * let movement and timed batches pass between steps, and `gateway().Audits` gives the changes the
 * game sent.
 */
#include <ranges>

#include "army/troops/OwnedTroop.h"
#include "clans/ClanHandler.h"
#include "clans/screens/ProfilePanel.h"
#include "clans/screens/details/ClanDetails.h"
#include "clans/screens/flags/ClanFlagSymbol.h"
#include "clans/screens/search/WelcomeToClanPanel.h"
#include "clans/screens/settings/ClanSettingsPanel.h"
#include "config/Lang.h"
#include "economy/screens/shop/ShopPanel.h"
#include "foundation/ServerTime.h"
#include "foundation/StringUtils.h"
#include "platform/widgets/InputWidget.h"
#include "platform/widgets/LabelWidget.h"
#include "platform/widgets/SpriteWidget.h"
#include "platform/widgets/UIDraggablePanel.h"
#include "platform/widgets/Widget.h"
#include "sandbox/answers/Clans.h"
#include "social/feed/FeedCollection.h"
#include "social/screens/chat/SideBarGlobalChatTab.h"
#include "social/screens/donations/DonateTroopsPanel.h"
#include "social/screens/donations/RequestTroopFeedItemView.h"
#include "social/screens/feed/BaseFeedItemView.h"
#include "social/screens/news/NewsFeedPanel.h"
#include "social/screens/reports/ReportScreen.h"
#include "social/screens/reports/ShareReplayPanel.h"
#include "social/screens/sidebar/AllianceSidePanel.h"
#include "tests/battle_ui/RaidFixture.h"
#include "ui/dialogs/BasicDialog.h"

namespace bramble {
namespace {

class SocialJourney : public RaidFixture {
public:
    // The eight swordsmen are the base for the donation counts further down: five given away leave
    // 3, one leaves 7.
    SocialJourney() {
        PlayAs("oswin");
        CompleteCampaignUpTo("n03");
        SetTroops("swordsman", 8);
        state.profile->username = "Clover";
    }

    // The membership is written into the realm after a first start, and the restart then makes the
    // game load it at login as it would for an existing member.
    void StartInClan(ClanRoleTO role = ClanRoleTO::None, const std::string& id = "clan-acorn") {
        Start();
        gateway().Edit([=](sandbox::Realm& realm) { sandbox::JoinClan(realm, id, role); });
        Restart();
    }
    void Toggle(const std::string& button) {
        Click(button);
        // Gives the drawer time to finish moving, so that the next click meets its buttons at
        // rest. The same button opens and closes it.
        Run(0.7f);
    }
    void Say(const std::string& text) {
        Click("chatInput");
        Type(text);
        Click("send");
    }
    /// Stamped a little later each time.
    NotificationTO News(NotificationType type) {
        // The pause keeps two stamps from being equal. `LineOf` finds a line by its stamp alone,
        // so equal ones would make it return the wrong view.
        Run(0.05f);
        NotificationTO news;
        // The result is written through a reference and returned straight after, which relies on
        // `Edit` running the function before it returns. The notification reaches the feed only
        // when the caller passes it to `Deliver`.
        gateway().Edit([&](sandbox::Realm& realm) { news = sandbox::NewNotification(realm, type); });
        return news;
    }
    NotificationTO ClanLine(const std::string& sender, const std::string& text) {
        NotificationTO line = News(NotificationType::ClanChat);
        // `Ensure` creates the chat part, so it has to come before the plain accesses below. The
        // sender's name doubles as the id.
        line.chat.Ensure().senderClide = sender;
        line.chat->senderName = sender;
        // Chat texts travel in Base64, and a plain one would not decode to what the test looks
        // for.
        line.chat->message = StringUtils::ToBase64(text);
        return line;
    }
    NotificationTO GlobalLine(const std::string& sender, const std::string& text) {
        NotificationTO line = News(NotificationType::GlobalChat);
        line.globalChat.Ensure().senderClide = sender;
        line.globalChat->senderName = sender;
        line.globalChat->senderLevel = 7;
        line.globalChat->message = StringUtils::ToBase64(text);
        return line;
    }
    void Deliver(std::vector<NotificationTO> notifications) {
        NotificationsTO batch;
        batch.notifications = std::move(notifications);
        // Goes straight into the feed as live news, without waiting for the game to ask the
        // server. The two frames after it let the views catch up.
        GameManager::FeedCollection()->AddLiveFeed(batch, false);
        Frames(2);
    }
    // Counts texts equal to the whole string, so a longer text that merely contains it does not
    // count.
    static std::ptrdiff_t TimesShown(const std::string& text) { return std::ranges::count(Texts(), text); }
    /// From the bottom of the chat's input row down to the top of the newest line, in the tab's units.
    static float RoomAboveTheLines() {
        const Node& tab = Find("lines")->GetInParents<SideBarGlobalChatTab>()->node();
        // Lower than any real line, so the first one replaces it. With no lines in the list the
        // result is a huge gap.
        float newest = -1e9f;
        for (const auto* view : Find("lines")->GetAllInChildren<BaseFeedItemView>())
            newest = std::max(newest, Widget::BoundsOf(view->node(), tab).max.y);
        // Heights grow upwards. With the input row's bottom at -40 and the newest line's top at
        // -100, the room is -40 - (-100) = 60.
        return Widget::BoundsOf(*Find("inputRow"), tab).min.y - newest;
    }
    /// Drags the chat's list a step a frame, and lets it settle inside its ends.
    void ScrollLines(float step, int times) {
        auto& scroll = *Find("lines")->GetInParents<UIDraggablePanel>();
        // A spring still pulling the list from an earlier move would work against the steps below.
        scroll.DisableSpring();
        while (times-- > 0) {
            // A positive step leads to older lines and a negative one back to the newest. Sixty
            // steps of 50 make 3000 units, more than these lists need, so such calls end at one
            // end or the other.
            scroll.MoveRelative({0, step, 0});
            Frames(1);
            // Done after each step, so a long drag stops at the end of the list and cannot pile up
            // distance beyond it.
            scroll.RestrictWithinBounds(true);
        }
    }
    /// The clan's chat, open on a dozen lines: more than its window shows, fewer than it keeps.
    void OpenALongClanChat() {
        StartInClan();
        std::vector<NotificationTO> lines;
        // The angle brackets keep numbers apart in searches by part of a text: "<1>" is not found
        // inside "<12>".
        for (int line = 1; line <= 12; ++line) lines.push_back(ClanLine("Moss", "<" + std::to_string(line) + ">"));
        Deliver(lines);
        Toggle("clanToggle");
        // The callers depend on a list that overflows, since in a shorter one every line would be
        // in sight anyway.
        ASSERT_TRUE(Find("lines")->GetInParents<UIDraggablePanel>()->shouldMoveVertically());
    }
    /// Whether the chat's line that reads `text` stands whole inside the list's window.
    static bool InSight(const std::string& text) {
        const auto& scroll = *Find("lines")->GetInParents<UIDraggablePanel>();
        const Bounds window = scroll.panel().Window();
        for (const BaseFeedItemView* view : Find("lines")->GetAllInChildren<BaseFeedItemView>()) {
            const auto labels = view->node().GetAllInChildren<LabelWidget>();
            // Compares whole label texts, so the line must read exactly `text`. The first line
            // that matches decides the answer.
            if (std::ranges::none_of(labels, [&](const LabelWidget* label) { return label->text == text; })) continue;
            // Measured in the scroll node's units, the same ones the window is given in.
            const Bounds line = Widget::BoundsOf(view->node(), scroll.node());
            // One unit of slack on either side absorbs rounding, while a line cut by the window's
            // edge still fails.
            return line.max.y <= window.max.y + 1 && line.min.y >= window.min.y - 1;
        }
        return false;
    }
    /// The line of a notification, shown or not.
    static BaseFeedItemView* LineOf(const NotificationTO& notification) {
        // Lines outside the window are switched off, so the search has to include inactive nodes.
        for (BaseFeedItemView* view : Find("lines")->GetAllInChildren<BaseFeedItemView>(Search::IncludeInactive)) {
            if (view->FeedItem->TimestampMs == notification.timestamp) return view;
        }
        return nullptr;
    }
};

TEST_F(SocialJourney, TheSideBarLeadsIntoAClanAndBackOut) {
    Start();
    Screenshot("sidebar_closed");
    Toggle("clanToggle");
    Screenshot("sidebar_no_clan");
    Click("findClan");
    WaitForText("Acorn Alliance");
    Click("clan-acorn");
    Click("joinLeave");
    // Joining may first ask for confirmation, and the dialog is answered only if it is there.
    if (Current<BasicDialog>()) Click("ok");
    WaitFor([] { return profile().GetClan(); });
    // The membership and the clan's news arrive separately, so both are awaited before the chat's
    // contents are checked.
    WaitFor([] { return !GameManager::FeedCollection()->FeedItems.empty(); });
    RootUI::ClearAllPanels();
    WaitForText("Wipe your paws");
    EXPECT_TRUE(Shows("Tea is at four"));

    for (const char* tab : {"warTab", "warchestTab", "perksTab", "membersTab", "chatTab"}) {
        Click(tab);
        Screenshot(std::string("sidebar_") + tab);
    }
    // Going round the tabs and back must not add the message of the day a second time.
    EXPECT_EQ(TimesShown("Tea is at four. Raids are at five."), 1);

    // Leaves through the handler instead of the screen, so the open drawer has to notice the
    // change by itself.
    ClanHandler::GetInstance().LeaveClan(profile().GetClanId());
    WaitForText("Find a clan");
    EXPECT_FALSE(Shows("Wipe your paws"));
}

// The drawer shows the clan's flag; the HUD's clan bar names the clan and writes its level over the bar's own icon.
TEST_F(SocialJourney, TheDrawerShowsThePlayersOwnClansFlagAndTheHudItsNameAndLevel) {
    Start();
    Screenshot("hud_clan_bar_none");
    Toggle("clanToggle");
    EXPECT_THAT(FindAll("clanFlag"), testing::IsEmpty());
    EXPECT_TRUE(Find("clanless"));
    EXPECT_EQ(TextOf("clanName/number"), Lang::GetString("CanvasHUDNoAlliance"));
    EXPECT_EQ(TextOf("clanName/iconLabel"), "");
    Screenshot("clan_flag_none");

    gateway().Edit([](sandbox::Realm& realm) { sandbox::JoinClan(realm, "clan-river", ClanRoleTO::None); });
    Restart();
    for (const int width : {1280, 960}) {
        Stage::Get().SetScreenSize(width, 720);
        Run(0.5f);
        Screenshot(fmt::format("hud_clan_bar_{}x720", width));
    }
    // Back to the usual width before the drawer is opened, so that the two sizes above concern the
    // HUD alone.
    Stage::Get().SetScreenSize(1280, 720);
    Run(0.5f);
    Toggle("clanToggle");
    const auto flags = FindAll("clanFlag");
    ASSERT_EQ(flags.size(), 1u) << "the drawer's alone";
    EXPECT_EQ(flags.front()->Get<ClanFlagSymbol>()->Clan->GetId(), "clan-river");
    EXPECT_FALSE(Find("clanless"));
    ASSERT_TRUE(Find("clanName/icon") && Find("clanName/icon")->IsActiveInHierarchy());
    EXPECT_EQ(TextOf("clanName/number"), profile().GetClanName());
    // The level is optional and is dereferenced in the next check, so its absence has to stop the
    // test here.
    ASSERT_TRUE(profile().GetClan()->ClanLevel());
    EXPECT_EQ(TextOf("clanName/iconLabel"), std::to_string(profile().GetClan()->ClanLevel()->level));
    Screenshot("clan_flag_own");
}

TEST_F(SocialJourney, ALineShowsOnceAndChattingInTheClanMarksTheGlobalChatRead) {
    StartInClan();
    // Opens the global chat once, because its badge counts nothing before that, and then moves on
    // to the clan's.
    Toggle("globalToggle");
    Toggle("clanToggle");
    Deliver({GlobalLine("pest", "Buy my acorns"), GlobalLine("friend", "Good morning")});
    EXPECT_EQ(TextOf("globalToggle/unread"), "2");
    // Badge times are kept in whole seconds, so the two global lines must lie clearly before the
    // moment the player chats.
    Run(2);
    // The four escaped bytes are one emoji, which is taken out on the way: the line shows as
    // "Hello mice".
    Say("Hello \xF0\x9F\x90\xADmice");
    WaitFor([this] { return !gateway().Audits(AuditChangeType::SendChatType).empty(); });
    // Long enough for a copy of the line to come back from the server, which must not appear next
    // to the one already shown.
    Run(6);
    EXPECT_EQ(TimesShown("Hello mice"), 1);
    Deliver({GlobalLine("pest", "Cheap acorns")});
    // The two earlier lines no longer count, so the badge went from 2 to 1 and not to 3.
    EXPECT_EQ(TextOf("globalToggle/unread"), "1");
    Screenshot("sidebar_clan_chat");

    Click("globalToggle");
    EXPECT_FALSE(Shows("Hello mice"));
    EXPECT_EQ(TextOf("globalToggle/unread"), "");
    // The path finds the menu of the newest line, which is the one from "pest". The report at the
    // end is checked against that sender.
    Click("lines/more");
    Screenshot("sidebar_global_menu");
    Click("report");
    Screenshot("report_global");
    Click("confirm");
    Click("lines/more");
    Click("mute");
    EXPECT_FALSE(Shows("acorns"));
    // A mute has to hold for lines that arrive later as well as for those already shown.
    Deliver({GlobalLine("pest", "More acorns")});
    EXPECT_FALSE(Shows("acorns"));
    EXPECT_TRUE(Shows("Good morning"));
    Say("Morning!");
    Run(6);
    EXPECT_EQ(TimesShown("Morning!"), 1);
    Screenshot("sidebar_global_chat");
    const auto reports = gateway().Audits(AuditChangeType::ReportOffensiveGlobalChatType);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].reportOffensiveGlobalChat->offensiveChat->senderClide, "pest");
}

// Chat lines and member rows carry the name the server gives, even one too short to be a chosen name.
TEST_F(SocialJourney, ChatAndMembersShowTheNameAsItStands) {
    state.profile->username = "Q";
    StartInClan();
    Toggle("clanToggle");
    Say("Who am I?");
    EXPECT_EQ(TextOf("lines/sender"), "Q");
    Screenshot("chat_short_name");
    Click("membersTab");
    EXPECT_EQ(TextOf("001/name"), "Q");
    Screenshot("members_short_name");
}

TEST_F(SocialJourney, AMuteHeardWhileNoPlayerIsSignedInTakesNoLineAway) {
    Start();
    Toggle("globalToggle");
    Deliver({GlobalLine("pest", "Buy my acorns")});
    // Raising the mute without a profile is expected to log this error, so it is allowed
    // beforehand.
    AllowError(ErrorCode::FEED_ERROR);
    // Holds the profile alive while the game has none. It also lets the event be raised on the
    // same object the chat listens to.
    const std::shared_ptr<UserProfile> player = game().sharedProfile();
    player->MutedClides.push_back("pest");
    game().setProfile(nullptr);
    // The list is changed and the event raised by hand, since the point is what listeners do while
    // no profile is set.
    player->OnPlayerMuted.Raise();
    // Put back before the checks, which look at a game that has a player again.
    game().setProfile(player);
    EXPECT_TRUE(log->Has("No profile to tell whether pest is muted"));
    EXPECT_TRUE(Shows("Buy my acorns"));
}

TEST_F(SocialJourney, AClanWithoutSettingsChatsWithoutAMessageOfTheDay) {
    StartInClan();
    // Removes the settings altogether, which is a different case from an empty message: the chat
    // must cope with having no settings to read.
    profile().GetClan()->ClanSettings.reset();
    Toggle("clanToggle");
    Say("Anyone here?");
    Run(6);
    EXPECT_EQ(TimesShown("Anyone here?"), 1);
    EXPECT_FALSE(Shows("Tea is at four. Raids are at five."));
}

TEST_F(SocialJourney, AGlobalLineLeadsToItsSendersProfileClanAndVillage) {
    Start();
    Toggle("globalToggle");
    NotificationTO line = GlobalLine("rival-bertram", "Join us");
    // `GlobalLine` leaves the clan fields out, and without them the menu's "Clan" entry would have
    // no clan to lead to.
    line.globalChat->clanId = "clan-acorn";
    line.globalChat->clanName = "Acorn Alliance";
    Deliver({line});
    Click("lines/more");
    ClickText("Profile");
    WaitForText("Bertram Burrows");
    Screenshot("clan_profile_loaded");
    EXPECT_TRUE(Shows("Playing for 21d"));
    EXPECT_TRUE(Shows("A member for 7d"));
    Click("close");
    // Choosing an entry uses the menu up, so it is opened again for each destination.
    Click("lines/more");
    ClickText("Clan");
    WaitForText("Hazel Hopwood");
    Click("close");
    Click("lines/more");
    ClickText("Visit");
    WaitForWorld(TileWorldMode::Visiting);
}

TEST_F(SocialJourney, AWarTabRefreshedFromBehindFreesTheOtherTabsButton) {
    StartInClan();
    Toggle("clanToggle");
    Click("perksTab");
    auto& panel = *Find("clanPanel")->Get<AllianceSidePanel>();
    // Asks for the war tab after half a second, which the following run lets pass. The switch
    // comes from code and not from a click, so the button of the perks tab, pressed until then,
    // must become clickable again.
    panel.RefreshWarTabRequest(0.5f);
    Run(1);
    EXPECT_EQ(panel.ActiveTab, SideBarTab::War);
    Click("perksTab");
    EXPECT_EQ(panel.ActiveTab, SideBarTab::Perks);
}

TEST_F(SocialJourney, HostileNamesAndTextsStayInsideTheirScreens) {
    // Joins several hard cases: a colour code, a byte that is not valid UTF-8, blank lines, and
    // 600 wide letters with no place to break.
    const std::string hostile = "[ff0000]\xff\n\n\nWW\n" + std::string(600, 'W');
    StartInClan(ClanRoleTO::Leader);
    Clan& clan = *profile().GetClan();
    clan.clanName = clan.ClanSettings->clanDescription = clan.ClanSettings->clanMotD = hostile;
    // Changed on the loaded clan directly, so no server rule on names can shorten the text first.
    for (const ClanMemberPtr& member : clan.GetMembers()) member->username = hostile;
    const auto expectOnScreen = [this](const std::string& name) {
        Screenshot(name);
        // Looks at the panel on top, so each screen is opened over the last one and checked before
        // the next is shown.
        const Node& panel = RootUI::GetCurrentPanel()->node();
        for (const LabelWidget* label : panel.GetAllInChildren<LabelWidget>()) {
            // The limits apply to the printed text, which can spill over even where the label's
            // own box is small.
            EXPECT_LT(label->PrintedSize().x, 800) << name << ": " << label->node().name;
            EXPECT_LT(label->PrintedSize().y, 400) << name << ": " << label->node().name;
        }
    };
    Toggle("clanToggle");
    Click("membersTab");
    Screenshot("hostile_members");
    Click("002/more");
    Click("kick");
    expectOnScreen("hostile_kick");
    Click("cancel");
    ClanDetails::AddToRootUIWithClan(profile().clan, ClanJoinType::Profile);
    expectOnScreen("hostile_details");
    ClanSettingsPanel::Show(profile().clan);
    expectOnScreen("hostile_settings");
    ReportScreen::Show("rival-pip", hostile, false, -1);
    expectOnScreen("hostile_report");
    ProfilePanel::Show(&profile());
    expectOnScreen("hostile_profile");
}

TEST_F(SocialJourney, ALongChatHoldsStillForANewLineAndScrollsToBothEnds) {
    Start();
    Toggle("globalToggle");
    // Opened and closed once so that the badge starts counting. Lines delivered before a first
    // opening would leave it blank.
    Toggle("globalToggle");
    for (int line = 1; line <= 40; ++line)
        Deliver({GlobalLine(line % 7 == 0 ? "pest" : "friend", "<" + std::to_string(line) + ">")});
    // Forty unread lines are shown by a mark instead of a number.
    EXPECT_EQ(TextOf("globalToggle/unread"), "!");
    Toggle("globalToggle");
    Node& lines = *Find("lines");
    EXPECT_EQ(lines.GetAllInChildren<BaseFeedItemView>(Search::IncludeInactive).size(), 33u);
    // Only the views near the window are switched on, the rest exist but stay off.
    EXPECT_LT(lines.GetAllInChildren<BaseFeedItemView>().size(), 12u);

    ScrollLines(50, 60);
    EXPECT_TRUE(Shows("<8>"));
    ScrollLines(-50, 60);
    EXPECT_TRUE(Shows("<40>"));

    // Muting makes room: a full list moves on instead, as its oldest line goes.
    profile().MuteClide("pest");
    // Among the kept lines <14>, <21>, <28> and <35> are from "pest". Without them 29 of 33
    // remain, so <41> makes 30 and pushes no older line out.
    Run(2);
    ScrollLines(50, 10);
    const Node& read = lines.GetAllInChildren<BaseFeedItemView>().at(8)->node();
    const float before = read.Position().y;
    Deliver({GlobalLine("friend", "<41>")});
    Run(1);
    // The new line must be added above without moving the one being read.
    EXPECT_NEAR(read.Position().y, before, 0.01f);
    ScrollLines(-50, 60);
    EXPECT_TRUE(Shows("<41>"));

    // Switching chats and back builds the list afresh from the feed. The places freed by the mute
    // now go to lines older than <8>, such as <6>.
    Toggle("clanToggle");
    Toggle("globalToggle");
    ScrollLines(50, 60);
    EXPECT_TRUE(Shows("<6>"));
    EXPECT_FALSE(Shows("<7>")) << "too old to have had a view when its sender was muted";
    ScrollLines(-50, 60);

    // An unbroken sender and an unbroken text, with a colour code and invalid bytes in front,
    // against a list that may not grow wider than 400.
    Deliver({GlobalLine(std::string(200, 'W'), "[ff0000]\xff\xfe" + std::string(5000, 'm'))});
    Run(1);
    EXPECT_LE(Widget::BoundsOf(lines).Size().x, 400);
    Screenshot("sidebar_hostile_line");
}

TEST_F(SocialJourney, AScrolledGlobalChatTakesOlderAndNewerLinesInPlaceAndFitsTheRoomItIsGiven) {
    Start();
    Toggle("globalToggle");
    std::vector<NotificationTO> lines;
    // Fewer than the 33 lines the list keeps, so the additions below drop nothing from its end.
    for (int line = 1; line <= 24; ++line) lines.push_back(GlobalLine("friend", "<" + std::to_string(line) + ">"));
    Deliver(lines);
    Run(1);
    // Nine steps of 50 stop well short of the end, leaving lines on both sides of the window.
    ScrollLines(50, 9);
    std::vector<BaseFeedItemView*> shown = Find("lines")->GetAllInChildren<BaseFeedItemView>();
    const auto byHeight = [](const BaseFeedItemView* view) { return view->node().Position().y; };
    // Sorted from the top down because the order of child nodes need not match the order on
    // screen.
    std::ranges::sort(shown, std::greater{}, byHeight);
    ASSERT_GT(shown.size(), 4u);
    // The middle one of the lines in view stands for the line being read, with neighbours above
    // and below it.
    const Node& read = shown[shown.size() / 2]->node();
    auto& scroll = *Find("lines")->GetInParents<UIDraggablePanel>();
    ASSERT_GT(scroll.GetScrolledAmountVertical(), 0.2f) << "not scrolled away from the newest";
    const float before = read.Position().y;

    NotificationTO older = GlobalLine("friend", "<0>");
    // A minute older than <1>, so it belongs at the very end although it arrives last. Both stamps
    // are changed together so that they agree.
    older.timestamp = lines[0].timestamp - 60'000;
    older.sequencedTimestamp = std::to_string(older.timestamp);
    // One batch adds a line at each end, so the list has to make room on both sides at once while
    // the reader's line stays put.
    Deliver({older, GlobalLine("friend", "<25>")});
    Run(1);
    EXPECT_NEAR(read.Position().y, before, 0.01f) << "the line being read moved";
    // What is switched on is one unbroken stretch of the list, or a line would show beside a stranger.
    std::vector<BaseFeedItemView*> all = Find("lines")->GetAllInChildren<BaseFeedItemView>(Search::IncludeInactive);
    std::ranges::sort(all, {}, [](const BaseFeedItemView* view) { return view->FeedItem->TimestampMs; });
    // Asks for the view's own switch, so a hidden parent cannot make a line look switched off.
    const auto on = [](const BaseFeedItemView* view) { return view->node().IsActiveSelf(); };
    const auto first = std::ranges::find_if(all, on);
    // `base()` of the reverse search points one past the last active view, so `first` and `last`
    // enclose everything from the first active line to the last, including any gap.
    const auto last = std::ranges::find_if(all | std::views::reverse, on).base();
    EXPECT_TRUE(std::all_of(first, last, on)) << "a line in sight has an unseen neighbour";
    Screenshot("sidebar_global_scrolled");

    ScrollLines(50, 60);
    EXPECT_TRUE(Shows("<0>"));
    // Scrolling has switched other views on, so the earlier selection no longer describes the
    // screen.
    shown = Find("lines")->GetAllInChildren<BaseFeedItemView>();
    std::ranges::sort(shown, std::greater{}, byHeight);
    EXPECT_EQ(shown.back(), LineOf(older)) << "an older line belongs at the bottom";
    for (std::size_t below = 1; below < shown.size(); ++below) {
        // Stripes must alternate down the list. Adding a line at the end must not give it the same
        // stripe as its neighbour.
        EXPECT_NE(shown[below - 1]->node().FindChild("even")->IsActiveSelf(),
                  shown[below]->node().FindChild("even")->IsActiveSelf())
            << "two lines in a row have the same stripe";
    }
    ScrollLines(-50, 60);
    EXPECT_TRUE(Shows("<25>"));

    // The drawer gives the list less room, and then more again.
    Node& tab = Find("lines")->GetInParents<SideBarGlobalChatTab>()->node();
    for (const float room : {360.f, 520.f}) {
        tab.Send("SetHeight", room);
        Run(0.5f);
        const Bounds window = scroll.panel().Window();
        // The window is given in the scroll node's units, so its edges pass through world space to
        // be compared in the tab's.
        const Vector3 top = tab.WorldToLocal(scroll.node().LocalToWorld({0, window.max.y, 0}));
        const Vector3 bottom = tab.WorldToLocal(scroll.node().LocalToWorld({0, window.min.y, 0}));
        EXPECT_NEAR(top.y, 0, 0.01f);
        // The tab's top is 0 and heights fall downwards, so with a room of 360 the list has to end
        // at exactly -360.
        EXPECT_NEAR(bottom.y, -room, 0.01f);
        // Resizing must leave a list that was at its newest line there.
        EXPECT_TRUE(Shows("<25>"));
        Screenshot("sidebar_global_room_" + std::to_string(static_cast<int>(room)));
    }
}

// Badge times are kept to the second, so the journey waits a second wherever a line must fall on one side of one.
TEST_F(SocialJourney, EachChatsBadgeClearsWhenThatChatIsOpenedAgain) {
    StartInClan();
    Deliver({ClanLine("hazel", "Before you looked"), GlobalLine("friend", "Before you looked")});
    EXPECT_EQ(TextOf("clanToggle/unread"), "") << "nothing counts before the chat was first opened";
    EXPECT_EQ(TextOf("globalToggle/unread"), "");
    // The first opening of each chat sets the time from which its badge counts. The second click
    // on the global button closes the drawer again.
    Toggle("clanToggle");
    Toggle("globalToggle");
    Toggle("globalToggle");
    Run(1.1f);

    Deliver({ClanLine("hazel", "Anyone about?"), GlobalLine("friend", "Hello, world")});
    EXPECT_EQ(TextOf("clanToggle/unread"), "1");
    EXPECT_EQ(TextOf("globalToggle/unread"), "1");
    // Puts the opening into a later second than the lines. In the same second they could still
    // count as unread.
    Run(1.1f);
    Toggle("clanToggle");
    EXPECT_EQ(TextOf("clanToggle/unread"), "");
    Run(1.1f);
    Deliver({ClanLine("hazel", "Raids at five")});
    EXPECT_EQ(TextOf("clanToggle/unread"), "") << "not counted while it shows";
    Toggle("clanToggle");
    Deliver({ClanLine("hazel", "Bring acorns")});
    // The clan panel stamps its badge when it shows the chat, and the chat's own list stamps the global one.
    EXPECT_EQ(TextOf("clanToggle/unread"), "2") << "the line read while the chat was open counts until it opens again";
    EXPECT_EQ(TextOf("globalToggle/unread"), "") << "the clan's chat marked the global chat as read";
    Run(1.1f);
    Toggle("clanToggle");
    EXPECT_EQ(TextOf("clanToggle/unread"), "");

    // The drawer stays open, but another tab hides the chat, so a clan line counts as unread
    // again.
    Click("perksTab");
    Deliver({ClanLine("hazel", "Perks are up")});
    EXPECT_EQ(TextOf("clanToggle/unread"), "1");
    Run(1.1f);
    // Returning to the tab counts as opening the chat, just as opening the drawer does.
    Click("chatTab");
    EXPECT_EQ(TextOf("clanToggle/unread"), "");
    Toggle("clanToggle");

    Deliver({GlobalLine("friend", "Still here?"), GlobalLine("pest", "Acorns!")});
    EXPECT_EQ(TextOf("globalToggle/unread"), "2");
    Run(1.1f);
    Toggle("globalToggle");
    EXPECT_EQ(TextOf("globalToggle/unread"), "");
    Toggle("globalToggle");
    Deliver({ClanLine("hazel", "Goodnight")});
    // The last opening was of the global chat, and it must not have marked the clan's chat as
    // read.
    EXPECT_EQ(TextOf("clanToggle/unread"), "1");
    EXPECT_EQ(TextOf("globalToggle/unread"), "");
}

TEST_F(SocialJourney, EveryKindOfClanNewsHasItsLineAndOneDialogShowsAtATime) {
    StartInClan(ClanRoleTO::Elder, "clan-river");
    NotificationTO rally = News(NotificationType::Message);
    rally.message.Ensure().messageType = MessageTypeTO::MsgRallyClan;
    rally.message->messageKey = "JoinClanWars";
    rally.message->macro = {"openshop"};
    NotificationTO first = News(NotificationType::ClanLevelUp), second = News(NotificationType::ClanLevelUp);
    first.clanLevelUp.Ensure().level = 6;
    second.clanLevelUp.Ensure().level = 7;
    NotificationTO drive = News(NotificationType::Recruitment);
    drive.recruitment.Ensure().recruitment.Ensure().message = StringUtils::ToBase64("Oars wanted");
    NotificationTO replay = News(NotificationType::SharedBattle);
    replay.sharedBattle.Ensure().senderName = "Mungo";
    replay.sharedBattle->message =
        StringUtils::ToBase64("Three stars, and not a single mouse was lost on the way home!");
    NotificationTO knock = News(NotificationType::MembershipRequest);
    knock.membershipRequest.Ensure().senderName = "Pip";
    knock.membershipRequest->senderClide = "rival-pip";
    knock.membershipRequest->status = MembershipStatus::Requested;
    // Out of order and with both level-ups sent twice. The dialogs must still come as 6 and then
    // 7, and the duplicates must bring up no third.
    Deliver({knock, second, replay, first, second, drive, rally, first});

    for (const char* level : {"level 6", "level 7"}) {
        WaitFor([] { return Current<BasicDialog>(); });
        // Waits for the panel to be ready before the click, since the second dialog comes up only
        // after the first has closed.
        WaitForPanel();
        EXPECT_TRUE(Shows(level));
        Click("ok");
    }
    Toggle("clanToggle");
    EXPECT_FALSE(Current<BasicDialog>());
    Screenshot("sidebar_news_1");
    Click("accept");
    EXPECT_EQ(TextOf("decided/status"), "Let in");
    // The decision replaces both buttons, so the same request cannot be answered again with the
    // other one.
    EXPECT_FALSE(Find("reject"));
    for (int step = 0; step < 4; ++step) {
        // Four steps of 90 move 360 units towards the older lines, bringing the rest of the news
        // into the picture.
        Find("lines")->GetInParents<UIDraggablePanel>()->MoveRelative({0, 90, 0});
        Frames(1);
    }
    Screenshot("sidebar_news_2");
    WaitFor([this] { return gateway().Audits(AuditChangeType::ApproveJoinClanType).size() == 1; });
}

TEST_F(SocialJourney, OlderPagesJoinTheEndOfTheChatUntilThereAreNoMore) {
    StartInClan();
    NotificationTO old;
    old.notificationType = NotificationType::ClanChat;
    // A full day, 86,400,000 milliseconds, before the current server time, so older than anything
    // else in the chat.
    old.timestamp = ServerTime::NowMs() - 86'400'000;
    old.sequencedTimestamp = std::to_string(old.timestamp);
    old.chat.Ensure().message = StringUtils::ToBase64("Yesterday's news");
    // Keeps its own copy of `old`, because the handler runs later, whenever the game asks for a
    // page.
    gateway().On(ReqRepType::GetNotifications, [old](sandbox::Realm&, const BaseReq& request, BaseResp& response) {
        response.respGetNotifications.Ensure().startTime = old.timestamp;
        // The first request ends after `old` and gets it. The next one asks for what lies before
        // it and gets an empty page, which has to end the asking, hence two requests in all.
        if (request.reqGetNotifications->endTime > old.timestamp)
            response.respGetNotifications->historicNotifications.Ensure().notifications = {old};
    });
    Toggle("clanToggle");
    WaitForText("Yesterday's news");
    // Time enough for a third request to show itself if the game went on asking.
    Run(3);
    EXPECT_EQ(gateway().Requests(ReqRepType::GetNotifications).size(), 2u);
    const auto views = Find("lines")->GetAllInChildren<BaseFeedItemView>();
    const auto* lowest = *std::ranges::min_element(views, {}, [](auto* view) { return view->node().Position().y; });
    EXPECT_EQ(lowest->FeedItem->TimestampMs, old.timestamp);
}

// The player's own lines go to the top of a long chat as the player sends them, at the pace of typing and as fast as
// the player can. Each chat holds fewer lines than it keeps, so that none is dropped from its end on the way.
TEST_F(SocialJourney, EachLineThePlayerSendsShowsAtTheTopOfALongChat) {
    OpenALongClanChat();
    for (const char* said : {"Morning all", "Who has archers?", "I can spare some", "Raid at five"}) {
        Say(said);
        // Sits between one line and the next, so each is laid out and checked before another
        // arrives.
        Run(1);
        EXPECT_TRUE(InSight(said)) << said;
    }
    Screenshot("sidebar_own_lines");
}

TEST_F(SocialJourney, LinesSentInQuickSuccessionAllShowAtTheTopOfALongChat) {
    OpenALongClanChat();
    // Typed and sent with the return key: four lines in well under a second.
    const char* const quick[] = {"one", "two", "three", "four"};
    for (const char* said : quick) {
        Click("chatInput");
        Type(said);
        Hit(Key::Return);
    }
    // Short on purpose: the lines have to be in place almost at once, without waiting for the
    // server.
    Run(0.2f);
    for (const char* said : quick) {
        EXPECT_TRUE(InSight(said)) << said;
        // In sight is not enough, since a line sent in haste could also have been added twice.
        EXPECT_EQ(TimesShown(said), 1) << said;
    }
    Screenshot("sidebar_quick_lines");
}

// One click into the field, then line after line sent with Return, as one chats at a desk: each line goes out and
// shows, in the clan's chat and in everyone's, at either width.
TEST_F(SocialJourney, OneClickIntoEitherChatSendsLineAfterLineWithReturn) {
    StartInClan();
    std::vector<std::string> clanSaid;
    std::vector<std::string> globalSaid;
    for (const int width : {1280, 960}) {
        Stage::Get().SetScreenSize(width, 720);
        Run(0.5f);
        // Each pass opens the drawer, sends two lines and closes it, so the next toggle opens it
        // again. Over both widths that gives four lines per chat.
        for (const bool clanChat : {true, false}) {
            const std::string toggle = clanChat ? "clanToggle" : "globalToggle";
            Toggle(toggle);
            // The only click into the field. Every line after the first depends on Return leaving
            // the keyboard with it.
            Click("chatInput");
            const std::vector<std::string> lines = {fmt::format("Morning from {}", width),
                                                    fmt::format("Anyone for a raid at {}?", width)};
            for (const std::string& line : lines) {
                Run(2);  // the time it takes to type a line
                Type(line);
                Hit(Key::Return);
            }
            Run(0.5f);
            EXPECT_TRUE(Find("chatInput")->Get<InputWidget>()->IsSelected()) << toggle << " lets the keyboard go";
            for (const std::string& line : lines) EXPECT_EQ(TimesShown(line), 1) << toggle << ": " << line;
            Screenshot(fmt::format("sidebar_{}_chat_return_{}x720", clanChat ? "clan" : "global", width));
            Toggle(toggle);
            auto& said = clanChat ? clanSaid : globalSaid;
            said.insert(said.end(), lines.begin(), lines.end());
        }
    }
    Stage::Get().SetScreenSize(1280, 720);

    const auto sent = [this](AuditChangeType type) {
        std::vector<std::string> texts;
        for (const BaseAuditChange& change : gateway().Audits(type)) {
            // Just the payload that belongs to the change's type is filled, so the type decides
            // which one may be read.
            const std::string& message =
                type == AuditChangeType::SendChatType ? change.sendChat->message : change.sendGlobalChat->message;
            texts.push_back(StringUtils::FromBase64(message));
        }
        return texts;
    };
    // Waits for at least the expected number, so surplus messages end the wait too and are then
    // caught by the exact comparison, which also checks their order.
    WaitFor([&] {
        return sent(AuditChangeType::SendChatType).size() >= clanSaid.size() &&
               sent(AuditChangeType::SendGlobalChatType).size() >= globalSaid.size();
    });
    EXPECT_EQ(sent(AuditChangeType::SendChatType), clanSaid);
    EXPECT_EQ(sent(AuditChangeType::SendGlobalChatType), globalSaid);
}

TEST_F(SocialJourney, ANewMessageOfTheDayReplacesTheOldAndAnEmptyOneClearsIt) {
    StartInClan();
    Toggle("clanToggle");
    for (const char* message : {"Tea is cancelled", ""}) {
        NotificationTO change = News(NotificationType::ClanSettingsUpdated);
        change.clanSettingsUpdated.Ensure().clanSettings.Ensure().clanMotD = StringUtils::ToBase64(message);
        Deliver({change});
        EXPECT_FALSE(Shows("Tea is at four"));
        // The second round sends an empty text, which must remove the message left by the first:
        // one showing, then none.
        EXPECT_EQ(TimesShown("Tea is cancelled"), *message ? 1 : 0);
    }
}

// The button's row comes and goes over the list. Only a list at its top is laid out again for it: one scrolled into
// older lines keeps them where they are.
TEST_F(SocialJourney, ARequestMadeWhileReadingOlderLinesLeavesThemWhereTheyAre) {
    StartInClan();
    Toggle("clanToggle");
    std::vector<NotificationTO> lines;
    for (int line = 1; line <= 24; ++line) lines.push_back(ClanLine("Moss", "<" + std::to_string(line) + ">"));
    Deliver(lines);
    Run(1);
    ScrollLines(50, 9);
    Run(1);
    std::vector<BaseFeedItemView*> shown = Find("lines")->GetAllInChildren<BaseFeedItemView>();
    ASSERT_GT(shown.size(), 4u);
    std::ranges::sort(shown, std::greater{}, [](const BaseFeedItemView* view) { return view->node().Position().y; });
    // This kind of reference turns null if the node is destroyed. The later assertion therefore
    // catches a list that was rebuilt, where a plain reference would dangle.
    const Ref<Node> read = &shown[shown.size() / 2]->node();
    // At its top the list would be laid out again for the vanished button, and the check on the
    // line's position would mean nothing.
    ASSERT_GT(Find("lines")->GetInParents<UIDraggablePanel>()->GetScrolledAmountVertical(), 0.2f);
    const float before = read->Position().y;

    Click("requestTroops");
    EXPECT_FALSE(Find("requestTroops"));
    Frames(2);
    ASSERT_TRUE(read);
    EXPECT_NEAR(read->Position().y, before, 0.01f) << "the line being read moved";
    Screenshot("sidebar_requested_scrolled");
    Stage::Get().SetScreenSize(960, 720);
    Run(0.5f);
    Screenshot("sidebar_requested_scrolled_960x720");
}

TEST_F(SocialJourney, RequestedTroopsArriveAndGoIntoARaid) {
    StartInClan();
    Toggle("clanToggle");
    // The button's row takes up more than 50 units between the input row and the newest line. Once
    // it is gone less than 20 may remain.
    EXPECT_GT(RoomAboveTheLines(), 50);
    Screenshot("sidebar_request");
    Click("requestTroops");
    EXPECT_FALSE(Find("requestTroops"));
    Run(0.5f);
    EXPECT_LT(RoomAboveTheLines(), 20) << "the list takes back the button's room";
    Screenshot("sidebar_requested");
    // The request goes up in the chat, and the clan mates' gifts come in over some seconds.
    const auto requestsShown = [] { return Find("lines")->GetAllInChildren<RequestTroopFeedItemView>().size(); };
    // The player's own request and one from a clan mate.
    WaitFor([&] { return requestsShown() == 2; });
    const int room = profile().GetFreeDonatedTroopSpace();
    EXPECT_GT(room, 0);
    // The space has to shrink in steps: first some of it goes while some is left, and only later
    // does it reach zero.
    WaitFor([room] { return profile().GetFreeDonatedTroopSpace() < room; });
    EXPECT_GT(profile().GetFreeDonatedTroopSpace(), 0);
    EXPECT_EQ(requestsShown(), 2u);
    Screenshot("sidebar_request_filling");
    WaitFor([] { return profile().GetFreeDonatedTroopSpace() == 0; });
    Frames(3);
    // The player's own request offers no such button, and the wait until it was filled does not
    // change that for the clan mate's.
    EXPECT_EQ(FindAll("donate").size(), 1u) << "only the clan mate's request is still open";
    Toggle("clanToggle");
    BattleHelper::StartFindBattle(profile());
    WaitForWorld(TileWorldMode::Battle);
    Click(Slot("DONATEDTROOPS").node());
    TapTile({20, 1});
    Run(0.5f);
    // A single tap sends in all the donated troops, so exactly one input is recorded for them.
    EXPECT_EQ(Drops<AddDonatedTroopsToBattleInput>(), 1);
}

TEST_F(SocialJourney, DonatingUpToTheLimitClosesThePanel) {
    StartInClan();
    Toggle("clanToggle");
    Click("donate");
    for (int given = 0; given < 5; ++given) {
        if (given == 3) Screenshot("donate");
        // Checked before each click: the panel must stay open through the first four gifts and
        // close only after the fifth.
        ASSERT_TRUE(Current<DonateTroopsPanel>());
        Click("swordsman");
    }
    Run(1);
    EXPECT_FALSE(Current<DonateTroopsPanel>());
    EXPECT_FALSE(Find("donate"));
    EXPECT_TRUE(Shows("5 / 10"));
    Screenshot("sidebar_donated");

    Restart();
    // Read after a restart, so the count comes from the server: 8 swordsmen less 5. Each gift was
    // sent as a change of its own.
    EXPECT_EQ(profile().GetOwnedTroopByType("swordsman")->GetCount(), 3);
    EXPECT_EQ(gateway().Audits(AuditChangeType::DonateTroopType).size(), 5u);
    Toggle("clanToggle");
    EXPECT_TRUE(Shows("5 / 10"));
}

TEST_F(SocialJourney, ATroopThatNeedsTheServersConsentGoesOnlyWithIt) {
    // Set before the start, so the troop already carries the tag when the game loads.
    Troop("TRP_swordsman_1").entityTo->tags = "rpcDonate";
    StartInClan();
    Toggle("clanToggle");
    Click("donate");
    Click("swordsman");
    WaitForText("1 of 10");

    // Installed after the first gift has gone through, so the second meets a refusal on a request
    // that was open a moment before.
    gateway().On(ReqRepType::DonateTroop, [](sandbox::Realm&, const BaseReq&, BaseResp& response) {
        response.respDonateTroop.Ensure().acceptStatus = TroopDonationStatus::NoEnoughDonationSpace;
    });
    Click("swordsman");
    WaitForText("no room left");
    Click("ok");
    // The refused gift must leave both sides untouched: the request still stands at 1 and the
    // player still has 7 of the 8 swordsmen.
    WaitForText("1 of 10");
    EXPECT_EQ(profile().GetOwnedTroopByType("swordsman")->GetCount(), 7);
}

TEST_F(SocialJourney, WithoutGlobalChatTheDrawerHasOnePanelAndDropsItOnceClosed) {
    // Both flags are set before the start, as the drawer is built according to them.
    SetFlag(FeatureFlags::GlobalChat, false);
    SetFlag(FeatureFlags::WarchestViewing, false);
    StartInClan();
    EXPECT_FALSE(Find("globalToggle"));
    Toggle("clanToggle");
    EXPECT_FALSE(Find("warchestTab"));
    Say("Anybody home?");
    Click("perksTab");
    // The chat is behind the perks tab, so the badge counts although the drawer is open.
    WaitFor([this] { return TextOf("clanToggle/unread") == "1"; });
    Screenshot("sidebar_single");
    Click("chatTab");
    EXPECT_EQ(TextOf("clanToggle/unread"), "");
    Toggle("clanToggle");
    // Without a second chat the closed drawer keeps no panel at all, so the list must be gone and
    // not just hidden.
    EXPECT_FALSE(Find("lines"));
}

TEST_F(SocialJourney, TheNewsIsReadFromTheHudAndItsButtonLeadsToTheBuildingInTheShop) {
    Start();
    WaitFor([] { return Find("newsUnread"); });
    Click("news");
    EXPECT_TRUE(Shows("Better together"));
    // The story names the building as the shop does.
    EXPECT_TRUE(Shows("Build the " + Lang::GetString("guildhall_name") + " to join a clan"));
    Screenshot("news");
    Stage::Get().SetScreenSize(960, 720);
    Run(0.5f);
    Screenshot("news_narrow");
    Click("action");
    EXPECT_FALSE(Current<NewsFeedPanel>());
    ASSERT_TRUE(Current<ShopPanel>());
    EXPECT_TRUE(Find("guildhall/buy"));
    // The row stands at the Clan Gate's card.
    Run(1);
    Screenshot("news_to_the_shop");
    // The card and the frame hang under different parents, so their edges can be compared only in
    // world units.
    const Bounds frame = Widget::WorldBoundsOf(*Find("rowFrame"));
    const Bounds gate = Widget::WorldBoundsOf(*Find("guildhall"));
    EXPECT_GE(gate.min.x, frame.min.x);
    EXPECT_LE(gate.max.x, frame.max.x);
    Click("close");
    // Reading the story through to its button has cleared the mark on the news.
    EXPECT_FALSE(Find("newsUnread"));
}

TEST_F(SocialJourney, PopUpStoriesOpenOnceAndAButtonRunsItsMacro) {
    NewsFeedTO feed;
    feed.version = 7;
    // The second layout does not exist. Its story must still open as a pop-up and must not hold up
    // the other.
    for (const char* layout : {"LargeImageSmallTextWithCTA", "NoSuchLayout"}) {
        NewsFeedStoryTO& story = feed.stories.emplace_back();
        story.id = story.templateId = layout;
        story.status = NewsFeedStoryStatus::Live;
        story.popup = true;
        NewsFeedStoryItemTO& item = story.items.emplace_back();
        item.languageCode = "en";
        item.headerText = item.thumbnailText = "Harvest fair";
        item.bodyText = "Stalls, games and a prize for the largest marrow.";
        item.callToActionButtonText = "Come along";
        item.callToActionMacro.emplace_back().macroArguments = {"openshop"};
    }
    Start();
    // Registered once the game has started, so the feed comes with the restart. The handler keeps
    // a copy of it, because it also answers during the later restart.
    gateway().On(ReqRepType::GetNewsFeed, [feed](sandbox::Realm&, const BaseReq& request, BaseResp& response) {
        // A client that already holds version 7 is told there is nothing new and gets no feed, so
        // its stories must then come from its own store.
        response.respGetNewsFeed.Ensure().newNewsFeedExists = request.reqGetNewsFeed->currentVersion != feed.version;
        if (response.respGetNewsFeed->newNewsFeedExists) response.respGetNewsFeed->newsFeed = Encode(feed);
    });
    Restart();
    WaitFor([] { return Current<NewsFeedPanel>(); });
    // Puts away one of the two pop-ups. The other has to be there for the click on its button.
    Click("close");
    Screenshot("news_pop_up");
    Click("action");
    EXPECT_FALSE(Current<NewsFeedPanel>());
    EXPECT_TRUE(RootUI::GetCurrentPanel()) << "the shop";

    Restart();
    WaitFor([] { return Find("news"); });
    Run(1);
    // Pop-ups already seen must not open again, even though their stories can still be read from
    // the HUD.
    EXPECT_FALSE(Current<NewsFeedPanel>());
    Click("news");
    EXPECT_TRUE(Shows("largest marrow")) << "from the cache";
}

TEST_F(SocialJourney, AComingContestsButtonOpensItsStory) {
    gateway().Edit([this](const sandbox::Realm& realm) { content.contests = realm.content.contests; });
    // Leaves a single contest, so the button can belong to no other. If that row were missing,
    // `at(0)` below would throw instead of reading past the end.
    std::erase_if(content.contests, [](const ContestTemplate& row) { return row.id != "PT1_GOLD"; });
    content.contests.at(0).newsFeedRef = "fellowship";
    SetFlag(FeatureFlags::EventInidicator, true);
    SetFlag(FeatureFlags::EventInidicatorForPT, true);
    Start();
    WaitFor([] { return Find("newsUnread"); });
    EXPECT_FALSE(Find("newsEvent")) << "registration has not opened";
    // An hour later on the game's clock registration is open, which is what brings the button up.
    Restart(1h);
    WaitFor([] { return Find("newsEvent"); });
    Run(1);
    // Clears whatever opened by itself at the start, which could cover the button.
    RootUI::ClearAllPanels();
    Run(1);
    Screenshot("news_event_button");
    Click("newsEvent");
    EXPECT_TRUE(Shows("Better together"));
}

TEST_F(SocialJourney, ReportsAndSharedReplaysReachTheServerOnlyWhenConfirmed) {
    StartInClan();
    Toggle("clanToggle");
    Click("lines/more");
    Screenshot("sidebar_member_menu");
    Click("report");
    Click("reason2");
    Screenshot("report");
    Click("sendReport");
    // Turns down the confirmation, so nothing may be sent yet. The second try is confirmed, and
    // just one report is expected at the end.
    Click("cancel");
    Click("sendReport");
    Click("ok");
    Click("ok");
    EXPECT_FALSE(Current<ReportScreen>());
    ReportScreen::Show("rival-pip", "Pip", false, -1);
    EXPECT_FALSE(Find("reason2"));
    Click("close");

    int shared = 0;
    // The callback counts the replays really shared: cancelling must not call it, confirming calls
    // it once.
    ShareReplayPanel::Show([&] { ++shared; });
    Click("cancel");
    ShareReplayPanel::Show([&] { ++shared; });
    Click("words");
    // One character more than the field takes. The message that reaches the server has 60.
    Type(std::string(61, 'x'));
    Screenshot("share_replay");
    Click("confirm");
    EXPECT_EQ(shared, 1);

    // The restart gives waiting changes the chance to go out before the server's record is read.
    Restart();
    const auto reports = gateway().Audits(AuditChangeType::ReportToCSAgentType);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].reportToCSAgent->reportType, ReportType::OffensiveClanChatMessage);
    EXPECT_EQ(reports[0].reportToCSAgent->offensiveClide, "rival-bertram");
    const auto shares = gateway().Audits(AuditChangeType::ShareLastBattleType);
    ASSERT_EQ(shares.size(), 1u);
    EXPECT_EQ(StringUtils::FromBase64(shares[0].shareLastBattle->message), std::string(60, 'x'));
}

}  // namespace

}  // namespace bramble
