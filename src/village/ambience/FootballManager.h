/*
 * Declares the shoot-out's interface and the state it keeps between updates. StartMatch prepares a
 * match, and Update must then be called repeatedly with the elapsed time until it returns false.
 */
#pragma once

#include "foundation/Ref.h"
#include "world/TilePosition.h"

#include <string_view>
#include <vector>

namespace bramble {

class CanvasUnitEntityComponent;
class FootballEntityComponent;
class TileMap;

// A penalty shoot-out between two teams of five wandering troops, with villagers in goal. One manager runs one match.
class FootballManager {
public:
    // The states follow one another in this order, and the last leads back to the first with the
    // other team shooting.
    enum class MatchState { preparingToTake, takingPenalty, penaltyInProgress, celebratingPenaltyResult };

    // True if a match is running afterwards, including one that was already in progress.
    bool StartMatch(const std::vector<CanvasUnitEntityComponent*>& potentialPlayers, TileMap& tileMap);
    // False once the match has ended.
    bool Update(float timeDelta);
    // Unless it ends early, the winners dance.
    void EndMatch(bool earlyOut);

    MatchState GetState() const { return state; }
    int GetScore(bool firstTeam) const { return firstTeam ? score1 : score2; }

    static bool IsKeyValidPlayer(std::string_view troopType);
    static bool IsPositionValid(TilePosition tile, TileMap* tileMap);

private:
    using Player = Ref<CanvasUnitEntityComponent>;
    using Team = std::vector<Player>;

    bool PopulateTeams(const std::vector<CanvasUnitEntityComponent*>& potentialPlayers);
    bool CalculateMatchPosition();
    bool TrySettingUpAtPosition(TilePosition tile);
    int CheckDirection(TilePosition tile, int dx, int dy) const;
    void SpawnBall();

    void SetInitialInstructions(bool firstTeam);
    void SetAsWatcher(CanvasUnitEntityComponent& unit, float offset) const;
    bool ShouldEndNow() const;
    void WaitForPlayers();
    void TakeShot();
    void FollowShot();
    bool HasBallCrossedLine() const;
    void ProcessShotEnd();
    void FetchBall(float timeDelta);
    void SetUpNextShot();
    float KeeperDistanceToBall() const;

    Team team1;
    Team team2;
    Player keeper1;
    Player keeper2;
    Ref<FootballEntityComponent> ball;
    bool matchInProgress = false;
    // Lies two tiles from kickPos, along x or along y.
    TilePosition goal;
    TilePosition kickPos;
    Player kicker;
    // The keeper facing the current shot, who also brings the ball back.
    Player activeKeeper;
    MatchState state = MatchState::preparingToTake;
    // Seconds until the kick while a penalty is being taken, and seconds left to fetch the ball
    // afterwards.
    float penaltyTakingCountdown = 0.0f;
    int kickerIndex = 0;
    bool currentlyFirstTeam = false;
    bool wasSaved = false;
    int score1 = 0;
    int score2 = 0;
    // Not owned; it has to outlive the match.
    TileMap* map = nullptr;
    bool suddenDeath = false;
};

}  // namespace bramble
