// The made-up answers of offline mode.
#include "app/GameManager.h"
#include "config/GameConfig.h"
#include "contests/ContestHelper.h"
#include "contests/enrolment/ActivePersonalContest.h"
#include "contests/leaderboards/LeaderboardCommands.h"
#include "foundation/NonBattleRandomGenerator.h"
#include "foundation/Rounding.h"
#include "foundation/ServerTime.h"
#include "profile/UserProfile.h"

namespace bramble {
namespace {

using Random = NonBattleRandomGenerator;

// Applies to the commands whose MocksSlowly returns true; the others answer at once.
constexpr double kMockDelaySeconds = 3;
// The length of a made-up clan page, whatever start and count the request asked for.
constexpr int kMockClans = 20;

// Each first name with each surname gives the hundred names.
constexpr std::array kFirstNames{"Ash", "Briar", "Clover", "Dill", "Elder", "Fern", "Gorse", "Hazel", "Ivy", "Juniper"};
constexpr std::array kSurnames{"Burrows", "Cobble", "Dapple", "Furrow", "Mossy",
                               "Nettles", "Puddle", "Rushes", "Tansy",  "Wicker"};
constexpr int kNameCount = kFirstNames.size() * kSurnames.size();

// Adding the tens digit shifts the surname each time the first names start over. Index 0 gives Ash
// Burrows, 10 gives Ash Cobble and 23 gives Dill Nettles, so 0 to 99 are all different and 100 is
// Ash Burrows again. The tens in the formula are the lengths of both lists and must change with
// them.
std::string NameAt(int index) {
    return fmt::format("{} {}", kFirstNames[index % 10], kSurnames[(index + index / 10) % 10]);
}

// Fractions are cut off: a power of 2.5 gives 316. With a random power, small and large magnitudes
// come up equally often.
int TenToThe(double power) { return TruncateToInt(std::pow(10.0, power)); }

// Scores start at 9990 and move by scoreStep per row: a step of 1 ends at 10009, a step of -1 at
// 9971.
std::vector<ClanLeaderboardTO> MadeUpClans(const char* name, int scoreStep, bool withFinish) {
    std::vector<ClanLeaderboardTO> clans(kMockClans);
    for (int i = 0; ClanLeaderboardTO & clan : clans) {
        clan.name = name + std::to_string(i);
        // The numbered name doubles as the id, which makes ids unique within a page.
        clan.id = clan.name;
        // The increment belongs here, after the name has used the same number.
        clan.score = 9990 + scoreStep * i++;
        // The offset runs from 9 seconds ago, for a draw of 0, to nearly 12 days ahead, for draws
        // close to 1. A draw of 0.5 gives 1,000,000 - 10,000 ms, or 16.5 minutes. Some clans thus
        // have already finished.
        if (withFinish)
            clan.finishAt = ServerTime::NowMs() + TenToThe(3 + 6 * Random::GetInstance().NextDouble()) - 10'000;
        clan.clanSettings.Ensure().clanType = ClanTypeTO::OpenClan;
        auto& flag = clan.clanSettings->flagSetting.Ensure();
        flag.flag = "FlagBasic01";
        flag.flagColor = "red";
        flag.flagIcon = "EmblemSword";
        flag.flagIconColor = "blue";
    }
    return clans;
}

std::string RoomOfPlayerOr(int number) {
    // The cast gives null both without an enrolment and for one of another kind, and either way
    // the numbered room is used.
    const auto* enrolment = dynamic_cast<const ActivePersonalContest*>(ActiveContest::GetActiveEnrollment());
    return enrolment ? enrolment->roomId : fmt::format("roomid{}", number);
}

// `count` rivals, then the player. `draw` gives each rival what chance decides, in the order of its kind.
template <class Draw>
std::vector<PlayerTournamentTO> MadeUpRoom(int count, const std::string& contestId, const std::string& roomId,
                                           Draw draw) {
    // The clamp keeps a negative count from becoming a huge size and stops where names would
    // repeat: a count of 120 gives 100 rivals, and 101 rows with the player.
    std::vector<PlayerTournamentTO> players(std::clamp(count, 0, kNameCount));
    for (int k = 0; PlayerTournamentTO & player : players) {
        player.clide = fmt::format("clide{}", k);
        player.contestId = contestId;
        player.tournamentRoomId = roomId;
        player.username = NameAt(k);
        player.clanId = fmt::format("clan{}", k);
        // Runs after the defaults are set, so it may overwrite them, as the callers do with clan
        // ids and user names.
        draw(player, k++);
    }
    // Added after the loop, because growing the vector may move its rows. The player is last
    // whatever the score; nothing is sorted here.
    GameManager::profile()->PopulateToPlayerTournamentTO(players.emplace_back());
    return players;
}

// A level, then one word, the first or the second, of somebody's name for the clan.
void DrawLevelAndClanName(Random& random, PlayerTournamentTO& player) {
    player.level = TenToThe(2 * random.NextDouble());
    const std::string somebody = NameAt(random.Range(0, kNameCount));
    // The blank is always found, since each name is two words joined by one. Ash Cobble yields the
    // clan Ash or Cobble.
    const auto blank = somebody.find(' ');
    player.clanName = random.RandomBool(0.5f) ? somebody.substr(0, blank) : somebody.substr(blank + 1);
}

}  // namespace

// A slow command must be owned by a shared pointer, or shared_from_this fails.
void LeaderboardCommand::HandleMocked() {
    if (!MocksSlowly()) return onResponseSuccess(MakeUpAnswer());
    GameManager::GetRoutineHelper().StartRoutine(MockDelayed(shared_from_this()));
}

// The parameter lives in the coroutine's frame and holds the command through the wait, even if the
// caller has let go of it. Without it, this could dangle after the pause.
Routine LeaderboardCommand::MockDelayed([[maybe_unused]] std::shared_ptr<RpcCommand> keepAlive) {
    co_await WaitSeconds(kMockDelaySeconds);
    // The answer is made up after the wait, so it reflects the profile and config of that moment.
    onResponseSuccess(MakeUpAnswer());
}

BaseResp GetLeaderboardCommand::MakeUpAnswer() const {
    BaseResp answer;
    for (const auto& [clide, name, trophy] :
         {std::tuple("afsfaf", "Offline top player 1", 812641), std::tuple("asfafsffa", "Top player 2", 2757)}) {
        ProfileTO& player = answer.respGetLeaderboard.Ensure().topPlayers.emplace_back();
        player.clide = clide;
        player.username = name;
        player.trophy = trophy;
    }
    return answer;
}

BaseResp GetClanLeaderboardCommand::MakeUpAnswer() const {
    BaseResp answer;
    answer.respGetClanLeaderboard.Ensure().topClans = MadeUpClans("The heros of alabama", 1, false);
    return answer;
}

BaseResp GetConquestLeaderboardCommand::MakeUpAnswer() const {
    BaseResp answer;
    answer.respGetTerritoryWarLeaderboard.Ensure().topClans = MadeUpClans("ConquestLeader", 1, false);
    return answer;
}

BaseResp GetAllianceContestLeaderboardCommand::MakeUpAnswer() const {
    BaseResp answer;
    answer.respGetContestLeaderboard.Ensure().topClans = MadeUpClans("The heros of alabama", 1, true);
    return answer;
}

BaseResp GetClanTournamentLeaderboardCommand::MakeUpAnswer() const {
    BaseResp answer;
    auto& page = answer.respGetClanTournamentLeaderboard.Ensure();
    if (!GameManager::gameConfig()->clanTournaments().empty()) page.clanTournamentId = clanTournamentId;
    // The negative step makes the scores fall down the page, unlike the other clan pages, where
    // they rise.
    page.topClans = MadeUpClans("Daziv Izuzar ", -1, true);
    return answer;
}

BaseResp GetClanTournamentLeaderBoardPositionCommand::MakeUpAnswer() const {
    BaseResp answer;
    auto& standing = answer.respGetClanTournamentLeaderBoardPosition.Ensure();
    standing.clanTournamentId = clanTournamentId;
    // Rank and score are fixed, but the clan id is the player's real one.
    standing.currentPlayerClanId = GameManager::profile()->GetClanId();
    standing.currentPlayerClanScore = 1337;
    standing.currentPlayerClanPosition = 13;
    return answer;
}

BaseResp GetTournamentLeaderboardCommand::MakeUpAnswer() const {
    BaseResp answer;
    auto& players = answer.respGetTournamentLeaderboard.Ensure().players;
    // Without a contest the answer still carries its record, with no players in it.
    if (contestId.empty()) return answer;
    // Seeded by the page, so that the same page always has the same rows.
    Random random;
    // A local generator is seeded, which leaves the shared one undisturbed.
    random.Seed(startIndex);
    // The number is drawn even if the player's own room is used instead, so the draws that follow
    // are the same either way.
    const std::string room = RoomOfPlayerOr(random.Range(0, 50));
    players = MadeUpRoom(numPlayers, contestId, room, [&](PlayerTournamentTO& player, int k) {
        DrawLevelAndClanName(random, player);
        // Depends on the overall position, so pages join up: row 0 of a page starting at 50 scores
        // the same as row 50 of the first page. Position 0 gives 1,000,000 and position 100 gives
        // 18,620, about 4% less per row.
        player.score = TenToThe(6 - 0.0173 * (k + startIndex));
        player.clanId = fmt::format("clan{}", random.Range(0, 50));
    });
    return answer;
}

BaseResp GetTournamentRoomCommand::MakeUpAnswer() const {
    BaseResp answer;
    auto& players = answer.respGetTournamentRoom.Ensure().players;
    if (const ContestTemplate* contest = ContestHelper::GetActiveContestTemplate()) {
        // The shared generator is used here, so asking again gives a different room.
        Random& random = Random::GetInstance();
        const std::string room = RoomOfPlayerOr(random.Range(0, std::numeric_limits<int>::max()));
        players = MadeUpRoom(random.Range(40, 60), contest->id, room, [&](PlayerTournamentTO& player, int) {
            DrawLevelAndClanName(random, player);
            player.score = TenToThe(5 * random.NextDouble());
        });
    }
    return answer;
}

BaseResp GetLeagueRoomCommand::MakeUpAnswer() const {
    BaseResp answer;
    auto& room = answer.respGetLeagueRoom.Ensure();
    // Taken from the first configured league; without one the id keeps its default. The rows below
    // use it as both contest id and room id.
    if (const auto& leagues = GameManager::gameConfig()->leagues(); !leagues.empty())
        room.leagueTemplateId = leagues.front().id;
    Random& random = Random::GetInstance();
    room.players = MadeUpRoom(random.Range(20, 50), room.leagueTemplateId, room.leagueTemplateId,
                              [&](PlayerTournamentTO& player, int k) {
                                  player.score = TenToThe(5 * random.NextDouble());
                                  player.level = TenToThe(2 * random.NextDouble());
                                  // Replaces the two-word name set by MadeUpRoom.
                                  player.username = fmt::format("user {}", k);
                                  player.clanName = player.clanId;
                              });
    return answer;
}

}  // namespace bramble
