/*
 * Takes contests, tournaments and leagues through their phases on screen, from announcement to
 * collected prize, and checks the panels against the profile and the gateway's audits. Phases are
 * reached by moving the clock with Advance, so the order and size of the jumps matter. An ending
 * comes about in one of two ways: the clock passes it and the sandbox answers, or the test hands
 * the client a finished notification through Announce. Contest content exists twice, in the realm
 * and in the test's own copy, and tests that change the copy do so before their first Start.
 */
#include <gmock/gmock.h>

#include "clans/screens/search/FindClanPanel3.h"
#include "clans/screens/search/WelcomeToClanPanel.h"
#include "config/Lang.h"
#include "contests/ContestHelper.h"
#include "contests/enrolment/ActivePersonalContest.h"
#include "contests/leagues/LeagueHelper.h"
#include "contests/screens/ContestScreenSupport.h"
#include "contests/screens/boards/ClanTournamentLeaderboard.h"
#include "contests/screens/boards/HallOfFamePanel.h"
#include "contests/screens/boards/LeaderboardPanel.h"
#include "contests/screens/boards/LeaderboardRows.h"
#include "contests/screens/boards/LeagueLeaderboard.h"
#include "contests/screens/boards/RoomLeaderboard.h"
#include "contests/screens/popups/PersonalTournamentResults.h"
#include "contests/screens/tabs/AllianceContestTab.h"
#include "contests/tournaments/ClanTournamentHelper.h"
#include "foundation/ServerTime.h"
#include "foundation/TextLookup.h"
#include "hud/village/CanvasHUD.h"
#include "platform/widgets/LabelWidget.h"
#include "platform/widgets/SpriteWidget.h"
#include "platform/widgets/Widget.h"
#include "proto/content/Contests.pb.h"
#include "sandbox/Gateway.h"
#include "sandbox/answers/Clans.h"
#include "social/feed/FeedCollection.h"
#include "tests/support/screens/Journey.h"
#include "ui/root/RootUI.h"
#include "ui/symbols/ButtonSymbols.h"
#include "ui/widgets/DragPanelPaginator.h"
#include "wars/ClanWar.h"

namespace bramble {
namespace {

using namespace std::chrono_literals;

class ContestJourney : public Journey {
protected:
    ContestJourney() {
        // Edit serves only for reading here, as the const realm shows. The client's content takes
        // over the realm's contests and clan tournaments, so that both sides begin with the same
        // ones.
        gateway().Edit([this](const sandbox::Realm& realm) {
            content.contests = realm.content.contests;
            content.clanTournaments = realm.content.clanTournaments;
        });
        PlayAs("oswin");
    }

    /// Without the clan tournaments, too.
    void KeepOnly(const std::string& contestId) {
        // Changes the test's copy alone and not the realm's, and is called before the game starts.
        std::erase_if(content.contests, [&](const ContestTemplate& row) { return row.id != contestId; });
        content.clanTournaments.clear();
    }

    // The clan is written between two logins, and the second one brings it to the client.
    void StartInAClan() {
        Start();
        gateway().Edit([](sandbox::Realm& realm) { sandbox::JoinClan(realm, "clan-acorn", ClanRoleTO::Leader); });
        Restart(1min);
    }

    void OpenWarTab() {
        Click("clanToggle");
        Run(1);
        Click("warTab");
        Run(1.5f);
    }

    // The member pointer chooses which payload of the notification is filled, and the template
    // ties its type to that of the payload. The batch goes straight into the client's live feed
    // without passing through the gateway, so the realm knows nothing of the news unless the test
    // tells it as well.
    template <class Payload>
    void Announce(NotificationType type, Box<Payload> NotificationTO::*field, const Payload& payload) {
        NotificationsTO batch;
        NotificationTO& news = batch.notifications.emplace_back();
        news.notificationType = type;
        news.timestamp = ServerTime::NowMs();
        news.sequencedTimestamp = std::to_string(news.timestamp);
        (news.*field).Ensure() = payload;
        GameManager::FeedCollection()->AddLiveFeed(batch, false);
        Run(2);
    }

