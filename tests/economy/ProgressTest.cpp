/*
 * Checks what a player gains by playing: experience, levels and achievements. Experience comes
 * from building times and from raids, and a level up spends part of it and keeps the rest.
 * Achievements match events by name and parameter, save their progress as they go, and are
 * compared with the platform's records at sign-in. Those tests read progress back through a new
 * Achievements object, so they see what was saved and not what is in memory.
 */
#include "battle/BattleInputReplay.h"
#include "battle/BattleOutcome.h"
#include "economy/progress/Achievements.h"
#include "economy/progress/LevelUpCommand.h"
#include "economy/progress/UserXPLevel.h"
#include "economy/progress/XPGainConversions.h"
#include "platform/system/Preferences.h"
#include "profile/login/LoginStrategies.h"
#include "tests/support/EconomyFixture.h"

namespace bramble {
namespace {

using Experience = EconomyFixture;

TEST_F(Experience, ALevelUpKeepsTheSurplus) {
    Start();
    profile().Level().AddXP(450);
    LevelUpCommand(profile()).execute();

    const BaseAuditChange& change = audits.at(0);
    EXPECT_EQ(std::tuple(change.levelBefore, change.levelAfter, change.xpBefore), std::tuple(1, 2, 450));
    // 450 less the 200 that the level costs. This surplus is carried into level 2.
    EXPECT_EQ(change.levelUp->initialXP, 250);
    EXPECT_EQ(EventsNamed("user_level_2").size(), 1u);

    // 250 is not enough for the next level, so the call is logged as an error and the level stays
    // at 2.
    profile().Level().LevelUp();
    EXPECT_EQ(profile().Level().Level, 2);
    EXPECT_TRUE(log->Has(ErrorCode::GAMELOGIC_ERROR));
}

TEST_F(Experience, BuildingsGiveTheRootOfTheirMinutesAndRaidsTheCastlesLevel) {
    // 3,599 s is just under 60 minutes. The root is about 7.7, cut to 7.
    content.Building("DEF_cannon_2").buildSec = 3599;
    Start();
    const BuildingTemplate& cannon = Building("DEF_cannon_2");
    EXPECT_EQ(XPGainConversions::GetXPGainForBuilding(cannon, &Building("DEF_cannon_1")), 7);
    EXPECT_EQ(XPGainConversions::GetXPGainForBuilding(cannon, &cannon), 7);
    // The second template has to be of the same building; with a wall's there is nothing to gain.
    EXPECT_EQ(XPGainConversions::GetXPGainForBuilding(cannon, &Building("BLD_wall_2")), 0);

    PlayerStateTO rival = PlayerState("rival");
    // The wall stands first in the list, so the castle has to be searched for and not just taken
    // from the front.
    AddBuilding(rival, "BLD_wall_2", {5, 5});
    AddBuilding(rival, "BLD_castle_3", {10, 10});
    BattleOutcome outcome;
    outcome.inputReplay = std::make_shared<BattleInputReplay>();
    outcome.inputReplay->initialDefenseState = rival;
    // The gain depends on the castle falling. Until then it is 0, afterwards the castle's level,
    // 3.
    EXPECT_EQ(XPGainConversions::GetXPGainForBattleOutcome(outcome), 0);
    outcome.castleDestroyed = true;
    EXPECT_EQ(XPGainConversions::GetXPGainForBattleOutcome(outcome), 3);
}

class AchievementTracking : public EconomyFixture {
protected:
    AchievementTracking() {
        // One that keeps the largest amount and asks for a parameter, one that adds up and takes
        // any parameter, and one with no quantity at all.
        content.document.achievements = {
            {.id = "castle",
             .eventName = "upgradeBuilding",
             .parameter = "castle",
             .quantity = 5,
             .playId = "p_castle"},
            {.id = "trainer", .eventName = "buildTroop", .quantity = 3, .isCumulative = 1, .playId = "p_trainer"},
            {.id = "broken", .eventName = "winBattle"}};
        Start();
    }

    // As the next run of the game would read it.
    static AchievementProgress Saved(const std::string& id) { return Achievements().progress.GetProgress(id); }
};

TEST_F(AchievementTracking, TheLargestAmountCountsUnlessTheyAddUp) {
    Achievements::TrackEvent("UPGRADEBUILDING", "Castle", 3);
    Achievements::TrackEvent("upgradeBuilding", "castle", 2);
    Achievements::TrackEvent("upgradeBuilding", "wall", 5);
    Achievements::TrackEvent("upgradeBuilding", 5);
    // 3 of 5 is 60 percent, stored a hundred-thousandth part higher. The later 2 does not lower
    // it, and neither the wall nor the event without a parameter counts for the castle.
    EXPECT_NEAR(Saved("castle").percentComplete, 60.0006, 1e-4);

    for (int i = 0; i < 3; ++i) {
        // Read before each event, so after two of three it is still open and the third completes
        // it.
        EXPECT_FALSE(Saved("trainer").completed);
        Achievements::TrackEvent("buildTroop", "archer");
    }
    // Going on after completion does not raise the percentage any further.
    Achievements::TrackEvent("buildTroop", 50);
    EXPECT_TRUE(Saved("trainer").completed);
    EXPECT_NEAR(Saved("trainer").percentComplete, 100.001, 1e-4);
}

TEST_F(AchievementTracking, NeitherBrokenContentNorABrokenSaveSpoilsTheNextSave) {
    // JSON cut off in the middle, which must not stop the next event from being saved.
    Preferences::SetString("pref.achievements", "{\"progress\":[3");
    Achievements::TrackEvent("winBattle");
    EXPECT_TRUE(Saved("broken").completed);
    // With no quantity to divide by, the percentage must still be an ordinary number near 100.
    EXPECT_LT(Saved("broken").percentComplete, 101);
}

TEST_F(AchievementTracking, AtSignInTheHigherSideWins) {
    struct SignedIn : GooglePlayLoginStrategy {
        bool isEnabled() const override { return true; }
        bool isLoggedIn() const override { return true; }
    };
    struct Remote : PlatformAchievements {
        void Load(std::function<void(std::vector<PlatformAchievement>)> onLoaded) override {
            // Answers at once, within the call, so the reports can be checked right after
            // OnLoggedIn.
            onLoaded({{"p_castle", 50, false}, {"p_trainer", 80, false}, {"p_unknown", 10, false}});
        }
        void ReportProgress(const PlatformAchievement& record, std::function<void(bool)>) override {
            reports.push_back(record);
        }
        std::vector<PlatformAchievement> reports;
    };
    Remote& remote = InstallPresenter<PlatformAchievements, Remote>();
    Achievements::TrackEvent("upgradeBuilding", "castle", 4);
    Achievements::TrackEvent("buildTroop");
    Achievements::OnLoggedIn();
    // Nobody is signed in yet, so nothing goes out.
    EXPECT_TRUE(remote.reports.empty());

    game().googlePlayLogin = std::make_shared<SignedIn>();
    Achievements::OnLoggedIn();
    // The castle has 80 here against 50 there and is reported. The trainer has 33.3 against 80, so
    // the higher value is taken over into the save and nothing is sent. The unknown id is passed
    // over.
    ASSERT_EQ(remote.reports.size(), 1u);
    EXPECT_EQ(remote.reports[0].id, "p_castle");
    EXPECT_NEAR(remote.reports[0].percentCompleted, 80, 0.01);
    EXPECT_EQ(Saved("trainer").percentComplete, 80);
    EXPECT_TRUE(log->Has("progress not changed or less p_trainer33.3"));
}

}  // namespace
}  // namespace bramble
