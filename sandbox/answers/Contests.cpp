// Leaderboards, rooms and enrolments. Nobody else plays here, so the rivals stand still and the player's honour serves
// as their score; the conquest board counts what each clan brought home from its earlier conquests and the territories
// that it holds in the conquest under way, and a legends-of-war tournament the points of the classic war.

#include <fmt/format.h>

#include <algorithm>

#include "contests/PositionRange.h"
#include "foundation/Containers.h"
#include "foundation/DateUtils.h"
#include "sandbox/Answers.h"
#include "sandbox/answers/Clans.h"

namespace bramble::sandbox {
namespace {

// Both ends are clamped, so an odd request gives a short or empty page rather than reading past
// the rows. Of 5 rows, start 3 and count 10 give first = 3 and a length clamped to 2, hence rows 3
// and 4. A start beyond the end, or a negative count, gives an empty page.
template <class Row>
std::vector<Row> PageOf(const std::vector<Row>& rows, int start, int count) {
    const int size = static_cast<int>(rows.size());
    const int first = std::clamp(start, 0, size);
    return {rows.begin() + first, rows.begin() + first + std::clamp(count, 0, size - first)};
}

// The list is built afresh at each call, with the player put in ahead of the rivals. As the sort
// is stable and runs from most honour to least, the player stands above a rival with the same
// honour, and equal rivals keep the realm's order.
std::vector<ProfileTO> RankedPlayers(const Realm& realm) {
    std::vector<ProfileTO> players{realm.player.profile.OrDefault()};
    for (const PlayerStateTO& rival : realm.rivals) players.push_back(rival.profile.OrDefault());
    std::ranges::stable_sort(players, std::greater(), &ProfileTO::trophy);
    return players;
}

// What a clan scores on a board.
using ClanScore = int (*)(const Realm&, const ClanTO&);

// Leaves the realm unused and takes it only to fit ClanScore, so that it can stand wherever
// WarPoints and ConquestPoints do.
int Honour(const Realm&, const ClanTO& clan) { return clan.trophies; }

// The clan's points in the classic war under way, or in the last one.
int WarPoints(const Realm& realm, const ClanTO& clan) {
    // A conquest is no classic war, so it scores 0 for everybody, as does having no war at all.
    // Otherwise only the clans among the war's rivals can have points, and the rest of the board
    // stands at 0.
    const auto& war = realm.player.clanWar;
    if (!war || war->isTerritoryWar) return 0;
    const auto* rival = FindIf(war->rivals, [&](const ClanWarRivalTO& each) { return each.clanId == clan.id; });
    return rival ? rival->warPoints : 0;
}

// A legends-of-war tournament counts the war points that clans win in classic wars; the other kind counts every raid,
// as honour does. Without an id the board is of the tournament under way, or else of the last to have ended.
ClanScore TournamentScore(Realm& realm, const std::string& tournamentId) {
    // Held in a local for the whole function, because shown points into its rows until the return.
    const GameConfigTo content = realm.CurrentContent();
    const std::int64_t now = realm.Now();
    const ClanTournamentTemplate* shown = nullptr;
    // With an id only the matching row counts, whatever its dates. Without one, a running
    // tournament ends the search at once, and until then the latest end wins. At time 100, rows of
    // 10 to 40, 50 to 90 and 120 to 150 give the second: it replaces the first as 90 is above 40,
    // and the third has not begun.
    for (const ClanTournamentTemplate& row : content.clanTournaments) {
        if (!tournamentId.empty()) {
            if (row.id == tournamentId) shown = &row;
        } else if (row.startTime <= now && now < row.endTime) {
            shown = &row;
            break;
        } else if (row.endTime < now && (!shown || row.endTime > shown->endTime)) {
            shown = &row;
        }
    }
    // An unknown id, or no tournament running or ended, leaves shown null and the board ranked by
    // honour.
    return shown && shown->tournamentType == "LoW" ? &WarPoints : &Honour;
}

// The clan's earlier conquests, and the worth of the territories that it holds in the conquest under way, as its map
// counts them.
int ConquestPoints(const Realm& realm, const ClanTO& clan) {
    // Outside a conquest this is the whole score. During one, the worth of each held territory
    // comes on top: 120 from before and two territories worth 30 and 50 make 200.
    int points = EarlierConquestPoints(clan.id);
    if (!realm.player.territoryWarTO) return points;
    for (const TerritoryNodeTO& node : realm.player.territoryWarTO->nodes) {
        if (node.ownedClanId != clan.id) continue;
        const auto* row =
            FindIf(realm.content.territoryNodes, [&](const auto& each) { return each.id == node.nodeId; });
        // The map's node holds only who owns it, and the worth comes from the content's row with
        // the same id. A node without such a row adds nothing.
        if (row) points += row->territoryPoints;
    }
    return points;
}

// The score function is asked once for each clan, before the sort. Clans with equal scores keep
// the order in which AllClans gives them, so that paging through a board of ties neither repeats
// nor skips a clan while the scores stand still.
std::vector<ClanLeaderboardTO> RankedClans(Realm& realm, ClanScore score = &Honour) {
    std::vector<ClanLeaderboardTO> rows;
    for (const ClanTO& clan : AllClans(realm)) {
        ClanLeaderboardTO& row = rows.emplace_back();
        row.id = clan.id;
        row.name = clan.name;
        row.level = clan.level;
        row.score = score(realm, clan);
        row.memberCount = static_cast<int>(clan.members.size());
        row.clanSettings = clan.clanSettings;
        row.warsFought = clan.warsFought;
        row.warsWon = clan.warsWon;
        row.warStreak = clan.warStreak;
        row.warBestStreak = clan.warBestStreak;
    }
    std::ranges::stable_sort(rows, std::greater(), &ClanLeaderboardTO::score);
    return rows;
}

// Makes the answer for boards that differ only in where the request and response keep their page
// and in what a clan scores. The member pointers name those boxes. Everything is captured by
// value, since the answer is called long after this function has returned.
template <class Request, class Response>
Answers::Answer ClanBoard(Box<Request> BaseReq::*asked, Box<Response> BaseResp::*answered, ClanScore score = &Honour) {
    return [=](Realm& realm, const BaseReq& request, BaseResp& response) {
        const auto& page = (request.*asked).OrDefault();
        (response.*answered).Ensure().topClans = PageOf(RankedClans(realm, score), page.startIndex, page.numOfClans);
    };
}

// Every room holds the same people, the player and all the rivals; only the two ids written on
// each row tell one room from another. The score is the honour of the moment, so a room's order
// can change between two calls.
std::vector<PlayerTournamentTO> Room(const Realm& realm, const std::string& contestId, const std::string& roomId) {
    std::vector<PlayerTournamentTO> room;
    for (const ProfileTO& player : RankedPlayers(realm)) {
        PlayerTournamentTO& row = room.emplace_back();
        row.clide = player.clide;
        row.username = player.username;
        row.clanId = player.clanId;
        row.clanName = player.clanName;
        row.level = player.level;
        row.score = player.trophy;
        row.contestId = contestId;
        row.tournamentRoomId = roomId;
    }
    return room;
}

// The rewarded mark belongs to the player's entry, but is copied to every row, the rivals' too.
// Without an entry the ids and the mark come from a default one, and the room is still filled.
std::vector<PlayerTournamentTO> TournamentRoom(const Realm& realm) {
    const auto& entry = realm.player.playerTournamentTO.OrDefault();
    auto room = Room(realm, entry.contestId, entry.tournamentRoomId);
    for (PlayerTournamentTO& row : room) row.rewarded = entry.rewarded;
    return room;
}

// Counts from 1, and a tie goes to the player, who comes first among equals. With 300 honour
// against rivals of 450, 300 and 120 the order is 450, player, 300, 120, which makes the rank 2.
// The profile has to be there, as its identity is what is looked for.
int PlayersRank(const Realm& realm) {
    const auto players = RankedPlayers(realm);
    return 1 + static_cast<int>(std::ranges::find(players, realm.player.profile->clide, &ProfileTO::clide) -
                                players.begin());
}

// Serves contest rewards and league rewards alike, as both carry their range as text. The text is
// parsed at each call.
template <class Reward>
bool Covers(const Reward& reward, int rank) {
    return PositionRange::Parse(reward.leaderboardPositionRange, ErrorCode::CMS_ERROR, "Bad range ").Holds(rank);
}

// Not made with ClanBoard, which fixes its score when the answers are registered. Here the score
// depends on the id asked for and on the time, so it is chosen anew for each request.
void GetTournamentBoard(Realm& realm, const BaseReq& request, BaseResp& response) {
    const auto& page = request.reqGetClanTournamentLeaderboard.OrDefault();
    response.respGetClanTournamentLeaderboard.Ensure().topClans =
        PageOf(RankedClans(realm, TournamentScore(realm, page.clanTournamentId)), page.startIndex, page.numOfClans);
}

// Ranks the clans by the same score as GetTournamentBoard, so the position agrees with the board
// that the client shows beside it. Ranks count from 1 and go up for every row, so ties still get
// different positions.
void GetStanding(Realm& realm, const BaseReq& request, BaseResp& response) {
    auto& standing = response.respGetClanTournamentLeaderBoardPosition.Ensure();
    standing.clanTournamentId = request.reqGetClanTournamentLeaderBoardPosition.OrDefault().clanTournamentId;
    if (const auto ours = PlayersClan(realm)) standing.currentPlayerClanId = ours->id;
    const ClanScore score = TournamentScore(realm, standing.clanTournamentId);
    for (int rank = 1; const ClanLeaderboardTO& clan : RankedClans(realm, score)) {
        if (clan.id == standing.currentPlayerClanId) {
            standing.currentPlayerClanPosition = rank;
            standing.currentPlayerClanScore = clan.score;
        }
        ++rank;
    }
}

void EnrolClan(Realm& realm, const BaseReq& request, BaseResp& response) {
    const auto& id = request.reqEnrollContest.OrDefault().contestId;
    const auto* contest = FindIf(realm.content.contests, [&id](const auto& row) { return row.id == id; });
    auto clan = PlayersClan(realm);
    // The status is set before the early return, so a refusal is answered too: 0 when both the
    // contest and the player's clan exist, 1 when either is missing.
    response.respEnrollContest.Ensure().status = contest && clan ? 0 : 1;
    if (!contest || !clan) return;
    // Assigning an empty entry first wipes what an earlier contest left in it. The clan is a local
    // copy, so nothing is kept until StoreClan puts it back.
    ContestTO& entry = clan->contest.Ensure() = {};
    entry.contestId = id;
    entry.enrollTime = realm.Now();
    // Times are in milliseconds while the content gives minutes: 60 minutes put the end 3,600,000
    // after the enrolment.
    entry.endTime = entry.enrollTime + DateUtils::MinutesToMillis(contest->durationMinutes);
    entry.status = ContestStatusTO::CSInProgress;
    StoreClan(realm, *clan);
}

void EndClanContest(Realm& realm, const BaseAuditChange&) {
    auto clan = PlayersClan(realm);
    // Only a contest in progress can end. Once the status below is stored as finished, a repeated
    // message stops here and brings no second notification.
    if (!clan || !clan->contest || clan->contest->status != ContestStatusTO::CSInProgress) return;
    clan->contest->status = ContestStatusTO::CSFinished;
    StoreClan(realm, *clan);
    NotificationTO news = NewNotification(realm, NotificationType::ContestFinished);
    news.contestFinished = clan->contest;
    realm.Notify(std::move(news));
}

void EnrolPlayer(Realm& realm, const BaseReq& request, BaseResp& response) {
    // Replaces the entry of any earlier tournament. That also clears its rewarded mark, without
    // which EndTournament would take the new one for settled.
    PlayerTournamentTO& entry = realm.player.playerTournamentTO.Ensure() = {};
    entry.clide = realm.player.profile->clide;
    entry.contestId = request.reqEnrollTournament.OrDefault().contestId;
    // Leagues draw their rooms from this same counter in StartLeague.
    entry.tournamentRoomId = fmt::format("room{}", realm.Count("rooms"));
    response.respEnrollTournament.Ensure().tournamentRoomId = entry.tournamentRoomId;
}

void SendPrize(Realm& realm, NotificationType type, const std::string& rewardId) {
    NotificationTO prize = NewNotification(realm, type);
    prize.contestThresholdReward.Ensure().rewardRefId = rewardId;
    realm.Notify(std::move(prize));
}

void EndTournament(Realm& realm, const BaseAuditChange&) {
    auto& entry = realm.player.playerTournamentTO;
    // Marks the entry as rewarded and reads the old mark in one step, so a second call for the
    // same tournament returns before it sends any news or prize.
    if (!entry || std::exchange(entry->rewarded, true)) return;
    NotificationTO news = NewNotification(realm, NotificationType::QueuedPersonalTournamentEnd);
    auto& end = news.personalTournamentEnd.Ensure();
    end.contestId = entry->contestId;
    end.tournamentRoomId = entry->tournamentRoomId;
    // Every reward whose range holds the rank is given, not just the first: at rank 2, ranges of 1
    // to 3 and 2 to 10 both count. A contest that the content does not know leaves the list empty,
    // and the news goes out without rewards.
    for (const ContestTemplate& contest : realm.content.contests) {
        for (const ContestRewardTemplate& reward : contest.rewards) {
            if (contest.id == entry->contestId && Covers(reward, PlayersRank(realm)))
                end.rewardIds.push_back(reward.id);
        }
    }
    // Copied rather than moved, because end refers into news and its rewardIds are still read for
    // the prizes, which follow one by one.
    realm.Notify(news);
    for (const std::string& id : end.rewardIds) SendPrize(realm, NotificationType::PersonalTournamentReward, id);
}

// Kept apart from the player, whom the client's saves overwrite. Between seasons it names the league to come.
constexpr char kSeason[] = "league/season";

// Before the first season nothing is stored, and the default's empty leagueId makes StartLeague
// choose the bottom league.
LeagueStartNotificationTO Season(const Realm& realm) {
    return realm.Load<LeagueStartNotificationTO>(kSeason).value_or(LeagueStartNotificationTO());
}

void StartLeague(Realm& realm, const BaseAuditChange&) {
    const auto* bottom = FindIf(realm.content.leagues, [](const auto& league) { return league.isBottomLeague; });
    // Content without a bottom league has no leagues to join, so nothing changes and no news is
    // sent.
    if (!bottom) return;
    ProfileTO& player = *realm.player.profile;
    // Read before the store below overwrites it. After a season this is the league that EndLeague
    // wrote there; when it is empty, the player starts at the bottom.
    const std::string earned = Season(realm).leagueId;
    player.currentLeagueId = earned.empty() ? std::string(bottom->id) : earned;
    player.leagueRoomId = fmt::format("room{}", realm.Count("rooms"));
    player.leagueStartTime = realm.Now();
    player.enrolledInLeague = true;
    NotificationTO news = NewNotification(realm, NotificationType::LeagueStart);
    auto& start = news.leagueStart.Ensure();
    start.leagueId = player.currentLeagueId;
    start.leagueRoomId = player.leagueRoomId;
    start.leagueStartTime = player.leagueStartTime;
    // Must come before the news is moved from, since start refers into it. EndLeague later takes
    // the league and the room from this record.
    realm.Store(kSeason, start);
    realm.Notify(std::move(news));
}

void EndLeague(Realm& realm, const BaseAuditChange&) {
    ProfileTO& player = *realm.player.profile;
    // Clears the enrolment and reads it in one step, so a season ends once and a player who is not
    // enrolled gets no news.
    if (!std::exchange(player.enrolledInLeague, false)) return;
    NotificationTO news = NewNotification(realm, NotificationType::LeagueEnd);
    auto& end = news.leagueEnd.Ensure();
    LeagueStartNotificationTO season = Season(realm);
    // Copied before season.leagueId changes below: the news names the league just finished, the
    // stored record the next one.
    end.leagueId = season.leagueId;
    end.leagueRoomId = season.leagueRoomId;
    end.position = PlayersRank(realm);
    end.score = player.trophy;
    // The first band of this league that holds the position decides, so overlapping bands count in
    // the content's order. Without one the news carries no reward.
    const auto* reward = FindIf(realm.content.leagueRewards, [&](const auto& band) {
        return band.leagueId == season.leagueId && Covers(band, end.position);
    });
    if (reward) end.rewardId = reward->id;
    // A player at rank 2 whose band covers 1 to 3 and qualifies for a higher league has that
    // league stored, and the next StartLeague puts them in it. With no band the id is emptied,
    // which sends them back to the bottom.
    season.leagueId = reward ? std::string(reward->qualifiesFor) : "";
    realm.Store(kSeason, season);
    realm.Notify(std::move(news));
}

}  // namespace

// Requests get their answer in the response. The audited changes at the end have no response to
// fill, so their outcome reaches the client as notifications.
void AddContestAnswers(Answers& answers) {
    using enum ReqRepType;
    answers.On(GetLeaderboard, [](Realm& realm, const BaseReq& request, BaseResp& response) {
        const auto& page = request.reqGetLeaderboard.OrDefault();
        response.respGetLeaderboard.Ensure().topPlayers =
            PageOf(RankedPlayers(realm), page.startIndex, page.numOfPlayers);
    });
    answers.On(GetClanLeaderBoard, ClanBoard(&BaseReq::reqGetClanLeaderboard, &BaseResp::respGetClanLeaderboard));
    // A contest's board gives no score of its own, so it falls back on honour and ranks the clans
    // just as the plain clan board does.
    answers.On(GetContestLeaderboard,
               ClanBoard(&BaseReq::reqGetContestLeaderboard, &BaseResp::respGetContestLeaderboard));
    answers.On(GetTerritoryWarLeaderBoard, ClanBoard(&BaseReq::reqGetTerritoryWarLeaderboard,
                                                     &BaseResp::respGetTerritoryWarLeaderboard, &ConquestPoints));
    answers.On(GetClanTournamentLeaderBoard, &GetTournamentBoard);
    answers.On(GetClanTournamentLeaderBoardPosition, &GetStanding);
    answers.On(GetTournamentRoom, [](Realm& realm, const BaseReq&, BaseResp& response) {
        response.respGetTournamentRoom.Ensure().players = TournamentRoom(realm);
    });
    // Pages through the same list that GetTournamentRoom gives whole, so positions in the two
    // agree.
    answers.On(GetTournamentLeaderboard, [](Realm& realm, const BaseReq& request, BaseResp& response) {
        const auto& page = request.reqGetTournamentLeaderboard.OrDefault();
        response.respGetTournamentLeaderboard.Ensure().players =
            PageOf(TournamentRoom(realm), page.startIndex, page.numOfPlayers);
    });
    // The league and room come from the profile as it stands, not from the stored season, and are
    // copied to each row by Room.
    answers.On(GetLeagueRoom, [](Realm& realm, const BaseReq&, BaseResp& response) {
        const ProfileTO& player = *realm.player.profile;
        auto& room = response.respGetLeagueRoom.Ensure();
        room.leagueTemplateId = player.currentLeagueId;
        room.players = Room(realm, player.currentLeagueId, player.leagueRoomId);
        room.streakScore = player.currentLeagueStreakScore;
        room.maxStreakScore = player.maxLeagueStreakScore;
    });
    answers.On(EnrollContest, &EnrolClan);
    answers.On(EnrollTournament, &EnrolPlayer);
    answers.OnAudit(AuditChangeType::EnrollLeagueType, &StartLeague);
    answers.OnAudit(AuditChangeType::ValidateEndOfContestType, &EndClanContest);
    answers.OnAudit(AuditChangeType::ValidateEndOfTournamentType, &EndTournament);
    answers.OnAudit(AuditChangeType::ValidateEndOfLeagueType, &EndLeague);
}

}  // namespace bramble::sandbox
