/*
 * Runs a penalty shoot-out as a state machine that Update advances once per call. StartMatch picks
 * teams and keepers, looks for a pitch, spawns the ball on the spot and sends everyone to their
 * places. Each shot then passes through waiting, run-up, flight and ball-fetching before
 * SetUpNextShot hands the turn to the other side. The goal and kickPos tiles fix the direction of
 * play, and most positions are derived from them. Update checks that the players and the ball
 * still exist before it enters a state, so the state methods use them without checks of their own.
 */
#include "village/ambience/FootballManager.h"

#include "battle/BattleRandomGenerator.h"
#include "behaviours/attack/TroopTileEntityComponent.h"
#include "behaviours/village/FootballEntityComponent.h"
#include "behaviours/village/VillagerEntityComponent.h"
#include "config/GameConfig.h"
#include "foundation/Containers.h"
#include "foundation/NonBattleRandomGenerator.h"
#include "village/ambience/CongaManager.h"
#include "world/TileMap.h"

#include <tsl/ordered_map.h>
#include <algorithm>

namespace bramble {
namespace {

constexpr std::size_t kTeamSize = 5;
constexpr int kPitchAttempts = 10;
constexpr int kSpotDistance = 2;
constexpr float kRunUp = 0.3f;
constexpr float kShotFollowThrough = 6.0f;
constexpr float kStoppedSqrSpeed = 0.1f;
constexpr float kSaveReach = 0.7f;
constexpr float kFetchReach = 0.5f;
constexpr float kReturnKickLength = 2.5f;
constexpr float kMaxSecondsToFetchBall = 60.0f;
constexpr float kWinnersCongaSeconds = 30.0f;

float Random(float min, float max) { return NonBattleRandomGenerator::GetInstance().Range(min, max); }

// Draws the two components independently, so the results fill a square, not a circle.
Vector2 RandomVector(float min, float max) {
    const float x = Random(min, max);
    const float y = Random(min, max);
    return {x, y};
}

Vector2 PositionOf(const TileEntityComponent& component) { return component.parent->GetFullTilePosition(); }

// The target is a local, so GetKicked must be done with the pointer when it returns.
void KickTowards(FootballEntityComponent& ball, Vector2 position) {
    const PositionTarget target(position, 0.0f);
    ball.GetKicked(&target);
}

}  // namespace

// Returns true when a match is already running, and leaves that match untouched. Otherwise it
// needs two full teams, two keepers and a pitch, and matchInProgress is set only once the ball
// exists.
bool FootballManager::StartMatch(const std::vector<CanvasUnitEntityComponent*>& potentialPlayers, TileMap& tileMap) {
    if (matchInProgress || !PopulateTeams(potentialPlayers)) return matchInProgress;
    // Set before SpawnBall, which reads the configuration and searches for a pitch through map.
    map = &tileMap;
    SpawnBall();
    if (!ball) return false;
    matchInProgress = true;
    SetInitialInstructions(true);
    return true;
}

bool FootballManager::IsKeyValidPlayer(std::string_view troopType) {
    static constexpr std::string_view kPlayers[] = {"swordsman", "archer", "ninja", "oni",
                                                    "commander", "master", "mongol"};
    return Contains(kPlayers, troopType);
}

// Groups the units by template type, so each team consists of a single type. The ordered map keeps
// the order in which types first appear: with six archers, then five ninjas, then five oni, the
// first five archers become team1, the ninjas team2, and the oni are left out.
bool FootballManager::PopulateTeams(const std::vector<CanvasUnitEntityComponent*>& potentialPlayers) {
    tsl::ordered_map<std::string, Team> byType;
    for (CanvasUnitEntityComponent* unit : potentialPlayers) {
        if (unit && unit->parent && unit->parent->Template()) byType[unit->parent->Template()->type].emplace_back(unit);
    }
    for (const auto& [type, units] : byType) {
        if (type == "villager" && units.size() > 1) {
            keeper1 = units[0];
            keeper2 = units[1];
        } else if (IsKeyValidPlayer(type) && units.size() >= kTeamSize && team2.empty()) {
            (team1.empty() ? team1 : team2).assign(units.begin(), units.begin() + kTeamSize);
        }
    }
    // There is no need to test team1, because team2 is filled only when team1 already has players.
    return keeper1 && keeper2 && !team2.empty();
}

// A tile without a container, or a null map, counts as not valid. Traps do not block a tile,
// although their type falls within the range that does.
bool FootballManager::IsPositionValid(TilePosition tile, TileMap* tileMap) {
    const TileContainer* container = tileMap ? tileMap->GetTileContainerAtPosition(Owner_Defence, tile) : nullptr;
    return container &&
           std::none_of(container->entities.begin(), container->entities.end(), [](const TileEntity* entity) {
               return entity->entityType <= EntityType_Obstacle && entity->entityType != EntityType_Trap;
           });
}

// How many tiles are free that way, up to the distance of the penalty spot.
int FootballManager::CheckDirection(TilePosition tile, int dx, int dy) const {
    int free = 0;
    while (free < kSpotDistance && IsPositionValid(tile + TilePosition(dx * (free + 1), dy * (free + 1)), map)) ++free;
    return free;
}

// The shot needs two free tiles, and the keeper one to each side.
bool FootballManager::TrySettingUpAtPosition(TilePosition tile) {
    // Only the goal tile itself is tested with IsPositionBlocked; the tiles around it go through
    // IsPositionValid in CheckDirection.
    if (map->IsPositionBlocked(tile)) return false;
    const int right = CheckDirection(tile, 1, 0);
    const int left = CheckDirection(tile, -1, 0);
    const int up = CheckDirection(tile, 0, 1);
    const int down = CheckDirection(tile, 0, -1);

    // A shot along x is preferred, and the right side wins over the left. With the goal at (10,
    // 10), two free tiles to the right and one each above and below, the spot is (12, 10).
    if (left == kSpotDistance || right == kSpotDistance) {
        if (up == 0 || down == 0) return false;
        kickPos = tile + TilePosition(right == kSpotDistance ? kSpotDistance : -kSpotDistance, 0);
    } else {
        // A shot along y needs room for the keeper on the left and right instead. With one free
        // tile on each side and two above (10, 10), the spot is (10, 12).
        if (left == 0 || right == 0 || (up != kSpotDistance && down != kSpotDistance)) return false;
        kickPos = tile + TilePosition(0, up == kSpotDistance ? kSpotDistance : -kSpotDistance);
    }
    goal = tile;
    return true;
}

// Tries a limited number of random tiles, so a crowded map can yield no pitch even if one exists.
// On success goal and kickPos have been set.
bool FootballManager::CalculateMatchPosition() {
    NonBattleRandomGenerator& random = NonBattleRandomGenerator::GetInstance();
    for (int attempt = 0; attempt < kPitchAttempts; ++attempt) {
        const int x = random.Range(0, map->size.x);
        const int y = random.Range(0, map->size.y);
        if (TrySettingUpAtPosition({x, y})) return true;
    }
    return false;
}

void FootballManager::SpawnBall() {
    const TroopTemplate* ballTemplate = map->Config().getTroopTemplate("TRP_football_1");
    // Leaves ball null when there is no template or no pitch, which is how StartMatch learns of
    // the failure.
    if (!ballTemplate || !CalculateMatchPosition()) return;
    const auto entity = std::make_shared<TileEntity>(ballTemplate, Owner_Defence);
    entity->AddComponent<TroopTileEntityComponent>();
    ball = entity->AddComponent<FootballEntityComponent>();
    entity->entityType = EntityType_Villager;
    entity->SetTilePosition(kickPos, true);
    map->QueueForAdd(entity);
}

// Places everyone for one shot by the given team. It runs at the start of the match and again
// before each later shot, so it also replaces the states and targets left over from the last one.
void FootballManager::SetInitialInstructions(bool firstTeam) {
    currentlyFirstTeam = firstTeam;
    const Vector2 spot = kickPos.ToVector2();
    for (const Player& keeper : {keeper1, keeper2}) {
        keeper->SetPlayingFootball(true);
        keeper->SetFootballState(TileEntityState_Idle);
        keeper->SetFootballFacing(spot);
    }
    // Both whole teams become watchers first, the next kicker included; his target is replaced
    // below, so this has to come before it.
    for (const Player& player : team1) SetAsWatcher(*player, 1.0f);
    for (const Player& player : team2) SetAsWatcher(*player, -1.0f);

    // The keeper in goal belongs to the side that is not shooting: keeper2 faces team1, and
    // keeper1 faces team2.
    activeKeeper = firstTeam ? keeper2 : keeper1;
    activeKeeper->SetFootballTarget(goal.ToVector2());
    SetAsWatcher(*(firstTeam ? keeper1 : keeper2), 1.0f);

    kicker = (firstTeam ? team1 : team2)[static_cast<std::size_t>(kickerIndex)];
    // The kicker starts a little behind the spot, on the line from the goal. With the goal at (10,
    // 10) and the spot at (12, 10) he goes to (12.3, 10).
    kicker->SetFootballTarget(spot + (spot - goal.ToVector2()).Normalized() * kRunUp);
    state = MatchState::preparingToTake;
}

// One to two tiles behind the spot, each team to its own side.
void FootballManager::SetAsWatcher(CanvasUnitEntityComponent& unit, float offset) const {
    unit.SetPlayingFootball(true);
    unit.SetFootballState(TileEntityState_Idle);
    unit.SetFootballFacing(goal.ToVector2());

    // The goal and the spot share either x or y, so a single comparison tells which axis the shot
    // follows.
    const bool alongY = goal.x == kickPos.x;
    const float away = (alongY ? kickPos.y > goal.y : kickPos.x > goal.x) ? 1.0f : -1.0f;
    const float across = Random(offset - 1.0f, offset + 1.0f);
    const float behind = Random(away, 2.0f * away);
    // For a goal at (10, 10), a spot at (12, 10) and an offset of 1, the watcher stands at x 13 to
    // 14 and y 10 to 12. An offset of -1 gives y 8 to 10.
    unit.SetFootballTarget(kickPos.ToVector2() + (alongY ? Vector2{across, behind} : Vector2{behind, across}));
}

// The kicker and activeKeeper refer to members of these same groups, so they need no test here. A
// team also counts as incomplete when one of its players is dead.
bool FootballManager::ShouldEndNow() const {
    const auto isComplete = [](const Team& team) {
        return team.size() == kTeamSize && std::all_of(team.begin(), team.end(), [](const Player& player) {
                   return player && player->parent->IsAlive();
               });
    };
    return !ball || !keeper1 || !keeper2 || !isComplete(team1) || !isComplete(team2);
}

bool FootballManager::Update(float timeDelta) {
    if (!matchInProgress) return false;
    // Must come before the switch, because the states dereference the ball and the players
    // unchecked.
    if (ShouldEndNow()) {
        EndMatch(true);
        return false;
    }
    switch (state) {
        case MatchState::preparingToTake: WaitForPlayers(); break;
        case MatchState::takingPenalty:
            penaltyTakingCountdown -= timeDelta;
            if (penaltyTakingCountdown <= 0.0f) TakeShot();
            break;
        case MatchState::penaltyInProgress: FollowShot(); break;
        case MatchState::celebratingPenaltyResult: FetchBall(timeDelta); break;
    }
    // Read again here because FollowShot may have ended the match during this call.
    return matchInProgress;
}

void FootballManager::WaitForPlayers() {
    // Only the kicker and the keepers are waited for; watchers may still be walking when the shot
    // is taken.
    if (!kicker->IsStopped() || !keeper1->IsStopped() || !keeper2->IsStopped()) return;
    ball->StickToSpot(kickPos);
    kicker->SetFootballState(TileEntityState_Attacking);
    state = MatchState::takingPenalty;
    // The wait lasts one attack of the kicker's troop type, begun by the Attacking state above.
    penaltyTakingCountdown = kicker->parent->Template()->secondsPerAttack();
}

void FootballManager::TakeShot() {
    kicker->SetFootballState(TileEntityState_Idle);
    const Vector2 aim = goal.ToVector2() + RandomVector(-1.0f, 1.0f);
    // The ball is sent well past the goal so that it does not come to rest there. From a spot at
    // (12, 10) with an aim of (10, 10), the target is (10, 10) + 6 * (-2, 0) = (-2, 10).
    KickTowards(*ball, aim + (aim - kickPos.ToVector2()) * kShotFollowThrough);

    if (auto* villager = dynamic_cast<VillagerEntityComponent*>(activeKeeper.Get())) {
        const float dive = BattleRandomGenerator::GetInstance().Range(-1.0f, 1.0f);
        const bool alongY = goal.x == kickPos.x;
        // The dive runs along the goal line, at right angles to the shot: along x when the shot
        // follows y, and the other way round.
        villager->GoalkeeperDive(alongY ? dive : 0.0f, alongY ? 0.0f : dive);
    }
    wasSaved = false;
    state = MatchState::penaltyInProgress;
}

void FootballManager::FollowShot() {
    if (HasBallCrossedLine()) ProcessShotEnd();
    // ProcessShotEnd may have ended the match and reset the ball, so matchInProgress must be
    // tested first.
    if (matchInProgress && ball->parent->velocity().SqrMagnitude() <= kStoppedSqrSpeed) {
        // A ball that stops without crossing the line counts as saved, even if the keeper is
        // nowhere near it.
        wasSaved = true;
        ProcessShotEnd();
    }
}

bool FootballManager::HasBallCrossedLine() const {
    const Vector2 beyondGoal = PositionOf(*ball) - goal.ToVector2();
    // The dot product is positive once the ball is past the goal in the direction of the shot.
    // With the spot at (12, 10) and the goal at (10, 10), a ball at (9.5, 10) gives (-0.5) * (-2)
    // = 1, while one at (10.5, 10) gives -1.
    return Vector2::Dot(beyondGoal, (goal - kickPos).ToVector2()) > 0.0f;
}

float FootballManager::KeeperDistanceToBall() const {
    return Vector2::Distance(PositionOf(*activeKeeper), PositionOf(*ball));
}

void FootballManager::ProcessShotEnd() {
    // The keeper can also save at the moment the ball crosses the line. The ball then rebounds
    // past the spot: with the goal at (10, 10) and the spot at (12, 10) it heads for x between 13
    // and 18.
    if (KeeperDistanceToBall() <= kSaveReach) {
        wasSaved = true;
        KickTowards(*ball,
                    kickPos.ToVector2() + Vector2::Scale((kickPos - goal).ToVector2(), RandomVector(0.5f, 3.0f)));
    }
    state = MatchState::celebratingPenaltyResult;

    if (!wasSaved) ++(currentlyFirstTeam ? score1 : score2);
    // The shooting side is happy after a goal and the other side after a save. If team1 shoots and
    // the shot is saved, true != true is false, so team2 celebrates.
    const bool firstTeamIsHappy = currentlyFirstTeam != wasSaved;
    for (const Player& player : firstTeamIsHappy ? team1 : team2) player->SetFootballState(TileEntityState_Celebrate);

    // Index 4 with the second team shooting is the tenth shot. A score of 3 to 2 then ends the
    // match, while 3 to 3 plays on.
    if (!currentlyFirstTeam && kickerIndex == static_cast<int>(kTeamSize) - 1) suddenDeath = true;
    if (suddenDeath && score1 != score2) EndMatch(false);
    // The countdown that timed the run-up now limits how long FetchBall may take.
    penaltyTakingCountdown = kMaxSecondsToFetchBall;
}

// The keeper dribbles the ball back to the spot.
void FootballManager::FetchBall(float timeDelta) {
    penaltyTakingCountdown -= timeDelta;
    const Vector2 ballPosition = PositionOf(*ball);
    // Set again on each update because the ball keeps moving.
    activeKeeper->SetFootballTarget(ballPosition);

    if (KeeperDistanceToBall() <= kFetchReach) {
        const Vector2 toSpot = kickPos.ToVector2() - ballPosition;
        // A ball within one tile of the spot is put on it, and the zeroed countdown starts the
        // next shot in this same call.
        if (toSpot.SqrMagnitude() <= 1.0f) {
            ball->StickToSpot(kickPos);
            penaltyTakingCountdown = 0.0f;
        } else {
            // With the spot at (12, 10) and the ball at (8, 10), the kick aims at (10.5, 10), and
            // the keeper follows it for another.
            KickTowards(*ball, ballPosition + toSpot.Normalized() * kReturnKickLength);
        }
    }
    // After a timeout the ball may lie anywhere; WaitForPlayers puts it on the spot before the
    // next shot.
    if (penaltyTakingCountdown <= 0.0f) SetUpNextShot();
}

void FootballManager::SetUpNextShot() {
    // Both teams use the same index, so it moves on only after the second team has shot, and wraps
    // from 4 to 0.
    if (!currentlyFirstTeam) kickerIndex = (kickerIndex + 1) % static_cast<int>(kTeamSize);
    SetInitialInstructions(!currentlyFirstTeam);
}

void FootballManager::EndMatch(bool earlyOut) {
    matchInProgress = false;
    for (const Team& side : {Team{keeper1, keeper2}, team1, team2}) {
        for (const Player& player : side) {
            // An early end may be due to a vanished player, so each reference is tested.
            if (player) player->SetPlayingFootball(false);
        }
    }
    // Has to run before the teams are cleared and the scores reset, since both decide who dances.
    if (!earlyOut && score1 != score2) {
        std::vector<CanvasUnitEntityComponent*> winners;
        for (const Player& player : score1 > score2 ? team1 : team2) {
            if (player) winners.push_back(player.Get());
        }
        map->GetCongaManager()->StartConga(std::move(winners), kWinnersCongaSeconds, nullptr, false);
    }
    team1.clear();
    team2.clear();
    // The entity is reached through ball, so its removal is queued before the reference is reset.
    if (ball) map->QueueForRemoval(ball->parent);
    ball.Reset();
    score1 = score2 = 0;
}

}  // namespace bramble
