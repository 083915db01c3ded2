/*
 * Checks the clan rules that need no screen, from refreshing a clan out of a server record to
 * joining, founding, war counts and the written report. Membership is set with BeMember before
 * Start(). The player's own changes take effect locally at once and are recorded as audits, while
 * a request is answered in later frames, so those tests run frames before they look.
 */
#include "clans/ClanCommands.h"
#include "clans/ClanReporter.h"
#include "config/Lang.h"
#include "proto/codec/Record.h"
#include "tests/support/ClanFixture.h"
#include "wars/ClanWar.h"

namespace bramble {
namespace {

using ClanRules = ClanFixture;
using enum ClanRoleTO;

TEST_F(ClanRules, ARefreshKeepsTheMembersWhoStay) {
    BeMember(Leader);
    Start();
    // A refresh must keep this very object, because listeners such as the one below hang on it and
    // would be lost with a replaced member. An unchanged role raises no event.
    const ClanMemberPtr elder = clan().FindMember("elder");
    int roleChanges = 0;
    elder->OnRoleChanged.AddUnowned([&] { ++roleChanges; });

    ClanTO record = MolesRecord(Leader);
    record.members.pop_back();
    record.level = -3;
    clan().InitFromTO(record, &record.members);
    EXPECT_EQ(clan().FindMember("elder"), elder);
    EXPECT_FALSE(clan().FindMember("pup"));
    EXPECT_EQ(roleChanges, 0);
    EXPECT_EQ(clan().Level, 1);

    // A null list means the record came without members, so after 60 seconds the old load no
    // longer counts as fresh. An empty list does renew it, yet the two known members stay.
    clock.Advance(60s);
    clan().InitFromTO(record, nullptr);
    EXPECT_FALSE(clan().LoadedMembers(60));
    const std::vector<ClanMemberTO> nobody;
    clan().InitFromTO(record, &nobody);
    EXPECT_TRUE(clan().LoadedMembers(60));
    EXPECT_EQ(clan().GetMembers().size(), 2u);
}

TEST_F(ClanRules, AClanWithoutSettingsCountsAsClosedAndTakesNoRecruits) {
    content.Settings().recruitmentCapClanSize = 1;
    BeMember(Leader);
    Start();
    clan().ClanSettings.reset();
    EXPECT_EQ(clan().GetClanType(), ClanTypeTO::NoRequestClan);
    EXPECT_EQ(clan().GetClanTypeLocalised(), Lang::GetString("AllianceTrueClosed"));
    EXPECT_EQ(clan().GetStartRecruitmentError(profile()), Lang::GetString("RecruitClanClosed"));
}

TEST_F(ClanRules, ThoseWhoWantDetailsShareOneRequest) {
    Start();
    const ClanPtr moles = clans().CreateClan("moles", "Moles");
    Tracked first, second, third;
    std::string served;
    // The refused request does not reach its callback, and it must not leave the clan waiting for
    // it, or the calls below would join a request that has already ended.
    server.Refuse(ReqRepType::GetClan);
    moles->LoadDetails(&first, [&](const ClanPtr&) { served += "failed"; });
    RunFrames(3);

    server.On(ReqRepType::GetClan,
              [](auto&, BaseResp& answer) { answer.respGetClan.Ensure().clan = MolesRecord(None); });
    moles->LoadDetails(&first, [&](const ClanPtr&) { served += "1"; });
    moles->LoadDetails(&second, [&](const ClanPtr&) { served += "2"; });
    moles->LoadDetails(&third, [&](const ClanPtr&) { served += "3"; });
    // The owner's address picks the callback to drop. The shared request carries on and serves the
    // others in the order they asked.
    moles->CancelLoadDetailCallback(&second);
    RunFrames(3);
    EXPECT_EQ(served, "13");
    EXPECT_EQ(server.RequestsOf(ReqRepType::GetClan).size(), 2u);
    EXPECT_EQ(moles->ClanSettings->clanMotD, "Dig on.");
}

TEST_F(ClanRules, OnlyChangedTextsAreRecorded) {
    BeMember(Leader);
    Start();
    AllianceSettings wanted = *clan().ClanSettings;
    UpdateClanSettingsCommand(clan(), wanted).execute();
    EXPECT_TRUE(audits.empty());

    wanted.clanMotD = "Dig deeper.";
    UpdateClanSettingsCommand(clan(), wanted).execute();
    // Texts travel as Base64 and are set when they differ from the clan's own, whereas the flag is
    // sent along unchanged.
    const ClanSettingsChangeTO& sent = *audits.at(0).updateClanSettings->clanSettings;
    EXPECT_EQ(sent.clanMotD, StringUtils::ToBase64("Dig deeper."));
    EXPECT_FALSE(sent.clanDescription.IsSet());
    EXPECT_FALSE(sent.clanWebsite.IsSet());
    EXPECT_EQ(sent.flagSetting->flagIcon, "EmblemPaw");
    EXPECT_EQ(clan().ClanSettings->clanDescription, "We dig.");

    // A text cleared goes out as a field of length 0, which a reader tells from one left out.
    wanted.clanDescription.clear();
    UpdateClanSettingsCommand(clan(), wanted).execute();
    ASSERT_EQ(audits.size(), 2u);
    // The previous command has already stored the new message, so the description alone is a
    // change. The round trip shows that a set but empty text survives encoding.
    const ClanSettingsChangeTO cleared =
        Decode<ClanSettingsChangeTO>(Encode(*audits.at(1).updateClanSettings->clanSettings));
    EXPECT_TRUE(cleared.clanDescription.IsSet());
    EXPECT_EQ(cleared.clanDescription, "");
    EXPECT_FALSE(cleared.clanMotD.IsSet());
    EXPECT_EQ(clan().ClanSettings->clanDescription, "");
}

TEST_F(ClanRules, PromotingAnElderHandsTheClanOver) {
    BeMember(Leader);
    Start();
    // Raising the elder to Leader puts the player, who held that role, down to Elder in the same
    // step.
    clans().PromoteMember(clan(), *clan().FindMember("elder"));
    EXPECT_EQ(clan().FindLeader()->clide, "elder");
    EXPECT_EQ(profile().GetClanRole(), Elder);
    EXPECT_EQ(audits.at(0).changeRole->role, Leader);
}

TEST_F(ClanRules, AskingToJoinLeavesTheOldClanAtOnceUnlessTheNewOneIsClosed) {
    BeMember(None);
    Start();
    const ClanPtr other = clans().CreateClan("voles", "Voles");
    other->ClanSettings->clanType = ClanTypeTO::NoRequestClan;
    clans().RequestJoinClanWithConfirmation(other, {}, ClanJoinType::Search);
    EXPECT_TRUE(screen.dialogs.empty());

    other->ClanSettings->clanType = ClanTypeTO::OpenClan;
    clans().RequestJoinClanWithConfirmation(other, {}, ClanJoinType::Search);
    // Closing the dialog confirms the move. No frames run afterwards, so the player has left moles
    // without waiting for a server answer.
    screen.CloseDialog();
    EXPECT_FALSE(profile().GetClan());
    EXPECT_FALSE(clans().FindClan("moles")->FindMember("player"));
    EXPECT_EQ(audits.at(0).requestJoinClan->clanId, "voles");
    EXPECT_EQ(profile().GetLastClanJoinType(), "Search");
}

TEST_F(ClanRules, FoundingMakesThePlayerLeaderUnlessTheNameIsRefused) {
    Start();
    RespCreateClan verdict;
    verdict.hasExisting = verdict.hasInappropriateName = true;
    // The handler holds verdict by reference, so changing it below changes the next answer.
    server.On(ReqRepType::CreateClan, [&](auto&, BaseResp& answer) { answer.respCreateClan = verdict; });
    clans().AddClan("Moles", {});
    RunFrames(3);
    EXPECT_EQ(screen.toasts.size(), 1u);
    EXPECT_TRUE(screen.dialogs.empty());
    EXPECT_FALSE(profile().GetClan());

    verdict = {};
    verdict.clan = MolesRecord(Leader);
    clans().AddClan("Moles", {});
    RunFrames(3);
    EXPECT_EQ(clan().FindLeader()->clide, "player");
    EXPECT_LE(profile().GetClanJoinTime(), ServerTime::Now().AddSeconds(-30));
}

TEST_F(ClanRules, RecommendationsAreKeptForFiveMinutes) {
    Start();
    // Returns the running total of requests: 1, still 1 after four minutes, and 2 once five have
    // passed.
    const auto ask = [&] {
        clans().GetRecommendedClans({});
        RunFrames(3);
        return server.RequestsOf(ReqRepType::RecommendClan).size();
    };
    EXPECT_EQ(ask(), 1u);
    clock.Advance(4min);
    EXPECT_EQ(ask(), 1u);
    clock.Advance(1min);
    EXPECT_EQ(ask(), 2u);
}

TEST_F(ClanRules, OverlappingLeaderboardsEachGetTheirOwnRows) {
    Start();
    server.On(ReqRepType::GetClanLeaderBoard,
              [](auto&, BaseResp& answer) { answer.respGetClanLeaderboard.Ensure().topClans.resize(2); });
    std::vector<std::size_t> rows;
    // Both questions use one request type and are open together. The answer fills topClans and
    // leaves the conquest rows empty, so the first callback notes 2 and the second 0 + 100, the
    // 100 telling them apart.
    clans().GetTopClans(0, 10, [&](const auto& page) { rows.push_back(page.size()); });
    clans().GetTopConquestClans(0, 10, [&](const auto& page) { rows.push_back(page.size() + 100); });
    RunFrames(5);
    EXPECT_EQ(rows, (std::vector<std::size_t>{2, 100}));
}

TEST_F(ClanRules, AWarThatIsOverIsNudgedOnceAndCounted) {
    BeMember(None);
    Start();
    ClanWar& war = *clan().ClanWar;
    war.id = "war";
    war.Status = ClanWarStatusTO::InProgress;
    war.EndTime = ServerTime::Now().AddSeconds(10);
    clan().NudgeServerToFinishWarOrContestIfRequired();
    EXPECT_TRUE(audits.empty());
    clock.Advance(11s);
    clan().NudgeServerToFinishWarOrContestIfRequired();
    clan().NudgeServerToFinishWarOrContestIfRequired();
    EXPECT_EQ(audits.size(), 1u);

    // Two wins bring the streak to 2, the loss resets it to 0, and the best streak stays at 2.
    // With false passed, the conquest count does not move.
    clan().UpdateWarStatsForWarWon(false);
    clan().UpdateWarStatsForWarWon(false);
    clan().UpdateWarStatsForWarLost(false);
    EXPECT_EQ(std::tuple(clan().WarsWon, clan().WarsFought, clan().WarStreak, clan().WarBestStreak),
              std::tuple(2, 3, 0, 2));
    EXPECT_EQ(clan().ConquestWarsFought, 0);
}

TEST_F(ClanRules, TheReportListsMembersByNameWithoutTheirQuotes) {
    BeMember(Leader);
    Start();
    // Names stand between quotes in the report, so a quote inside one would end its field early.
    // The honour line is the sum of the members', 100 + 300 + 200 = 600.
    clan().FindMember("pup")->username = "\"A\" pup";
    const std::string report = ClanReporter::Report(&clan(), ClanReporter::Format::CSV);
    EXPECT_NE(report.find("\"Members Honor\",600\n\"A pup\",100\n\"elder\",300\n\"player\",200\n\n"), std::string::npos)
        << report;
    EXPECT_EQ(report.find("Recent war"), std::string::npos);
}

}  // namespace

}  // namespace bramble
