#pragma once

#include <string>

#include "net/RpcCommand.h"

// Requests for a page of a leaderboard, whose first row is counted from 0, or for a room. Their callers read the
// answers.
namespace bramble {

/// In offline mode it answers itself with made-up rows (LeaderboardMocks.cpp).
class LeaderboardCommand : public RpcCommand {
protected:
    void HandleMocked() final;
    virtual BaseResp MakeUpAnswer() const = 0;
    /// Long enough for a developer to see the screen waiting.
    virtual bool MocksSlowly() const { return false; }

private:
    Routine MockDelayed(std::shared_ptr<RpcCommand> keepAlive);
};

/// The best players by honour.
class GetLeaderboardCommand : public LeaderboardCommand {
public:
    GetLeaderboardCommand(int first, int count) : startIndex(first), players(count) {}
    BaseReq buildReq() override;

private:
    BaseResp MakeUpAnswer() const override;

    int startIndex;
    int players;
};

/// The best clans by honour.
class GetClanLeaderboardCommand : public LeaderboardCommand {
public:
    GetClanLeaderboardCommand(int first, int count);
    BaseReq buildReq() override;

private:
    BaseResp MakeUpAnswer() const override;

    int start;
    int num;
};

/// The best clans in territory wars.
class GetConquestLeaderboardCommand : public LeaderboardCommand {
public:
    GetConquestLeaderboardCommand(int first, int count) : start(first), num(count) {}
    BaseReq buildReq() override;

private:
    BaseResp MakeUpAnswer() const override;

    int start;
    int num;
};

class GetAllianceContestLeaderboardCommand : public LeaderboardCommand {
public:
    GetAllianceContestLeaderboardCommand(std::string contest, int first, int count);
    BaseReq buildReq() override;

private:
    BaseResp MakeUpAnswer() const override;

    std::string contestId;
    int start;
    int num;
};

/// Across all rooms of a personal tournament.
class GetTournamentLeaderboardCommand : public LeaderboardCommand {
public:
    GetTournamentLeaderboardCommand(std::string contest, int first, int count)
        : contestId(std::move(contest)), startIndex(first), numPlayers(count) {}
    BaseReq buildReq() override;

private:
    BaseResp MakeUpAnswer() const override;
    bool MocksSlowly() const override { return true; }

    std::string contestId;
    int startIndex;
    int numPlayers;
};

class GetTournamentRoomCommand : public LeaderboardCommand {
public:
    explicit GetTournamentRoomCommand(std::string room) : roomId(std::move(room)) {}
    BaseReq buildReq() override;

private:
    BaseResp MakeUpAnswer() const override;
    bool MocksSlowly() const override { return true; }

    std::string roomId;
};

class GetLeagueRoomCommand : public LeaderboardCommand {
public:
    BaseReq buildReq() override;

private:
    BaseResp MakeUpAnswer() const override;
    bool MocksSlowly() const override { return true; }
};

class GetClanTournamentLeaderboardCommand : public LeaderboardCommand {
public:
    GetClanTournamentLeaderboardCommand(std::string tournament, int first, int count)
        : clanTournamentId(std::move(tournament)), startIndex(first), numOfClans(count) {}
    BaseReq buildReq() override;

private:
    BaseResp MakeUpAnswer() const override;
    bool MocksSlowly() const override { return true; }

    std::string clanTournamentId;
    int startIndex;
    int numOfClans;
};

/// The rank and score of the player's own clan.
class GetClanTournamentLeaderBoardPositionCommand : public LeaderboardCommand {
public:
    explicit GetClanTournamentLeaderBoardPositionCommand(std::string tournament)
        : clanTournamentId(std::move(tournament)) {}
    BaseReq buildReq() override;

private:
    BaseResp MakeUpAnswer() const override;
    bool MocksSlowly() const override { return true; }

    std::string clanTournamentId;
};

class GetNodeProgress : public RpcCommand {
public:
    BaseReq buildReq() override;
};

}  // namespace bramble
