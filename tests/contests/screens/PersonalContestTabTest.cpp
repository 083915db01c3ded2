/*
 * Checks which block the personal contest tab shows, as the clock and the player's entry decide
 * it. A test of the tab calls Begin first, since that trims the content, notes the opening time
 * and starts the game; At then moves the clock relative to that opening, Enter puts an entry on
 * record where one is needed, and ShowTab brings up a fresh tab. Later changes reach a tab already
 * on show through a status update. The remaining tests look at the countdown, the layout under a
 * new height and the refusal of an unknown phase.
 */
#include <fmt/format.h>
#include <gmock/gmock.h>

#include "config/Lang.h"
#include "contests/ContestHelper.h"
#include "contests/enrolment/ActivePersonalContest.h"
#include "contests/screens/tabs/PersonalContestTab.h"
#include "platform/widgets/ClipPanel.h"
#include "proto/content/Contests.pb.h"
#include "tests/support/screens/PanelFixture.h"
#include "ui/Ui.h"

namespace bramble {
namespace {

using enum ContestTabState;

// The acorn cup opens for 23.5 hours after an hour's notice, and each entry runs for 24 hours from its opening.
class PersonalContestTabs : public PanelFixture {
public:
    /// Half an hour before the cup opens. The harvest hunt, a clan contest, is on show from then too.
    void Begin(bool withClanContest = false) {
        UseBuiltInContent();
        // Keeps the cup, and the clan contest only on request, so that no other contest can become
        // the active one.
        std::erase_if(content.document.contests, [withClanContest](const ContestTemplate& row) {
            return row.id != "PT1_GOLD" && !(withClanContest && row.id == "AVE1");
        });
        // A title and a picture of its own for each phase that has one.
        ContestTemplate& cup = Cup();
        // Cup() is looked up after the erase, which shifts the rows and would leave an earlier
        // reference on the wrong one. The texts differ from phase to phase so that a mix-up shows.
        cup.comingSoonHeader = "harvestHunt_name";
        cup.declareHeader = "PT_EnrollNow";
        cup.ComingSoonGraphic = "jpgs/contests/Harvest";
        cup.enrolledGraphic = "jpgs/contests/Cup";
        cup.postSideGraphic = "jpgs/Store/FillSolid1";
        opens = DateTime::FromUnixMs(cup.registrationStart);
        // Half an hour before opening lies inside the hour's notice, so the cup is already
        // announced when the game starts.
        clock.Set(opens.AddMinutes(-30));
        Start();
    }

    // Looks the row up afresh on each call and dereferences the result unchecked, so PT1_GOLD must
    // still be in the document.
    ContestTemplate& Cup() { return *std::ranges::find(content.document.contests, "PT1_GOLD", &ContestTemplate::id); }

    /// Moves the clock and lets the contests catch up with it, before a tab comes up.
    void At(TimeSpan sinceOpening) {
        clock.Set(opens + sinceOpening);
        RunFrames(2);
    }

    /// An entry on record as running, whatever the clock says.
    ActivePersonalContest& Enter() {
        // The profile shares ownership of the entry, so the returned reference stays good until
        // activePersonalContest is replaced.
        auto entry = std::make_shared<ActivePersonalContest>();
        entry->Enroll(*ContestHelper::FindById("PT1_GOLD"), "room1");
        profile().activePersonalContest = entry;
        return *entry;
    }

    PersonalContestTab& ShowTab() {
        // The earlier tab goes first, or Find could hit a block of the old one.
        UIUtils::Destroy(shownTab);
        auto& tab = *RootUI::Add<PersonalContestTab>("UI/sidebar/PersonalContestTab");
        shownTab = &tab;
        // 245 is half of the 490 set as the height.
        tab.node().SetLocalY(245);
        tab.SetHeight(490);
        Run(0.2f);
        return tab;
    }

    /// The names of the blocks on show.
    std::vector<std::string> Shown() {
        // Find serves here as the test for being on show, while FindChild, used further down, also
        // reaches hidden blocks. The names come back in the order of this list.
        std::vector<std::string> names;
        for (const char* name : {"soon", "open", "running", "judging", "over"}) {
            if (Find(name)) names.emplace_back(name);
        }
        return names;
    }

