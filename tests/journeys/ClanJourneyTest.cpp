/*
 * Plays the clan screens as a user would, with clicks, typing and waits on named nodes, then
 * compares the text on screen with the client's profile and with the audits that the gateway has
 * recorded. Tests that need a clan from the outset get it through StartInClan, which changes the
 * sandbox realm and logs in again. Where a test restarts, the checks before it show what the
 * running client believes, and those after it show what came back from the gateway, so the two are
 * not duplicates. Panels stack, and several tests depend on closing the upper one before the lower
 * one, or a waiting one, can be seen.
 */
#include <gmock/gmock.h>

#include "army/perks/UserPerks.h"
#include "army/screens/TroopCampPanel.h"
#include "behaviours/village/ICanvasTroop.h"
#include "clans/ClanHandler.h"
#include "clans/screens/details/ClanDetails.h"
#include "clans/screens/search/FindClanPanel3.h"
#include "clans/screens/search/SearchClanPanel.h"
#include "clans/screens/search/WelcomeToClanPanel.h"
#include "clans/screens/settings/ClanSettingsPanel.h"
#include "config/GameConfig.h"
#include "economy/progress/UserXPLevel.h"
#include "platform/widgets/LabelWidget.h"
#include "platform/widgets/Widget.h"
#include "sandbox/answers/Clans.h"
#include "social/chat/ChatCommands.h"
#include "social/feed/FeedCollection.h"
#include "tests/support/screens/Journey.h"
#include "world/EntityLists.h"

namespace bramble {
namespace {

using testing::_;
using testing::ElementsAre;

class ClanJourney : public Journey {
public:
    ClanJourney() { PlayAs("oswin"); }

