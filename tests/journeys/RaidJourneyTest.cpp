/*
 * Follows raids from the first troop to what remains after a restart: the result panel, replays,
 * sharing with a clan, rivals' raids on an absent player, matchmaking and recovery after a crash.
 * The tests act through the interface, then compare it with the profile, the battle outcome and
 * the audits or stored offers of the sandbox gateway. A replay takes over what battle() returns,
 * so figures of the original raid are kept before one is opened. Absences are made by moving the
 * clock while the game is closed.
 */
#include "battle/BattleOutcome.h"
#include "config/Lang.h"
#include "foundation/DateUtils.h"
#include "sandbox/answers/Clans.h"
#include "tests/battle_ui/RaidFixture.h"
#include "triggers/TriggersManager.h"
#include "ui/widgets/UIUtils.h"

namespace bramble {
namespace {

class RaidJourney : public RaidFixture {
protected:
    void SendEveryoneIn() {
        // The first troops go in from whichever slot is selected when the battle opens; the
        // archers need their own slot clicked before the last two taps. The army must therefore
        // include archers.
        TapTile(kMeadow);
        Hold(kMeadow, 3);
        LetGo(kMeadow);
        Click(Slot("TRP_archer_1").node());
        TapTile(kMeadow);
        TapTile(kMeadow);
    }

    void StartInClan(const std::string& clanId) {
        Start();
        // Membership is written straight into the realm behind the running game, so the restart is
        // what makes the game load it.
        gateway().Edit([clanId](sandbox::Realm& realm) { sandbox::JoinClan(realm, clanId, ClanRoleTO::None); });
        Restart();
    }

    /// A rival raids back only a player who raids.
    void RaidAndComeHome() {
        Raid();
        SendEveryoneIn();
        // Leaves only after some damage is done, so that the raid has a result above zero.
        WaitFor([] { return world().GetScorePercentage() > 0; }, 60);
        Retreat();
        Click("returnHome");
        WaitForVillage();
    }