    // Without reward ids the tournament counts as lost; the ids given decide which panel the
    // player sees.
    void EndTournament(std::vector<std::string> rewardIds) {
        PersonalTournamentEndNotificationTO end;
        end.contestId = "PT1_GOLD";
        end.rewardIds = std::move(rewardIds);
        Announce(NotificationType::PersonalTournamentEnd, &NotificationTO::personalTournamentEnd, end);
    }

    void AnnounceWinner(const std::string& contestId) {
        ContestResultTO result;
        result.contestId = contestId;
        result.score = 4200;
        // The personal tournament is won by a player, the other contests by a clan. The clan's
        // flag is borrowed from the first clan of the realm.
        if (contestId == "PT1_GOLD") {
            result.playerName = "Sorrel";
        } else {
            result.clanName = "Thistledown";
            gateway().Edit([&result](sandbox::Realm& realm) {
                result.flag = sandbox::AllClans(realm).front().clanSettings->flagSetting;
            });
        }
        Announce(NotificationType::ContestResult, &NotificationTO::contestResult, result);
    }

    // A running total over the whole test, so callers note it beforehand and expect exactly one
    // more.
    std::size_t Acknowledged() { return gateway().Audits(AuditChangeType::ProcessQueuedNotificationType).size(); }

    /// The signs that the shown rows of a board set beside their scores.
    template <class Board, class Row>
    static std::set<std::string> ScoreSigns() {
        std::set<std::string> signs;
        const Board* board = Stage::Get().FindComponent<Board>();
        if (!board) return signs;
        for (const Row* row : board->node().template GetAllInChildren<Row>()) {
            for (const SpriteWidget* sign : row->node().template GetAllInChildren<SpriteWidget>()) {
                if (sign->node().IsActiveInHierarchy() && sign->spriteName.starts_with("Icon_"))
                    signs.insert(sign->spriteName);
            }
        }
        return signs;
    }
};

TEST(ContestOrdinals, TheTeensTakeThePlainKeyAndAPlaceWithItsOwnTextTakesThat) {
    // 22 goes by its last digit and takes "p2", but 113 ends in 13 and so takes the plain "p" in
    // spite of its 3. 4 has no ending of its own either.
    const std::pair<int, const char*> cases[] = {{1, "p1"}, {3, "p3"}, {4, "p"}, {11, "p"}, {22, "p2"}, {113, "p"}};
    for (const auto& [position, key] : cases) EXPECT_EQ(OrdinalKey("p", position), key);

    // As in French, where only the very first place is written differently.
    auto& lookup = TextLookup::Get().find;
    const auto english = std::exchange(lookup, [](std::string_view key, bool) -> std::optional<std::string> {
        if (key == "p_1") return "[position]er";
        return std::nullopt;
    });
    EXPECT_EQ(OrdinalKey("p", 1), "p_1");
    // There is no text "p_21", so 21 falls back to the key of its last digit, where 1 found "p_1".
    EXPECT_EQ(OrdinalKey("p", 21), "p1");
    lookup = english;
}

TEST(ClanTournamentPrizes, HoneyAloneIsAPrize) {
    ClanTournamentRewardTemplate band;
    EXPECT_FALSE(ClanTournamentHelper::RewardHasContent(&band));
    // The smallest amount is enough to turn an empty band into a prize.
    band.rewardGold = 1;
    EXPECT_TRUE(ClanTournamentHelper::RewardHasContent(&band));
}

TEST_F(ContestJourney, AnInvitationEnrolsInItsOwnTournamentWhenAnotherIsTheActiveOne) {
    Start();
    Advance(1h);
    // The point of the test hangs on this: with AVE1 active, an invitation that enrolled in the
    // active contest instead of its own would be noticed.
    ASSERT_EQ(ContestHelper::GetActive()->Template().id, "AVE1");
    ContestIntroPopup::Show(ContestHelper::FindById("PT1_GOLD"));
    Click("continue");
    WaitForText("01");
    EXPECT_EQ(profile().activePersonalContest->helper->Template().id, "PT1_GOLD");
}

TEST_F(ContestJourney, TheRankingsFillOnEveryTab) {
    Start();
    CanvasHUD::ShowRankingDialog("players");
    WaitForText("01");
    // The dialog opens on the players, and a shown tab cannot be pressed, so playersTab comes
    // last, when another tab has taken its place.
    const std::vector<std::string> tabs{"clansTab", "conquestTab", "contestTab", "playersTab"};
    for (const std::string& tab : tabs) {
        Click(tab);
        Run(1);
        EXPECT_TRUE(Shows(tab == "contestTab" ? "Champion" : "02")) << tab;
        Screenshot("ranking_" + tab);
        // The tab shown is the one that cannot be pressed.
        for (const std::string& other : tabs)
            EXPECT_EQ(Find(other)->Get<SimpleButtonSymbol>()->Enabled, other != tab) << tab << " shown, " << other;
    }
}

TEST_F(ContestJourney, ATournamentRunsFromInvitationToPrize) {
    Start();
    Advance(1h);
    CanvasHUD::ShowContestDialog();
    Run(1);
    Screenshot("tournament_intro");
    Click("continue");
    WaitForText("01");
    Run(1);
    Screenshot("tournament_room");
    // Passes the end of the tournament while its room is open; the won panel then comes without a
    // click.
    Advance(25h);
    WaitFor([] { return Current<PersonalTournamentWonPanel>() != nullptr; });
    Run(1);
    Screenshot("tournament_won");
    EXPECT_EQ(gateway().Audits(AuditChangeType::ValidateEndOfTournamentType).size(), 1u);

    const int berries = profile().GetResource(ResourceTypes::Premium);
    // Noted while the prize is still unclaimed. Continue and collect together must add one
    // acknowledgement, not one each.
    const auto before = Acknowledged();
    Click("continue");
    Run(2);
    Screenshot("tournament_claim");
    Click("collect");
    WaitFor([&] { return Acknowledged() == before + 1; });
    EXPECT_EQ(profile().GetResource(ResourceTypes::Premium), berries + 40);
    EXPECT_TRUE(profile().unclaimedRewards.empty());
}

TEST_F(ContestJourney, ALeagueEndsAndIsAcknowledgedOnce) {
    Start();
    LeagueHelper::EnrollIfRequired();
    // The league is known to the profile only after the enrolment has been answered, and the
    // dialog is opened after that.
    WaitFor([] { return profile().GetLeagueTemplate() != nullptr; });
    CanvasHUD::ShowLeagueDialog();
    WaitForText("Champion");
    Run(1);
    Screenshot("league_room");
    EXPECT_EQ((ScoreSigns<LeagueLeaderboard, LeaderboardItem>()), std::set<std::string>{"Icon_Honor"})
        << "a league room is ranked by honour";
    Advance(49h);
    // The season has ended behind the open board, which is closed before the notice of its end is
    // awaited.
    Click("close");
    WaitForText("The Season Is Over");
    Run(1);
    Screenshot("league_end");
    EXPECT_TRUE(Shows("Fern League"));
    const auto before = Acknowledged();
    Click("continue");
    WaitFor([&] { return Acknowledged() == before + 1; });
    EXPECT_FALSE(profile().IsInLeague());
}

TEST_F(ContestJourney, TheSideBarFollowsATournamentThroughItsPhases) {
    // With a single contest left, the phase nodes "soon", "open", "running", "judging" and "over"
    // can belong to no other.
    KeepOnly("PT1_GOLD");
    StartInAClan();
    OpenWarTab();
    Screenshot("contest_personal_soon");
    EXPECT_FALSE(Find("open"));
    EXPECT_TRUE(Shows(Lang::GetString("contest_soon")));
    EXPECT_FALSE(Find("soon/box/act"));
    const std::string countdown = TextOf("soon/box/time");
    // A little over one second, so that a countdown that shows seconds must have moved on at least
    // once.
    Run(1.1f);
    EXPECT_NE(TextOf("soon/box/time"), countdown);

    Advance(1h);
    Run(1);
    Screenshot("contest_personal_open");
    EXPECT_FALSE(Find("soon"));
    EXPECT_EQ(TextOf("open/box/act"), Lang::GetString("PT_EnrollNow"));
    Click("open/box/act");
    Click("continue");
    WaitForText("01");
    Click("close");
    Run(1);
    Screenshot("contest_personal_running");
    EXPECT_EQ(TextOf("running/box/act"), Lang::GetString("PT_ViewMyRoom"));
    EXPECT_FALSE(Find("running/box/about"));
    Click("running/box/act");
    EXPECT_TRUE(Current<RoomLeaderboardPanel>());
    Click("close");

    // Once the clock has closed the player's entry, the contest's own phase shows.
    Advance(24h);
    Run(1);
    EXPECT_TRUE(Find("over"));
    EXPECT_FALSE(Find("running"));
    // An entry still on record as running, as when the tab comes up before the contest clock has caught up with it.
    ActivePersonalContest& entry = *profile().activePersonalContest;
    // Sets the closed entry back to enrolled by hand; the raised status update then makes the tab
    // draw itself anew.
    entry.SetEnrolled(*entry.helper);
    ContestHelper::OnStatusUpdate().Raise();
    Run(1);
    Screenshot("contest_personal_judging");
    EXPECT_TRUE(Shows(Lang::GetString("RewardsComingSoonDesc")));
    EXPECT_EQ(TextOf("judging/box/time"), Lang::GetString("RewardsComingSoon"));
    EXPECT_EQ(TextOf("judging/box/act"), Lang::GetString("PT_ViewMyRoom"));

    // The room asks the server for the prizes.
    Click("judging/box/act");
    WaitFor([] { return Current<PersonalTournamentWonPanel>() != nullptr; });
    Click("continue");
    Click("collect");
    // Closes whatever panels are left above the side bar. The limit of three keeps a panel that
    // will not close from holding the loop for good.
    for (int i = 0; i < 3 && RootUI::HasPanels(); ++i) Click("close");
    Run(1);
    Screenshot("contest_personal_over");
    EXPECT_FALSE(Find("judging"));
    EXPECT_TRUE(Shows(ContestHelper::FindById("PT1_GOLD")->GetContestOverHeader()));
    EXPECT_FALSE(Find("over/box/act"));
}

TEST_F(ContestJourney, AClanClimbsTheLadderAndSeesWhatItWon) {
    KeepOnly("AVE1");
    auto& ladder = content.contests.front().rewards;
    for (int i = 1; i <= 5; ++i) {
        // A copy and not a reference, because push_back may move the rungs. Each copy is taken
        // from the rung added last, so the thresholds climb: the five new ones lie 1000, 2000 and
        // so on up to 5000 above the former top.
        ContestRewardTemplate rung = ladder.back();
        rung.id = "extra" + std::to_string(i);
        rung.pointsThreshold += 1000;
        ladder.push_back(rung);
    }
    StartInAClan();
    OpenWarTab();
    Screenshot("contest_clan_soon");
    ASSERT_TRUE(Find("soonBox"));
    // Kept as a number, since the node of this phase is gone by the time the next one is compared
    // with it.
    const float soonFoot = Find("soonBox/board")->Position().y;
    Advance(25h);
    Run(1);
    Screenshot("contest_clan_open");
    // The announcement stands at the foot of the tab in every phase.
    EXPECT_FLOAT_EQ(Find("openBox")->Position().y, soonFoot);
    Click("openBox/act");
    ClickKey("ContestEnrollAreYouSureYes");
    WaitFor([] { return Find("rungs") != nullptr; });
    // Enrolling alone reaches one rung, the bottom one, before the clan has any points.
    EXPECT_EQ(FindAll("rungs/reached").size(), 1u);

    // The score is set in the realm as well as announced: the notification moves the running
    // client, while the realm's score is what the Restart further down brings back.
    gateway().Edit([](sandbox::Realm& realm) {
        ClanTO clan = *sandbox::PlayersClan(realm);
        clan.contest->score = clan.contest->maxScore = 700;
        sandbox::StoreClan(realm, clan);
    });
    ClanContestChangeNotificationTO change;
    change.clanId = "clan-acorn";
    change.contestId = "AVE1";
    change.contestPoints = 700;
    Announce(NotificationType::ClanContestChange, &NotificationTO::clanContestChange, change);
    Screenshot("contest_clan_ladder");
    EXPECT_EQ(TextOf("running/score"), "700");
    EXPECT_EQ(FindAll("rungs/reached").size(), 3u);
    // A refresh fills the rungs it has again.
    const std::vector<Node*> rungs = Find("rungs")->Children();
    Find("running")->GetInParents<AllianceContestTab>()->Refresh();
    Run(0.5f);
    // Compares the nodes themselves, so rungs that were made anew would fail even if they looked
    // the same.
    EXPECT_EQ(Find("rungs")->Children(), rungs);
    EXPECT_EQ(FindAll("rungs/reached").size(), 3u);
    // Every rung, the bottom one too, wears the points that the ladder counts.
    EXPECT_EQ(FindAll("rungs/points").size(), FindAll("rungs/prize").size());
    // One more than the rewards, because the bottom rung stands for no reward of the ladder.
    EXPECT_EQ(FindAll("rungs/points").size(), ladder.size() + 1);

    Click("running/about");
    Screenshot("contest_clan_menu");
    Click("menu/ranking");
    WaitForText("02");
    Screenshot("contest_clan_board");
    Click("close");

    Advance(24h + 10min);
    EXPECT_TRUE(Find("overBox"));
    Restart();
    WaitFor([] { return Find("prizes") != nullptr; });
    Screenshot("contest_clan_over");
    // Three rungs were reached but two prizes are won, as the bottom rung, reached by enrolling,
    // counts among the three. The six lost bring the row to eight.
    EXPECT_EQ(FindAll("prizes/won").size(), 2u);
    EXPECT_EQ(FindAll("prizes/lost").size(), 6u);

    // Eight prizes, twice the longest row of our contests, still fit inside the dialog's inset, none hidden.
    const Bounds inset = Widget::WorldBoundsOf(*Find("inset"));
    for (const Node* tile : Find("prizes")->Children()) {
        const Bounds box = Widget::WorldBoundsOf(*tile);
        EXPECT_GE(box.min.x, inset.min.x) << tile->name;
        EXPECT_LE(box.max.x, inset.max.x) << tile->name;
        EXPECT_GE(box.min.y, inset.min.y) << tile->name;
        EXPECT_LE(box.max.y, inset.max.y) << tile->name;
    }
}

TEST_F(ContestJourney, ATournamentIsLostOrLeadsToTheNext) {
    ContestRewardTemplate& ticket = content.contests.front().rewards.emplace_back();
    ticket.id = "ticket";
    ticket.leaderboardPositionRange = "1";
    ticket.rewardType = "contestUnlock";
    // The name is what links the two contests: the ticket unlocks "final", and the contest PT2
    // below requires it.
    ticket.rewardObject = "final";
    ContestTemplate next = content.contests.front();
    next.id = "PT2";
    next.contestRewardRequired = "final";
    // The new contest was copied with the ticket already filled in. The reference to the ticket is
    // not used after this line, as the growing list may move the contest that holds it.
    content.contests.push_back(next);
    Start();
    EndTournament({});
    Screenshot("contest_lost");
    EXPECT_TRUE(Current<PersonalTournamentLostPanel>());
    Click("continue");
    EndTournament({"PT1_GOLD_1", "ticket"});
    Screenshot("contest_qualified");
    EXPECT_TRUE(Current<PersonalTournamentQualifiedPanel>());
    // Two rewards were given, yet one tile is shown: the unlocked contest is told by the kind of
    // the panel and not by a tile.
    EXPECT_EQ(FindAll("prizes/won").size(), 1u);
}

TEST_F(ContestJourney, WinnersAreAnnouncedAndEnterTheHallOfFame) {
    Start();
    // Seen empty first, so that the entries found later must come from the announcements in
    // between.
    HallOfFamePanel::Show({}, HallOfFameSelection::All);
    Screenshot("contest_hall_of_fame_empty");
    EXPECT_TRUE(Shows(Lang::GetString("HallOfFameEmpty")));
    Click("close");
    for (const std::string contestId : {"WB1", "AVE1", "PT1_GOLD"}) {
        AnnounceWinner(contestId);
        Screenshot("contest_winner_" + contestId);
        // One winner is dismissed with the button and the others with Escape, as both ways must
        // let the next panel through.
        if (contestId == "WB1") {
            Click("continue");
        } else {
            Hit(Key::Escape);
        }
        Run(1);
    }
    HallOfFamePanel::Show({}, HallOfFameSelection::All);
    Screenshot("contest_hall_of_fame");
    // Two clans and one player have won. Flags belong to clans, so there is one fewer than there
    // are winners, and the players' tab keeps the one.
    EXPECT_EQ(FindAll("list/winner").size(), 3u);
    EXPECT_EQ(FindAll("list/flag").size(), 2u);
    Click("playersTab");
    EXPECT_EQ(FindAll("list/winner").size(), 1u);
    EXPECT_TRUE(Shows("Sorrel"));
}

TEST_F(ContestJourney, AClanTournamentShowsItsStandingItsPrizesAndItsEnd) {
    content.contests.clear();
    StartInAClan();
    WaitFor([] { return Find("legends/emblem") != nullptr; });
    Screenshot("contest_legends");
    ClanTournamentEndNotificationTO end;
    end.clanTournamentId = "hedgeLegends";
    end.rewardId = "hedgeLegends_band_podium";
    end.position = 2;
    // Noted before the announcement, because the news is acknowledged only when its own panel is
    // left at the very end.
    const auto before = Acknowledged();
    Announce(NotificationType::ClanTournamentEnd, &NotificationTO::clanTournamentEnd, end);
    Screenshot("contest_tournament_end");
    EXPECT_EQ(FindAll("prizes/won").size(), 2u);
    Click("other");
    WaitForText("Champion");
    // Climbs from the first prize button to the band that holds it. The window's place is judged
    // against this band.
    const Node& separator = Find("list/prizes")->GetInParents<ClanTournamentLeaderboardSeparator>()->node();
    Click("list/prizes");
    Screenshot("contest_tournament_prizes");
    EXPECT_TRUE(Shows("200"));
    // Across the middle from its band, and clear of the band's name, its button and its first row.
    const auto* prizes = Stage::Get().FindComponent<PrizeInformationWindow>();
    ASSERT_TRUE(prizes);
    // The product is negative only when the two lie on opposite sides of the middle: a band at 120
    // and a window at -90 give -10800.
    EXPECT_LT(prizes->node().Position().x * separator.Position().x, 0.0f);
    const Node& sheet = *prizes->node().FindDescendant("sheet");
    const std::vector<Node*>& rows = separator.Parent()->Children();
    const auto band = std::ranges::find(rows, &separator);
    // The band must have a row after it, since the check below dereferences that row.
    ASSERT_NE(std::next(band), rows.end());
    EXPECT_FALSE(Overlap(sheet, separator));
    EXPECT_FALSE(Overlap(sheet, **std::next(band)));
    // Three layers are left from the top down: the prize window, the board, and last the panel of
    // the ending.
    Click("outside");
    Click("close");
    Click("continue");
    WaitFor([&] { return Acknowledged() == before + 1; });
}

// The tournament opens with the content of the first sync, not with the content that the game started on: its standing
// must still be fetched again as the clan's score moves. Its score is the clan's points in its war, as its board says.
TEST_F(ContestJourney, TheClanTournamentPillFollowsTheClansWarPoints) {
    content.contests.clear();
    Start();
    FindClanPanel3::AddToRootUI();
    WaitForText("Acorn Alliance");
    Click("searchTab");
    Click("searchInput");
    Type("thorn");
    Click("search");
    Click("clan-thorn");
    Click("joinLeave");
    Click("ok");
    Click("close");
    WaitFor([] { return Current<WelcomeToClanPanel>() != nullptr; }, 60);
    Click("go");
    // The war reaches the profile some time after the clan does. Both it and the clan's place in
    // it must be there before warPoints, which dereferences the two, may be called.
    WaitFor([] { return profile().GetClanWar() && profile().GetClanWar()->FindRival("clan-thorn"); });
    const auto warPoints = [] { return profile().GetClanWar()->FindRival("clan-thorn")->warPoints; };
    const int before = warPoints();
    // A score of zero could not be told from a pill that has not been filled yet.
    ASSERT_GT(before, 0);
    WaitFor([&] { return Find("legends/emblem") && TextOf("legends/points") == std::to_string(before); }, 90);

    // The two amounts differ on purpose: a pill that followed the honour would not arrive at the
    // 12 points added to the war.
    profile().honour += 24;
    profile().GetClanWar()->AddWarPointsToClan("clan-thorn", 12);
    const std::string after = std::to_string(before + 12);
    WaitFor([&] { return TextOf("legends/points") == after; }, 150);
    Screenshot("contest_legends_after_raid");

    // The board counts the same points, not the clans' honour.
    std::string honour;
    // The clan's honour is read from the realm as text, to be looked for among the board's labels,
    // where it must not appear.
    gateway().Edit([&honour](sandbox::Realm& realm) {
        for (const ClanTO& clan : sandbox::AllClans(realm)) {
            if (clan.id == "clan-thorn") honour = std::to_string(clan.trophies);
        }
    });
    LeaderboardPanel::Show({}, LeaderboardSelection::ClanTournament);
    WaitForText("Riverbank Rovers");
    Screenshot("contest_legends_board");
    EXPECT_TRUE(Shows("Tournament points"));
    EXPECT_EQ((ScoreSigns<ClanTournamentLeaderboard, LeaderboardClanItemContainer>()),
              std::set<std::string>{"Icon_ClanTournament"});
    std::vector<std::string> board;
    for (const LabelWidget* label : Current<LeaderboardPanel>()->node().GetAllInChildren<LabelWidget>())
        board.push_back(label->text);
    EXPECT_THAT(board, testing::Contains(after));
    EXPECT_THAT(board, testing::Not(testing::Contains(honour)));
}

TEST_F(ContestJourney, ALongBoardIsPagedToItsEndOnAFewRows) {
    Start();
    // Answers any page asked for, without an end: a request from index 20 for ten players yields
    // "Vole 21" to "Vole 30". The halt at 500 is therefore the client's own. Points fall as the
    // rank grows, so the order holds.
    gateway().On(ReqRepType::GetLeaderboard, [](sandbox::Realm&, const BaseReq& request, BaseResp& response) {
        const auto& page = *request.reqGetLeaderboard;
        for (int rank = page.startIndex + 1; rank <= page.startIndex + page.numOfPlayers; ++rank) {
            ProfileTO& player = response.respGetLeaderboard.Ensure().topPlayers.emplace_back();
            player.clide = player.username = "Vole " + std::to_string(rank);
            player.trophy = 1000 - rank;
        }
    });
    CanvasHUD::ShowRankingDialog("players");
    WaitForText("Vole 1");
    // More turns than the board has pages, so that paging on at the end is tried as well and must
    // not bring up place 501.
    for (int page = 0; page < 60; ++page) {
        Find("players")->Get<DragPanelPaginator>()->GoToNextPage();
        Run(0.2f);
    }
    EXPECT_TRUE(Shows("Vole 500"));
    EXPECT_FALSE(Shows("Vole 501"));
    // Twenty row nodes serve all 500 places, which shows that rows are filled again instead of
    // being added with each page.
    EXPECT_EQ(FindAll("players/look0").size(), 20u);
}

TEST_F(ContestJourney, ARoomRowOfAnotherContestScoresNothing) {
    // The row that names the contest "gone" raises this error, which would otherwise count against
    // the test.
    AllowError(ErrorCode::CONTEST_TEMPLATE_ERROR);
    Start();
    Advance(1h);
    gateway().On(ReqRepType::GetTournamentRoom, [](sandbox::Realm& realm, const BaseReq&, BaseResp& response) {
        auto& players = response.respGetTournamentRoom.Ensure().players;
        for (const auto& [name, contestId, score] : {std::tuple{"Sorrel", "gone", 900}, {"Oswin", "PT1_GOLD", 40}}) {
            PlayerTournamentTO& row = players.emplace_back();
            // Oswin's row carries the id of the player's own profile, while the stranger's uses
            // the name as its id. Both share the player's room, so the unknown contest is what
            // sets the first row apart.
            row.clide = name == std::string("Oswin") ? realm.player.profile->clide : name;
            row.username = name;
            row.contestId = contestId;
            row.tournamentRoomId = realm.player.playerTournamentTO->tournamentRoomId;
            row.score = score;
        }
    });
    ContestIntroPopup::Show(ContestHelper::FindById("PT1_GOLD"));
    Click("continue");
    WaitForText("Sorrel");
    Run(1);
    Screenshot("contest_room_stranger");
    // A player outside the tournament has no points to show, and the plain rank.
    EXPECT_EQ(TextOf("room/look0/score0"), "");
    EXPECT_EQ(TextOf("room/look0/rank0"), "01");
    EXPECT_EQ(TextOf("room/look1/score1"), "40");
}

TEST_F(ContestJourney, TheHallOfFameLeavesOutAContestOfAnUnknownKind) {
    AllowError(ErrorCode::CMS_ERROR);
    ContestTemplate odd = content.contests.front();
    // A copy of a sound contest in which only the id and the kind differ, so nothing else can be
    // the reason for leaving it out.
    odd.id = "odd";
    odd.contestType = "riddle";
    content.contests.push_back(odd);
    Start();
    for (const char* contestId : {"odd", "WB1"}) {
        // The results are placed in the profile directly, without an announcement. Two go in, and
        // the one with the unknown kind must not cost the other its row.
        ContestResultTO& result = profile().ContestResults.emplace_back();
        result.contestId = contestId;
        result.clanName = "Thistledown";
    }
    HallOfFamePanel::Show({}, HallOfFameSelection::All);
    Run(1);
    EXPECT_EQ(FindAll("list/winner").size(), 1u);
}

TEST_F(ContestJourney, APlayerIsVisitedAfterTabsChangeDuringARequest) {
    Start();
    // The answers are held back while the tab changes, so the one for the players arrives when the
    // clans are on show. Afterwards both tabs must still fill, and the players' rows must still
    // lead to the right menu.
    gateway().Hold();
    CanvasHUD::ShowRankingDialog("players");
    Click("clansTab");
    gateway().Release();
    WaitForText("Acorn Alliance");
    Click("playersTab");
    WaitForText("Old Thorne");
    Click("players/more0");
    Screenshot("contest_player_menu");
    Click("menu/visit");
    WaitForWorld(TileWorldMode::Visiting);
}

}  // namespace
}  // namespace bramble