    // The running client has its profile already, so the membership written into the realm reaches
    // it with the Restart; clan() must not be used before that. ClanRoleTO::None is a plain member
    // here, not a player without a clan.
    void StartInClan(ClanRoleTO role) {
        Start();
        gateway().Edit([role](sandbox::Realm& realm) { sandbox::JoinClan(realm, "clan-acorn", role); });
        Restart();
    }
    // Usable only while the player is in a clan. The tests that leave one ask profile().GetClan()
    // instead.
    static Clan& clan() { return *Ref(profile().GetClan()); }
    /// The figures of gifted troops on the Muster Green.
    static std::ptrdiff_t GiftedFigures() {
        // Counted from the entities on the map and not from the profile, so that a test can set
        // the figures against GetDonatedTroops() and notice when one lags behind the other.
        const auto figures = ComponentsOf<ICanvasTroop>(map().getAllEntitiesByOwnerType(Owner_Defence));
        return std::ranges::count_if(figures, &ICanvasTroop::IsDonation);
    }
    static std::ptrdiff_t InFeed(NotificationType type) {
        return std::ranges::count(GameManager::FeedCollection()->FeedItems, type,
                                  [](const FeedItemPtr& item) { return item->notificationType; });
    }
    // Finds the row by the member's name, since a kick or a promotion can move the rows between
    // two calls. Rows count from 1, so the first is "item0000001". The action is clicked after the
    // loop, in the menu that the row's "more" has opened; a name that matches no row leaves no
    // such menu.
    void ChooseForMember(const std::string& name, const std::string& action) {
        WaitForPanel();
        for (int rank = 1; rank <= std::ssize(clan().GetMembers()); ++rank) {
            const std::string row = "item000000" + std::to_string(rank);
            if (TextOf(row + "/name") == name) Click(row + "/more");
        }
        Click(action);
    }
};

TEST_F(ClanJourney, AFoundedClanFliesItsFlagAndOutlastsARestart) {
    AddBuilding("DEC_flagClan_1");
    Start();
    // Without a clan the panel founds a new one; given profile().clan, as further down, it edits
    // that one.
    ClanSettingsPanel::Show(nullptr);
    Click("nameInput");
    Type("  B!");
    Click("save");
    ASSERT_TRUE(Current<ClanSettingsPanel>()) << "one letter is no name";
    Click("nameInput");
    // Typed on behind what the refused attempt left: "  B!" followed by "erry   Band" is saved as
    // "Berry Band", with the leading blanks and the mark gone and the three inner blanks folded
    // into one.
    Type("erry   Band");
    Screenshot("clan_create");
    Click("save");
    WaitFor([] { return Current<WelcomeToClanPanel>(); });
    Click("go");
    EXPECT_EQ(clan().GetName(), "Berry Band");

    ClanSettingsPanel::Show(profile().clan);
    Click("motdInput");
    Type("Jam today");
    Click("flagTab");
    Click("EmblemBerry");
    Click("white");
    Screenshot("clan_flag_editor");
    Click("clothTab");
    Click("FlagBasic02");
    Click("violet");
    Click("save");
    EXPECT_EQ(InFeed(NotificationType::UnknownNotificationType), 1) << "the message of the day";
    TapEntity(Building("flagClan"));
    Screenshot("clan_flag_in_village");

    Restart();
    FlagSettings expected;
    // The string holds the four picks made on the two tabs, though not in the order of the clicks,
    // which was EmblemBerry, white, FlagBasic02, violet.
    expected.PopulateFromString("FlagBasic02,white,EmblemBerry,violet");
    EXPECT_EQ(clan().ClanSettings->flagSetting, expected);
    EXPECT_EQ(clan().ClanSettings->clanMotD, "Jam today");
    EXPECT_EQ(profile().GetClanRole(), ClanRoleTO::Leader);
    Click("clanToggle");
    WaitForText("Jam today");
    EXPECT_EQ(TextOf("clanPanel/clanName"), "Berry Band");

    // A message cleared stays cleared at the next login.
    ClanSettingsPanel::Show(profile().clan);
    Click("motdInput");
    // The cursor has to stand behind the text, or the nine Backspaces for the nine characters of
    // "Jam today" would leave some of them.
    Hit(Key::End);
    for (std::size_t letter = 0; letter < std::string("Jam today").size(); ++letter) Hit(Key::Backspace);
    Click("save");
    EXPECT_EQ(clan().ClanSettings->clanMotD, "");
    Restart();
    EXPECT_EQ(clan().ClanSettings->clanMotD, "");
    EXPECT_EQ(clan().GetName(), "Berry Band");
}

TEST_F(ClanJourney, ASearchedClanTakesThePlayerInAndChats) {
    Start();
    FindClanPanel3::AddToRootUI();
    WaitForText("Acorn Alliance");
    Screenshot("clan_suggested");
    Click("friendsTab");
    Screenshot("clan_friends");
    Click("searchTab");
    Click("searchInput");
    Type("river");
    Click("search");
    Screenshot("clan_search");
    Click("clan-river");
    Screenshot("clan_details");
    Click("joinLeave");
    Click("ok");
    Click("close");
    WaitFor([] { return Current<WelcomeToClanPanel>(); });
    EXPECT_TRUE(Shows("You knock at the gate of Riverbank Rovers."));
    for (const char* covered : {"go", "flag", "clanName"})
        EXPECT_FALSE(Overlap(*Find("toast"), *Find(covered))) << "the toast lies over " << covered;
    Screenshot("clan_welcome");
    Click("go");
    EXPECT_EQ(clan().GetId(), "clan-river");
    EXPECT_EQ(InFeed(NotificationType::ClanChat), 1);

    SendChatCommand("Hello").execute();
    // One item is there from joining; the player's line and its answer make three. The wait
    // accepts more than three, and the exact count after the Restart then shows that logging in
    // neither doubles nor loses an item.
    WaitFor([] { return InFeed(NotificationType::ClanChat) >= 3; });
    Restart();
    EXPECT_EQ(InFeed(NotificationType::ClanChat), 3) << "the welcome, the line and its answer";
    EXPECT_FALSE(Current<WelcomeToClanPanel>());
}

// From the side bar's search a member is offered the other clans, and a clan joined from its results greets the
// player once the search is closed, since the welcome waits its turn behind the open panel.
TEST_F(ClanJourney, AMemberIsOfferedTheOtherClansAndSwitchesFromTheSearch) {
    StartInClan(ClanRoleTO::None);
    Click("clanToggle");
    Run(0.7f);
    SearchClanPanel::AddToRootUI();
    WaitForText("Order of the Thorn");
    EXPECT_TRUE(Find("clan-river"));
    EXPECT_FALSE(Find("clan-acorn")) << "not the player's own";
    Screenshot("clan_search_as_member");

    Click("searchInput");
    Type("thorn");
    Click("search");
    Click("clan-thorn");
    Click("joinLeave");
    Click("ok");
    // A fixed second instead of a wait on the membership: the toast comes with the request, while
    // the profile may change clans only later, when the toast could be gone.
    Run(1);
    EXPECT_TRUE(Shows("You knock at the gate of Order of the Thorn."));
    for (const char* covered : {"plank", "searchInput", "search", "close", "chatTab", "warchestTab", "shop"}) {
        // Asserted first because the next line dereferences what Find returns, which is null for a
        // node that is not there.
        ASSERT_TRUE(Find(covered)) << covered;
        EXPECT_FALSE(Overlap(*Find("toast"), *Find(covered))) << "the toast lies over " << covered;
    }
    Screenshot("clan_join_toast");
    WaitFor([] { return profile().GetClanId() == "clan-thorn"; });
    // Gives a welcome that came too early the time to show itself; checked at once, its absence
    // would prove little.
    Run(1);
    EXPECT_TRUE(Current<SearchClanPanel>());
    EXPECT_FALSE(Shows("You are one of us now.")) << "the welcome shows only once the search is closed";
    Click("close");
    WaitFor([] { return Current<WelcomeToClanPanel>(); });
    EXPECT_TRUE(Shows("Order of the Thorn"));
}

TEST_F(ClanJourney, WithoutTheGateThePlayerIsToldToBuildIt) {
    // A requirement that the player's village does not meet, put into the content before the
    // client starts.
    content.globalSettings->requiredBuildingForAlliance = "guildhall,9";
    Start();
    FindClanPanel3::AddToRootUI();
    WaitForText("Acorn Alliance");
    Click("clan-acorn");
    Click("joinLeave");
    Screenshot("clan_needs_gate");
    Click("ok");
    // Three seconds in which a join request could still reach the gateway, so that the empty audit
    // means that none was sent.
    Run(3);
    EXPECT_TRUE(gateway().Audits(AuditChangeType::RequestJoinClanType).empty());
}

TEST_F(ClanJourney, ALeaderPromotesKicksAndHandsOver) {
    StartInClan(ClanRoleTO::Leader);
    Click("clanToggle");
    Run(0.7f);
    // The side bar's own list stays open beneath the details. Once those are closed, its rows 001
    // to 003 tell whether it has followed the changes made above it.
    Click("membersTab");
    ClanDetails::AddToRootUIWithClan(profile().clan, ClanJoinType::Profile);
    ChooseForMember("Hazel Hopwood", "kick");
    Click("ok");
    EXPECT_FALSE(Shows("Hazel Hopwood"));
    ChooseForMember("Tansy Tiptoe", "promote");
    // The first promotion goes through without a question. The second hands over the leadership,
    // so it has to be confirmed, and it makes the player an Elder.
    ChooseForMember("Tansy Tiptoe", "promote");
    Click("ok");
    EXPECT_EQ(profile().GetClanRole(), ClanRoleTO::Elder);
    Click("close");
    EXPECT_EQ(TextOf("001/role"), "Elder");
    EXPECT_EQ(TextOf("003/name"), "Tansy Tiptoe");
    EXPECT_EQ(TextOf("003/role"), "Leader");

    Restart();
    EXPECT_EQ(gateway().Audits(AuditChangeType::KickFromnClanType).size(), 1u);
    // Two promotions, two audits: the player's own step down from Leader is part of the second and
    // sends no third.
    EXPECT_EQ(gateway().Audits(AuditChangeType::ChangeRoleType).size(), 2u);
    EXPECT_EQ(clan().FindLeader()->username, "Tansy Tiptoe");
    EXPECT_FALSE(clan().FindMember("rival-hazel"));
    EXPECT_EQ(profile().GetClanRole(), ClanRoleTO::Elder);
}

// The details stay open behind the settings, and must not go on offering the way out once the player is out.
TEST_F(ClanJourney, LeavingFromTheSettingsTurnsTheDetailsToAWayIn) {
    StartInClan(ClanRoleTO::Leader);
    const std::string me = profile().username();
    Click("clanToggle");
    Run(0.7f);
    Click("clanDetails");
    WaitForPanel();
    // Reads the rows from 1 upwards until a number is missing, so it relies on the list having no
    // gaps.
    const auto listed = [this] {
        std::vector<std::string> names;
        for (int rank = 1; Find("item000000" + std::to_string(rank)); ++rank)
            names.push_back(TextOf("item000000" + std::to_string(rank) + "/name"));
        return names;
    };
    EXPECT_EQ(TextOf("joinLeave/label"), "Leave");
    EXPECT_THAT(listed(), testing::Contains(me));
    Click("settingsReport");
    WaitForPanel();
    Click("leave");
    Click("ok");
    Run(1);

    ASSERT_TRUE(Current<ClanDetails>());
    EXPECT_FALSE(profile().GetClan());
    EXPECT_EQ(TextOf("joinLeave/label"), "Join");
    EXPECT_EQ(TextOf("settingsReport/label"), "Report");
    // Four rows remain, which shows that the list lost the player alone and was not simply
    // emptied.
    EXPECT_THAT(listed(), testing::AllOf(testing::SizeIs(4), testing::Not(testing::Contains(me))));
    Screenshot("clan_details_after_leaving");
    // Pressed to show that the button now does what its label says; the question is left
    // unanswered, so the player stays out.
    Click("joinLeave");
    EXPECT_TRUE(Shows("Join Acorn Alliance?"));
}

// The player's own line among the members follows what they have become: the honour of a raid at once, through the
// clan's feed, and a new level at the next fetch of the clan.
TEST_F(ClanJourney, ThePlayersOwnLineFollowsTheirHonourLevelAndGifts) {
    StartInClan(ClanRoleTO::None);
    // The level, the honour, the troops given, and the clan's honour.
    const auto ownLine = [this] {
        ClanDetails::AddToRootUIWithClan(profile().clan, ClanJoinType::Profile);
        WaitForPanel();
        std::vector<std::string> line;
        for (int rank = 1; Find("item000000" + std::to_string(rank)); ++rank) {
            const std::string row = "item000000" + std::to_string(rank);
            const Node* mine = Find(row + "/mine");
            if (mine && mine->IsActiveInHierarchy())
                line = {TextOf(row + "/level"), TextOf(row + "/honour"), TextOf(row + "/donated")};
        }
        line.push_back(TextOf("honour"));
        return line;
    };
    // Taken before anything changes, as the later checks are differences from these figures: 25
    // more honour for player and clan alike, three more troops, one more level.
    const std::string level = std::to_string(profile().Level().Level);
    const std::string nextLevel = std::to_string(profile().Level().Level + 1);
    const int honour = profile().honour;
    const int clanHonour = clan().GetClanHonourPoints();
    const int given = profile().troopsDonated;
    EXPECT_THAT(ownLine(),
                ElementsAre(level, std::to_string(honour), std::to_string(given), std::to_string(clanHonour)));
    Click("close");

    // As a won raid, the building work after it and a gift to a mate leave them.
    profile().honour += 25;
    profile().AddTroopsDonated(3);
    // LevelUp comes after the experience that the next level asks for has been added in full.
    profile().Level().AddXP(profile().Level().GetNextXPLevel()->xpRequired);
    profile().Level().LevelUp();
    WaitForSave();
    EXPECT_THAT(ownLine(), ElementsAre(_, std::to_string(honour + 25), std::to_string(given + 3),
                                       std::to_string(clanHonour + 25)));
    Screenshot("clan_details_own_line");
    Click("close");

    Restart();
    EXPECT_THAT(ownLine(), ElementsAre(nextLevel, std::to_string(honour + 25), std::to_string(given + 3),
                                       std::to_string(clanHonour + 25)));
}

// The mates who fill the player's request count the troops that they gave, as the clan's list shows them.
TEST_F(ClanJourney, MatesWhoFillARequestCountTheTroopsThatTheyGave) {
    StartInClan(ClanRoleTO::None);
    // Sums the gifts of all rows but the player's own, and closes the panel again so that it can
    // be called a second time.
    const auto givenByMates = [this] {
        ClanDetails::AddToRootUIWithClan(profile().clan, ClanJoinType::Profile);
        WaitForPanel();
        int given = 0;
        for (int rank = 1; Find("item000000" + std::to_string(rank)); ++rank) {
            const std::string row = "item000000" + std::to_string(rank);
            const Node* mine = Find(row + "/mine");
            if (!mine || !mine->IsActiveInHierarchy()) given += std::stoi(TextOf(row + "/donated"));
        }
        Click("close");
        return given;
    };
    const int before = givenByMates();
    profile().TryRequestTroops();
    WaitFor([] { return profile().GetFreeDonatedTroopSpace() == 0; });
    const auto received = std::ssize(profile().GetDonatedTroops());
    // With more than one troop received, a list that counted one gift for the whole request would
    // not pass.
    ASSERT_GT(received, 1);
    // The client learns of its mates' gifts with the clan that the next login brings.
    Restart();
    EXPECT_EQ(givenByMates(), before + received);
}

TEST_F(ClanJourney, HoldingTheFlagForAFewSecondsMailsTheReport) {
    StartInClan(ClanRoleTO::None);
    profile().Settings().advancedMode = true;
    ClanDetails::AddToRootUIWithClan(profile().clan, ClanJoinType::Profile);
    WaitForPanel();
    const Vector2 flag = PointOf(*Find("flagHolder"));
    // The first hold is too short and the second too long, so the span that counts lies somewhere
    // between 1.5 and 5.5 seconds and includes 3. The hold that works must come last, since each
    // round begins by checking that nothing has been opened yet.
    for (const float seconds : {1.5f, 5.5f, 3.f}) {
        EXPECT_TRUE(openedAddresses.empty()) << "before the hold of " << seconds;
        InputFeed::Press(flag);
        Run(seconds);
        InputFeed::Release(flag);
        Frames(2);
    }
    ASSERT_EQ(openedAddresses.size(), 1u);
    EXPECT_TRUE(openedAddresses[0].starts_with("mailto:?subject=AllianceReport&body=%22Acorn%20Alliance%22"))
        << openedAddresses[0];
}

TEST_F(ClanJourney, LeavingTakesTheFeedTheTroopsAndThePerksButNotTheGlobalChat) {
    StartInClan(ClanRoleTO::None);
    SendGlobalChatCommand("Hello, hedge").execute();
    profile().TryRequestTroops();
    WaitFor([] { return profile().GetFreeDonatedTroopSpace() == 0; });
    EXPECT_EQ(profile().Perks().clanLevel, 3);
    // Each card of the army names its donor whole, in letters nearly as large as an own troop's count.
    TroopCampPanel::AddToRootUI();
    WaitForPanel();
    Screenshot("army_donated_troops");
    const auto lineHeight = [](const LabelWidget& label) {
        // A text has one line more than it has breaks: a label printed 40 high with one break has
        // lines of 20.
        return label.PrintedSize().y / static_cast<float>(std::ranges::count(label.WrappedText(), '\n') + 1);
    };
    const float ownLine = lineHeight(*Find("00/count")->Get<LabelWidget>());
    int donated = 0;
    for (int slot = 0; Find(fmt::format("{:02}", slot)); ++slot) {
        const auto& count = *Find(fmt::format("{:02}/count", slot))->Get<LabelWidget>();
        const auto spaced = [](std::string text) {
            std::ranges::replace(text, '\n', ' ');
            return text;
        };
        // With its line breaks turned back into blanks, the wrapped text must equal the label's
        // full text, which shows that nothing was cut off.
        EXPECT_EQ(spaced(count.WrappedText()), spaced(count.text));
        EXPECT_GE(lineHeight(count), 0.85f * ownLine) << count.text;
        EXPECT_GE(Widget::WorldBoundsOf(count.node()).min.y,
                  Widget::WorldBoundsOf(*Find(fmt::format("{:02}/head", slot))).max.y)
            << count.text << " lies over the portrait";
        donated += count.text.find("from") != std::string::npos;
    }
    // Makes sure that the loop has really met cards with a donor's name, as its checks would also
    // pass on own troops alone.
    EXPECT_GT(donated, 1);
    Stage::Get().SetScreenSize(960, 720);
    Run(0.5f);
    Screenshot("army_donated_troops_960x720");
    Stage::Get().SetScreenSize(1280, 720);
    Run(0.5f);
    Click("close");
    WaitFor([] { return GiftedFigures() == std::ssize(profile().GetDonatedTroops()); });
    // The count of zero after leaving says something only if figures stood there before.
    ASSERT_GT(GiftedFigures(), 1);

    ClanDetails::AddToRootUIWithClan(profile().clan, ClanJoinType::Profile);
    Click("joinLeave");
    Click("ok");
    EXPECT_TRUE(profile().GetDonatedTroops().empty());
    Frames(2);
    EXPECT_EQ(GiftedFigures(), 0) << "the gifts' figures leave with the gifts";
    EXPECT_EQ(profile().Perks().clanLevel, 0);
    // The global line and its answer are the whole feed, so nothing of the clan's is left in it.
    EXPECT_EQ(std::ssize(GameManager::FeedCollection()->FeedItems), 2);
    EXPECT_EQ(InFeed(NotificationType::GlobalChat), 2);
    Restart();
    EXPECT_FALSE(profile().GetClan());
}

}  // namespace

}  // namespace bramble