    /// Gives the frame in which it ended.
    int WatchReplayToItsEnd() {
        // The frame count is read as soon as the closing text is found, so it stands for the
        // length of the replay.
        WaitForText(Lang::GetString("BattleReplayHUDEndedText"), 240);
        return battle().frameCount;
    }
};

TEST_F(RaidJourney, ARaidPaysWhatItsResultShowsAndItsReplayEndsTheSame) {
    // Starting from nothing makes the final amount equal to the loot alone, which the check after
    // the restart relies on.
    SetResource(ResourceTypes::Liquid, 0);
    SetTroops("swordsman", 18);
    Raid();
    SendEveryoneIn();
    WaitFor([] { return battle().GetStarsEarned() > 0; }, 120);
    Run(0.3f);
    Screenshot("raid_star");
    EXPECT_TRUE(Find("destruction/star1"));
    WaitForResult();
    Screenshot("raid_result");

    // Kept here because the later checks compare both replays with this raid.
    const auto outcome = battle().outcome;
    const int dew = outcome->GetTotalResourceStolen(ResourceTypes::Liquid);
    ASSERT_GT(dew, 0);
    EXPECT_EQ(TextOf("summary/liquid/number"), UIUtils::FormatCurrency(dew));
    // The space before the number keeps a shorter one from matching by its tail: " 5%" does not
    // match a text ending in "15%".
    EXPECT_THAT(TextOf("summary/destruction"),
                testing::EndsWith(" " + std::to_string(outcome->percentageComplete) + "%"));
    EXPECT_THAT(TextOf("summary/honour"), testing::StartsWith("+" + std::to_string(outcome->attackTrophiesEarned)));
    EXPECT_EQ(TextOf("spent/count"), "18");
    EXPECT_FALSE(Find("retry"));

    Click("replay");
    WaitForWorld(TileWorldMode::Replay);
    Run(12);
    Screenshot("raid_replay");
    EXPECT_TRUE(Shows("Deployed: 18"));
    EXPECT_FALSE(Find("share"));
    EXPECT_EQ(WatchReplayToItsEnd(), outcome->timeTaken);
    EXPECT_THAT(TextOf("percentage"), testing::EndsWith(" " + std::to_string(outcome->percentageComplete) + "%"));

    Click("restart");
    // The old replay would satisfy the wait for a replay world at once, so the score has to fall
    // back to zero first. Otherwise the closing text of the first viewing could be taken for the
    // second's.
    WaitFor([] { return world().GetScorePercentage() == 0; });
    WaitForWorld(TileWorldMode::Replay);
    // Five clicks are more than the speed has steps for; it must stop at 4.
    for (int i = 0; i < 5; ++i) Click("faster");
    EXPECT_EQ(battle().speedMultiplier, 4);
    // The first viewing must match to the frame, but at fourfold speed the end may be off by up to
    // three.
    EXPECT_NEAR(WatchReplayToItsEnd(), outcome->timeTaken, 3);

    Click("quit");
    WaitForVillage();
    Restart();
    // Loot above the storage cap is lost: with a cap of 1000, loot of 300 leaves 300 and loot of
    // 1200 leaves 1000.
    EXPECT_EQ(profile().GetResource(ResourceTypes::Liquid),
              std::min(dew, profile().GetResourceCap(ResourceTypes::Liquid)));
    EXPECT_EQ(profile().GetTroopCount(), 0);
    // One save for the raid itself; neither of its two replays may add another.
    EXPECT_EQ(gateway().Audits(AuditChangeType::SaveBattleType).size(), 1u);
}

// The player's own raids are no defences of their village, so the defence log leaves them out.
TEST_F(RaidJourney, FromTheMapToARetreatThatTheDefenceLogLeavesOut) {
    // Set through the launch hook, so that the narrow screen is in place before the interface is
    // first laid out.
    onLaunch = [] { Stage::Get().SetScreenSize(960, 720); };
    Start();
    Click("battle");
    WaitFor([] { return Find("findBattle"); });
    WaitForScene();
    Run(1);
    Click("findBattle");
    WaitForWorld(TileWorldMode::Battle);
    SendEveryoneIn();
    WaitFor([] { return world().GetScorePercentage() > 0; }, 60);
    Retreat();
    Run(0.5f);
    Screenshot("raid_result_narrow");
    Click("returnHome");
    WaitForVillage();

    Restart();
    // Checked in the profile as well as in the log's buttons below, so an empty list cannot be
    // mistaken for buttons that merely fail to show.
    EXPECT_TRUE(profile().defendedBattles.empty());
    Click("battlelog");
    Run(1);
    Screenshot("raid_log");
    EXPECT_FALSE(Find("replay"));
    EXPECT_FALSE(Find("revenge"));
}

TEST_F(RaidJourney, ASharedReplayArrivesInTheClanChatAndPlays) {
    StartInClan("clan-acorn");
    BattleHelper::StartFindBattle(profile());
    WaitForWorld(TileWorldMode::Battle);
    SendEveryoneIn();
    WaitFor([] { return world().GetScorePercentage() > 0; }, 60);
    Retreat();
    // The raid's own figures, held until the replay is opened from the chat and must end at the
    // same percentage.
    const auto outcome = battle().outcome;
    Run(0.5f);
    Click("replay");
    WaitForWorld(TileWorldMode::Replay);
    Run(1);
    Click("share");
    Click("words");
    Type("Watch the archers");
    Screenshot("raid_share");
    Click("confirm");
    Click("quit");
    WaitForVillage();

    Click("clanToggle");
    WaitForText("Watch the archers", 30);
    Run(1);
    Screenshot("raid_shared_in_chat");
    Click("watch");
    WaitForWorld(TileWorldMode::Replay);
    WatchReplayToItsEnd();
    EXPECT_THAT(TextOf("percentage"), testing::EndsWith(" " + std::to_string(outcome->percentageComplete) + "%"));
    Click("quit");
    WaitForVillage();

    // Reopening the game drops what the chat held in memory, so the message has to come from the
    // realm this time.
    Restart();
    Click("clanToggle");
    WaitForText("Watch the archers", 30);  // from the clan's history
}

// A rival comes back at a player who raids, while the player is away; the log, its replay and the revenge agree.
TEST_F(RaidJourney, ARivalRaidsTheVillageWhileThePlayerIsAway) {
    RaidAndComeHome();
    Restart(2h);
    EXPECT_TRUE(profile().defendedBattles.empty()) << "not after a short absence";
    // Read after the short absence, so the comparison below spans only the long one.
    const int acorns = profile().GetResource(ResourceTypes::Solid);

    Quit();
    // The clock moves while the game is closed, and the raid is found at the next start.
    clock.Advance(13h);
    Start();
    ASSERT_EQ(profile().defendedBattles.size(), 1u);
    // A copy, because the profile is loaded anew on restart while these figures are needed to the
    // end of the test.
    const BattleOutcome defence = *profile().defendedBattles.front();
    EXPECT_NE(defence.attackerClide, profile().clide);
    EXPECT_GT(defence.percentageComplete, 0);
    EXPECT_LT(defence.percentageComplete, 100) << "a canned army takes a starter village, but not all of it";
    // Exact equality: holding 500 and losing 80 must leave 420, so nothing produced during the
    // absence may be added by itself.
    EXPECT_EQ(profile().GetResource(ResourceTypes::Solid),
              acorns - defence.GetTotalResourceStolen(ResourceTypes::Solid));
    Click("battlelog");
    Run(1);
    Screenshot("raid_defence_log");
    EXPECT_TRUE(Shows(defence.attackerName));
    Click("replay");
    WaitForWorld(TileWorldMode::Replay);
    Run(3);
    Screenshot("raid_defence_replay");
    // The check of the shown name needs a player who never chose one, and stops here if the
    // fixture ever gives them one.
    ASSERT_FALSE(profile().HasUsername());
    EXPECT_EQ(TextOf("opponent/name"), profile().username()) << "a defender without a name, as the village shows them";
    WatchReplayToItsEnd();
    EXPECT_EQ(battle().GetPercentageComplete100(), defence.percentageComplete);
    Click("quit");
    WaitForVillage();

    Click("battlelog");
    Click("revenge");
    WaitForWorld(TileWorldMode::Battle);
    // The village under attack must belong to the rival who raided, and not to one from an
    // ordinary search.
    EXPECT_EQ(battle().world->ownersProfile->clide, defence.attackerClide);
    // The game is reopened in the middle of the revenge. Having started it is enough to mark the
    // defence as revenged, and the short absence brings no second raid.
    Restart(1h);
    EXPECT_EQ(profile().defendedBattles.size(), 1u) << "one raid for one absence";
    EXPECT_TRUE(profile().defendedBattles.front()->revenged);
}

// Back after a long absence, the owl tells of the rival's raid and points at the Post, whose log dates it. Having
// looked there once, the player finds the next raid counted on the Post's badge, and the owl keeps quiet.
TEST_F(RaidJourney, ARaidWhileAwayIsToldAtLoginAndTheNextIsCountedOnThePost) {
    withTutorial = true;
    // Both settings must precede RaidAndComeHome, which launches the game for the first time in
    // this test.
    state.profile->onboardingFlags = {1, 101, 102, 103, 105};
    RaidAndComeHome();

    Quit();
    clock.Advance(13h);
    Start();
    ASSERT_EQ(profile().defendedBattles.size(), 1u);
    WaitFor([this] { return static_cast<bool>(Shows("While you were away")); }, 10);
    EXPECT_EQ(TextOf("battlelog/badge"), "") << "the Post counts only what came after a first look there";
    Run(1);
    Screenshot("raid_told_at_login");
    Stage::Get().SetScreenSize(960, 720);
    Run(0.5f);
    Screenshot("raid_told_at_login_narrow");
    // A tap in the middle of the narrowed screen moves past the owl's message, after which the
    // highlight appears.
    Tap(Vector2{480, 500});
    Run(1);
    EXPECT_EQ(GameManager::Triggers()->CurrentHighlightKey().value_or(""), "battlelog");
    Screenshot("raid_post_pointed_at");
    Click("battlelog");
    Run(1);
    EXPECT_TRUE(Shows(DateUtils::CreateShortTimeSpanString(1h))) << "an hour before the player came back";
    Click("close");
    Run(1);
    // Opening and closing the log has used up the pointer, so no highlight may be left.
    EXPECT_EQ(GameManager::Triggers()->CurrentHighlightKey().value_or(""), "");

    Quit();
    clock.Advance(13h);
    Start();
    ASSERT_EQ(profile().defendedBattles.size(), 2u);
    // Two defences are stored but only the one since the last look is counted.
    EXPECT_EQ(TextOf("battlelog/badge"), "1");
    Run(3);
    EXPECT_FALSE(Shows("While you were away")) << "once is enough";
    for (const int width : {1280, 960}) {
        Stage::Get().SetScreenSize(width, 720);
        Run(0.5f);
        Screenshot(fmt::format("raid_counted_on_the_post_{}x720", width));
    }
}

TEST_F(RaidJourney, MatchmakingNeverOffersAClanMate) {
    StartInClan("clan-river");
    std::vector<std::string> mates;
    gateway().Edit([&](sandbox::Realm& realm) {
        const ClanTO clan = sandbox::PlayersClan(realm).value();
        for (const ClanMemberTO& member : clan.members) mates.push_back(member.clide);
    });
    // At least two, so that the list holds somebody else even if the player is among the members.
    ASSERT_GT(mates.size(), 1u);
    const auto offered = [this] {
        // Stays empty when the realm has no offer stored.
        std::string clide;
        gateway().Edit([&](const sandbox::Realm& realm) {
            if (const auto offer = realm.Load<PlayerRivalTO>("raid/offer")) clide = offer->playerState->profile->clide;
        });
        return clide;
    };
    // Nobody while the next village is on its way.
    const auto shown = [] {
        const GameWorld* world = GameManager::activeWorld();
        return world && world->ownersProfile ? world->ownersProfile->clide : std::string();
    };

    std::set<std::string> met;
    for (int search = 0; search < 4; ++search) {
        BattleHelper::StartFindBattle(profile());
        WaitForWorld(TileWorldMode::Battle);
        // The battle scene can be up before the rival's village is. Waiting until the owner on
        // screen is the one offered keeps an empty or outdated id out of the checks.
        WaitFor([&] { return shown() == offered(); }, 10);
        met.insert(shown());
        EXPECT_THAT(mates, testing::Not(testing::Contains(shown()))) << "search " << search;
        if (search == 0) Screenshot("raid_rival_of_a_clan_member");
        Click("done");
        WaitForVillage();
    }
    EXPECT_GT(met.size(), 1u) << "the rivals take turns";
}

// A search meets one of the rivals nearest in level, not the same one first in every new game, nor twice running.
TEST_F(RaidJourney, ASearchMeetsAnotherRivalEachTimeAndNotTheSameOneFirstInEveryGame) {
    // Ends back in the village, so calls can follow one another directly. The rival is read from
    // the realm's stored offer, which must exist by the time the battle world is up.
    const auto search = [this] {
        BattleHelper::StartFindBattle(profile());
        WaitForWorld(TileWorldMode::Battle);
        std::string clide;
        gateway().Edit([&](const sandbox::Realm& realm) {
            clide = realm.Load<PlayerRivalTO>("raid/offer").value().playerState->profile->clide;
        });
        Click("done");
        WaitForVillage();
        return clide;
    };
    Start();
    std::set<std::string> firstMet;
    for (int game = 0; game < 5; ++game) {
        // Erasing the offer and the search record makes the next search a first one again, without
        // building a new player.
        gateway().Edit([](sandbox::Realm& realm) {
            realm.Erase("raid/offer");
            realm.Erase("raid/searches");
        });
        // The growing spans start each game at another time: 1, 3, 6, 10 and 15 hours of absence
        // in total.
        Restart(std::chrono::hours(game + 1));
        std::string last = search();
        firstMet.insert(last);
        for (int again = 0; again < 3; ++again) {
            const std::string next = search();
            // The first search is number 1, so the loop's first pass reports search 2.
            EXPECT_NE(next, last) << "game " << game << ", search " << again + 2;
            last = next;
        }
    }
    EXPECT_GT(firstMet.size(), 1u);
}

TEST_F(RaidJourney, AnInterruptedRaidIsWatchedToItsEndAndSavedOnLeaving) {
    Raid();
    SendEveryoneIn();
    // The game may be killed only once a battle update has reached the gateway, as the recovery
    // needs a record to replay.
    WaitFor([this] { return !gateway().Audits(AuditChangeType::BattleUpdateType).empty(); });
    Kill();

    Launch();
    // Recovery may open with a prompt or go straight to the replay, so either button ends the
    // wait.
    WaitFor([] { return Find("ok") || Find("restart"); });
    if (Find("ok")) Click("ok");
    WaitForWorld(TileWorldMode::Replay);
    Screenshot("raid_recovery");
    // Until its end, this replay can be neither left nor sped up.
    EXPECT_FALSE(Find("quit") || Find("faster"));
    WatchReplayToItsEnd();
    // Watching alone must save nothing; the save comes with leaving and may arrive a little later,
    // hence the wait below.
    EXPECT_THAT(gateway().Audits(AuditChangeType::SaveBattleType), testing::IsEmpty());

    Click("quit");
    WaitForVillage();
    WaitFor([this] { return gateway().Audits(AuditChangeType::SaveBattleType).size() == 1; });
    EXPECT_EQ(profile().GetTroopTypeCount("swordsman"), 0);
}

}  // namespace
}  // namespace bramble