    DateTime opens;
    Ref<PersonalContestTab> shownTab;
};

TEST_F(PersonalContestTabs, EachMomentShowsItsOwnBlock) {
    // The pointers to members name the field of the cup that the title and the picture must come
    // from, so one loop can check different fields for each phase.
    struct Case {
        TimeSpan at;
        bool entered, rewarded;
        const char* block;
        const char* buttonKey;  // empty for none
        const char* bodyKey;    // empty for a hidden subtitle
        std::string ContestTemplate::*title;
        std::string ContestTemplate::*picture;
    };
    // At 23h 30min registration closes, so a player without an entry sees the end at once. One
    // with an entry goes on: running at 23h 45min, judging a minute after the 24 hours are up, and
    // over only when the reward has been given.
    const Case cases[] = {
        {-30min, false, false, "soon", "", "contest_soon", &ContestTemplate::comingSoonHeader,
         &ContestTemplate::ComingSoonGraphic},
        {0min, false, false, "open", "PT_EnrollNow", "acornCup_body", &ContestTemplate::declareHeader,
         &ContestTemplate::enrolledGraphic},
        {23h + 30min, false, false, "over", "", "contest_thanks", &ContestTemplate::overHeader,
         &ContestTemplate::postSideGraphic},
        {23h + 45min, true, false, "running", "PT_ViewMyRoom", "", &ContestTemplate::name,
         &ContestTemplate::enrolledGraphic},
        {24h + 1min, true, false, "judging", "PT_ViewMyRoom", "RewardsComingSoonDesc", &ContestTemplate::name,
         &ContestTemplate::enrolledGraphic},
        {24h + 2min, true, true, "over", "", "contest_thanks", &ContestTemplate::overHeader,
         &ContestTemplate::postSideGraphic},
    };
    Begin();
    int step = 0;
    for (const Case& shown : cases) {
        SCOPED_TRACE(shown.block);
        At(shown.at);
        // Clears what the case before left behind, since an entry would change the block for a
        // player who has none.
        profile().activePersonalContest = nullptr;
        if (shown.entered) Enter().rewarded = shown.rewarded;
        ShowTab();
        EXPECT_THAT(Shown(), testing::ElementsAre(shown.block));
        const std::string block = shown.block;
        EXPECT_EQ(Find(block + "/box/act") != nullptr, *shown.buttonKey != '\0');
        if (*shown.buttonKey) EXPECT_EQ(TextOf(block + "/box/act"), Lang::GetString(shown.buttonKey));
        EXPECT_EQ(Find(block + "/box/about") != nullptr, *shown.bodyKey != '\0');
        if (*shown.bodyKey) EXPECT_EQ(TextOf(block + "/box/about"), Lang::GetString(shown.bodyKey));
        EXPECT_EQ(TextOf(block + "/box/header"), Lang::GetString(Cup().*shown.title));
        EXPECT_EQ(Find(block + "/picture/poster")->Get<UIImageWithPathSymbol>()->Path, Cup().*shown.picture);
        Screenshot(fmt::format("personal_tab_{}_{}", ++step, shown.block));
    }
}

TEST_F(PersonalContestTabs, AClanContestLeavesTheTabAsItWas) {
    Begin(true);
    At(1h);
    // Both contests are on show at this time. Unless the clan contest is the active one, the empty
    // tab below would prove nothing.
    ASSERT_FALSE(ContestHelper::GetActive()->IsPersonalContest());
    ShowTab();
    EXPECT_THAT(Shown(), testing::IsEmpty());
    // The first check covers a tab coming up, this one a tab that is told of a change while it is
    // up.
    ContestHelper::TriggerStatusUpdated();
    Run(0.2f);
    EXPECT_THAT(Shown(), testing::IsEmpty());
}

TEST_F(PersonalContestTabs, AStatusUpdateMovesTheTabOn) {
    Begin();
    At(1h);
    ShowTab();
    EXPECT_THAT(Shown(), testing::ElementsAre("open"));
    // The entry is made while the tab is up, so it takes the status update to carry the change
    // over.
    Enter();
    ContestHelper::TriggerStatusUpdated();
    Run(0.2f);
    EXPECT_THAT(Shown(), testing::ElementsAre("running"));
}

TEST_F(PersonalContestTabs, TheTimeCountsDownOnceASecondAndThenSaysThePhaseIsOver) {
    Begin();
    // Two minutes before registration closes, so the text holds minutes as well as seconds.
    At(23h + 28min);
    auto& tab = ShowTab();
    const std::string before = TextOf("open/box/time");
    EXPECT_THAT(before, testing::HasSubstr("m "));
    // ShowTab has already run 0.2 s. This makes 0.7 s, still under a second, and the next run
    // makes 1.3 s, which is past it.
    Run(0.5f);
    EXPECT_EQ(TextOf("open/box/time"), before);
    Run(0.6f);
    EXPECT_NE(TextOf("open/box/time"), before);

    // A phase whose end has passed before anything moved the tab on.
    auto& open = *tab.node().FindChild("open")->Get<PersonalContestTabContent>();
    // One minute past the end at 23h 30min. No frame runs between here and SetState, so the tab
    // cannot move on to another block first.
    clock.Set(opens + 23h + 31min);
    open.SetState(ReadyToEnroll);
    EXPECT_TRUE(open.IsPhaseOver());
    EXPECT_EQ(TextOf("open/box/time"), Lang::GetString("ContestPeriodOver_ReadyToEnroll"));
}

TEST_F(PersonalContestTabs, EveryBlockReachesDownToTheSideBarsHeight) {
    Begin();
    At(0min);
    auto& tab = ShowTab();
    // The new height comes after ShowTab has set 490, and the loop reads blocks that are not on
    // show as well, so a hidden block may not keep the old size.
    tab.SetHeight(400);
    for (const char* name : {"soon", "open", "running", "judging", "over"}) {
        SCOPED_TRACE(name);
        Node& block = *tab.node().FindChild(name);
        // The box goes down by the whole height, 400, and the picture by half of it, 200.
        EXPECT_FLOAT_EQ(block.FindChild("box")->LocalPosition().y, -400);
        const auto& picture = *block.FindChild("picture")->Get<ClipPanel>();
        EXPECT_FLOAT_EQ(picture.node().LocalPosition().y, -200);
        EXPECT_FLOAT_EQ(picture.clipRange.y, -6);
        EXPECT_FLOAT_EQ(picture.clipRange.w, 402);
        EXPECT_FLOAT_EQ(picture.clipRange.z, 400);
    }
}

TEST_F(PersonalContestTabs, APhaseOutsideTheListIsRefused) {
    EXPECT_THAT([] { PersonalContestTabContent::MakePhase(static_cast<ContestTabState>(7)); },
                testing::ThrowsMessage<std::logic_error>(testing::StrEq("Unknown state 7")));
}

}  // namespace
}  // namespace bramble
