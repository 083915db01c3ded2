/*
 * Builds the requests for leaderboards, rooms and node progress. Each buildReq creates a request
 * of the matching type, makes the record for that type present with Ensure and copies the
 * command's fields into it. Type and record must belong together, so a new command has to change
 * both. The members are left untouched, so building again gives the same arguments.
 */
#include "contests/leaderboards/LeaderboardCommands.h"

#include "foundation/Console.h"
#include "net/RequestOf.h"

namespace bramble {

BaseReq GetLeaderboardCommand::buildReq() {
    BaseReq request = RequestOf(ReqRepType::GetLeaderboard);
    auto& record = request.reqGetLeaderboard.Ensure();
    record.numOfPlayers = players;
    record.startIndex = startIndex;
    return request;
}

GetClanLeaderboardCommand::GetClanLeaderboardCommand(int first, int count) : start(first), num(count) {
    // Logs the member, which the initialiser list has already set.
    Console::Log("Get clan leaderboard starting at " + std::to_string(start));
}

BaseReq GetClanLeaderboardCommand::buildReq() {
    BaseReq request = RequestOf(ReqRepType::GetClanLeaderBoard);
    auto& record = request.reqGetClanLeaderboard.Ensure();
    record.numOfClans = num;
    record.startIndex = start;
    return request;
}

// Conquest in the class name and territory war in the request are the same leaderboard.
BaseReq GetConquestLeaderboardCommand::buildReq() {
    BaseReq request = RequestOf(ReqRepType::GetTerritoryWarLeaderBoard);
    auto& record = request.reqGetTerritoryWarLeaderboard.Ensure();
    record.numOfClans = num;
    record.startIndex = start;
    return request;
}

// The contest id is moved into the member, so the body must not read the parameter any more.
GetAllianceContestLeaderboardCommand::GetAllianceContestLeaderboardCommand(std::string contest, int first, int count)
    : contestId(std::move(contest)), start(first), num(count) {
    Console::Log("Get clan contest leaderboard starting at " + std::to_string(start));
}

BaseReq GetAllianceContestLeaderboardCommand::buildReq() {
    BaseReq request = RequestOf(ReqRepType::GetContestLeaderboard);
    auto& record = request.reqGetContestLeaderboard.Ensure();
    record.numOfClans = num;
    record.startIndex = start;
    record.contestId = contestId;
    return request;
}

BaseReq GetTournamentLeaderboardCommand::buildReq() {
    BaseReq request = RequestOf(ReqRepType::GetTournamentLeaderboard);
    auto& record = request.reqGetTournamentLeaderboard.Ensure();
    record.numOfPlayers = numPlayers;
    record.startIndex = startIndex;
    record.contestId = contestId;
    return request;
}

BaseReq GetTournamentRoomCommand::buildReq() {
    BaseReq request = RequestOf(ReqRepType::GetTournamentRoom);
    // A room is fetched whole, so no start index or count is sent.
    request.reqGetTournamentRoom.Ensure().roomId = roomId;
    return request;
}

BaseReq GetLeagueRoomCommand::buildReq() {
    BaseReq request = RequestOf(ReqRepType::GetLeagueRoom);
    // There are no arguments to fill in; Ensure is called just to make the record present.
    request.reqGetLeagueRoom.Ensure();
    return request;
}

BaseReq GetClanTournamentLeaderboardCommand::buildReq() {
    BaseReq request = RequestOf(ReqRepType::GetClanTournamentLeaderBoard);
    auto& record = request.reqGetClanTournamentLeaderboard.Ensure();
    record.clanTournamentId = clanTournamentId;
    record.startIndex = startIndex;
    record.numOfClans = numOfClans;
    return request;
}

BaseReq GetClanTournamentLeaderBoardPositionCommand::buildReq() {
    BaseReq request = RequestOf(ReqRepType::GetClanTournamentLeaderBoardPosition);
    // Sends the tournament alone, with no clan id.
    request.reqGetClanTournamentLeaderBoardPosition.Ensure().clanTournamentId = clanTournamentId;
    return request;
}

BaseReq GetNodeProgress::buildReq() {
    BaseReq request = RequestOf(ReqRepType::GetNodeProgress);
    request.reqGetNodeProgress.Ensure();
    return request;
}

}  // namespace bramble
