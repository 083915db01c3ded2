/*
 * Checks the panel that tells a clan member after a raid which contest prize comes next and how
 * many points are missing. Each case builds a contest record from a best and a latest score, puts
 * the panel up on an emptied root and reads its texts. The best score picks the prize, the latest
 * one sets the distance.
 */
#include "contests/enrolment/ActiveAllianceContest.h"
#include "contests/screens/popups/ContestPopups.h"
#include "proto/state/Contests.pb.h"
#include "tests/support/ClanFixture.h"
#include "tests/support/screens/PanelFixture.h"
#include "ui/Ui.h"

namespace bramble {
namespace {

// The harvest hunt's prizes come at 100, 500 and 1,500 points.
class PostBattleContest : public WithClan<PanelFixture> {
public:
    // Content and clan membership are set up before the game starts.
    PostBattleContest() {
        UseBuiltInContent();
        BeMember(ClanRoleTO::None);
        Start();
    }

    void ShowAfterARaid(int best, int now) {
        ContestTO record;
        record.contestId = "AVE1";
        record.maxScore = best;
        record.score = now;
        record.status = ContestStatusTO::CSInProgress;
        auto contest = std::make_shared<ActiveAllianceContest>();
        contest->PopulateFromTO(&record);
        // Clears the panel of the case before, so that the texts read belong to this one.
        UIUtils::RemoveAllChildren(RootUI::FindRootUI()->node());
        PostBattleContestElement::AddToParent(RootUI::FindRootUI()->node(), contest);
        Run(0.2f);
    }
};

TEST_F(PostBattleContest, TheNextPrizeIsTheFirstAboveTheBestScoreAndTheDistanceIsFromTheLatest) {
    struct Case {
        int best, now;
        const char* prize;
        const char* about;
        const char* toGo;
    };
    // A best of 300 passes 100 and leads to the prize at 500, and 500 - 250 gives 250 to go. A
    // best of exactly 500 has that prize already, so 1,500 is next, and from -20 that is 1,520
    // away.
    for (const auto& [best, now, prize, about, toGo] :
         {Case{300, 250, "8,000 Dew", "A brimming barrel for every member of the clan.", "250 points to go"},
          Case{0, 0, "2,000 Acorns", "The first basket, for every member of the clan.", "100 points to go"},
          Case{500, -20, "60 Berries", "The feast at the top of the ladder, for every member.",
               "1,520 points to go"}}) {
        ShowAfterARaid(best, now);
        EXPECT_EQ(TextOf("prize"), prize) << best;
        EXPECT_EQ(TextOf("about"), about) << best;
        EXPECT_EQ(TextOf("toGo"), toGo) << best;
    }
    // No prize lies above 1,500, so no distance is shown.
    ShowAfterARaid(1500, 1500);
    EXPECT_FALSE(Shows("points to go"));
}

// The prize is called by its own name, not by what it pays.
TEST_F(PostBattleContest, ThePrizeGoesByTheNameThatTheContentGivesIt) {
    for (ContestTemplate& contest : content.document.contests)
        for (ContestRewardTemplate& reward : contest.rewards)
            if (reward.id == "AVE1_2") reward.rewardNameKey = "band_climbing";
    // The game started in the constructor, so the edited content has to be installed again.
    content.Install();
    ShowAfterARaid(300, 250);
    EXPECT_EQ(TextOf("prize"), "Climbing");
}

}  // namespace
}  // namespace bramble
