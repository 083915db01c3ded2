/*
 * Checks what leaderboard separators and rows show, by adding the widgets to the UI root and
 * reading the log, their bounds or their labels. Bounds and labels are read after a short Run, so
 * that the widgets have had time to update. The bounds of prizes and bands are taken relative to
 * their own separator, which lets separators be compared wherever they stand.
 */
#include <gmock/gmock.h>

#include "contests/enrolment/ActivePersonalContest.h"
#include "contests/screens/boards/ClanTournamentLeaderboard.h"
#include "contests/screens/boards/LeaderboardRows.h"
#include "contests/screens/boards/LeagueLeaderboard.h"
#include "contests/screens/boards/RoomLeaderboard.h"
#include "platform/widgets/Widget.h"
#include "profile/UserProfile.h"
#include "proto/content/Contests.pb.h"
#include "proto/state/Contests.pb.h"
#include "tests/support/screens/PanelFixture.h"
#include "ui/Ui.h"
#include "ui/symbols/CurrencySymbols.h"

namespace bramble {
namespace {

class LeaderboardRows : public PanelFixture {
public:
    // The content is chosen first, because Start runs the game with it.
    LeaderboardRows() {
        UseBuiltInContent();
        Start();
    }

    /// A room's row, whose score is the points in the tournament.
    LeaderboardItem& RoomRow() { return *RootUI::Add<LeaderboardItem>("UI/RoomLeaderboardItem"); }
};

TEST_F(LeaderboardRows, ASeparatorNamesTheKindOfEachRewardThatItLeavesOut) {
    ContestRewardTemplate building;
    building.rewardType = "building";
    ContestRewardTemplate trophy;
    trophy.rewardType = "trophy";
    // The rewards are handed over by address, so they are kept in local variables that outlive the
    // call. "trophy" is not a kind that the separator recognises, so it is logged as 'Unknown'.
    RootUI::Add<RoomLeaderboardSeparator>("UI/RoomLeaderboardSeparator")->SetRewards({&building, &trophy});
    EXPECT_TRUE(log->Has("Skipping adding reward 'Building' to leaderboard."));
    EXPECT_TRUE(log->Has("Skipping adding reward 'Unknown' to leaderboard."));
}

// The prizes read in the order of the rewards, and a longer row grows to the left, within the plank.
TEST_F(LeaderboardRows, ASeparatorsPrizesReadInOrderAndGrowToTheLeft) {
    const auto prize = [](const char* resource, int quantity) {
        ContestRewardTemplate reward;
        reward.rewardType = "currency";
        reward.rewardObject = resource;
        reward.rewardQuantity = quantity;
        return reward;
    };
    const ContestRewardTemplate gems = prize("premium", 40);
    const ContestRewardTemplate acorns = prize("solid", 5000);
    auto& one = *RootUI::Add<RoomLeaderboardSeparator>("UI/RoomLeaderboardSeparator");
    one.SetRewards({&gems});
    auto& two = *RootUI::Add<RoomLeaderboardSeparator>("UI/RoomLeaderboardSeparator");
    two.SetRewards({&gems, &acorns});
    Run(0.1f);

    const auto prizes = [](const RoomLeaderboardSeparator& separator) {
        std::vector<Bounds> boxes;
        // Each prize has one CurrencyLabelSymbol, so these boxes stand for the prizes. They come
        // in the order in which the labels are found, which the test takes for the order of the
        // rewards.
        for (const auto* label : separator.node().GetAllInChildren<CurrencyLabelSymbol>())
            boxes.push_back(Widget::BoundsOf(label->node(), separator.node()));
        return boxes;
    };
    const std::vector<Bounds> alone = prizes(one);
    const std::vector<Bounds> pair = prizes(two);
    ASSERT_EQ(alone.size(), 1u);
    ASSERT_EQ(pair.size(), 2u);
    EXPECT_LT(pair[0].max.x, pair[1].min.x) << "the first reward stands first, clear of the second";
    EXPECT_LT(pair[0].min.x, alone[0].min.x) << "the longer row reaches further left";
    // The left limit comes from the band of the shorter row and serves for the longer one as well,
    // since each box is relative to its own separator.
    const Bounds band = Widget::BoundsOf(*one.node().FindChild("band"), one.node());
    for (const Bounds& prize : {alone[0], pair[0], pair[1]}) {
        EXPECT_GT(prize.min.x, band.min.x);
        EXPECT_LT(prize.max.x, Widget::BoundsOf(one.node()).max.x) << "within the plank";
    }
}

// Every board's separator starts its band's name at one place on the plank, clear of the rivet at its end.
TEST_F(LeaderboardRows, EverySeparatorNamesItsBandClearOfThePlanksRivet) {
    const Node* separators[] = {
        &RootUI::Add<LeagueLeaderboardSeparator>("UI/LeagueLeaderboardSeperator")->node(),
        &RootUI::Add<RoomLeaderboardSeparator>("UI/RoomLeaderboardSeparator")->node(),
        &RootUI::Add<ClanTournamentLeaderboardSeparator>("UI/ContestTieredLeaderboardSeperator")->node(),
    };
    Run(0.1f);
    std::vector<float> insets;
    for (const Node* separator : separators) {
        const Bounds plank = Widget::BoundsOf(*separator);
        const Bounds band = Widget::BoundsOf(*separator->FindChild("band"), *separator);
        // How far the band starts from the plank's left end: a plank from -300 and a band from
        // -250 give 50.
        insets.push_back(band.min.x - plank.min.x);
    }
    // The third board is the yardstick, and the others may differ from it by half a unit at most.
    EXPECT_THAT(insets, testing::Each(testing::FloatNear(insets[2], 0.5f))) << "the contest's board, clear of it";
}

// A name is shown as the player has it, even none; only a player in a tournament has a score and rank of it.
TEST_F(LeaderboardRows, ARoomRowShowsTheTournamentOnlyOfAPlayerInOne) {
    PlayerTournamentTO entry;
    entry.clide = "rook";
    entry.contestId = "PT1_GOLD";
    entry.tournamentRoomId = "room1";
    entry.score = 420;
    UserProfile entered;
    entered.PopulateFromPlayerTournamentTO(entry);
    // Stops here if the entry produced no active contest, as the next line dereferences it.
    ASSERT_TRUE(entered.activePersonalContest);
    // Differs from the 7 passed to SetProfile, so the test can tell that the row shows the
    // contest's own rank.
    entered.activePersonalContest->rankText = "03";
    RoomRow().SetProfile(entered, 7, "Hedgerow", false);

    UserProfile outsider;
    outsider.clide = "wren";
    // There is no tournament here, so the 7 passed in is shown as the rank, padded to "07".
    RoomRow().SetProfile(outsider, 7, "", false);
    Run(0.1f);

    // The checks below take the rows in the order they were added, the entered player first.
    const std::vector<Node*> rows = FindAll("look0");
    ASSERT_EQ(rows.size(), 2u);
    const auto text = [](const Node& row, const std::string& label) {
        return row.FindDescendant(label)->Get<LabelWidget>()->text;
    };
    EXPECT_EQ(text(*rows[0], "score0"), "420");
    EXPECT_EQ(text(*rows[0], "rank0"), "03");
    EXPECT_EQ(text(*rows[1], "score0"), "");
    EXPECT_EQ(text(*rows[1], "rank0"), "07");
    EXPECT_EQ(text(*rows[1], "name0"), "");
}

}  // namespace
}  // namespace bramble
