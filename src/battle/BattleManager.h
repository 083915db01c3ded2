#pragma once

#include <tsl/ordered_map.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/BattleOutcome.h"
#include "battle/BattleRecorder.h"
#include "battle/SpendTroopType.h"
#include "battle/VarrowTroopSet.h"
#include "foundation/Event.h"
#include "foundation/Tracked.h"
#include "proto/state/PlayerState.pb.h"
#include "telemetry/Analytics.h"
#include "world/TilePosition.h"

namespace bramble {

class BattleNode;
class ClanWar;
class EntityVariationTemplateWrapper;
class EntityStats;
class GameConfig;
class GameWorld;
class TileEntity;
class TroopTemplate;
class UserProfile;
struct NodeTemplate;
struct TroopCountAndVariation;

enum class BattleState : int32_t { BattleState_PreBattle, BattleState_Battle, BattleState_PostBattle };
using enum BattleState;

/// Runs one battle in frames of 0.05 s: a live raid, a campaign battle, a replay, or the recovery of one cut short.
///
/// The same starting states and the same inputs in the same frames give the same battle on every device. So inputs
/// take effect only between frames, and the random generator is reseeded with each frame's number.
class BattleManager : public Tracked {
public:
    using TroopPool = tsl::ordered_map<std::string, int>;
    /// Troop id and count.
    using BattleTroopsAdded = Event<const std::string&, int>;

    /// Seconds of battle between two progress reports.
    static constexpr float SAVE_PROGRESS_TIME = 5.0f;

    BattleManager();
    ~BattleManager();

    // ---- Setting up and driving ----

    /// Binds the battle and enters the pre-battle. `replay` is the recorded outcome, null for a live battle; unless
    /// `recovering` is set, the battle plays a copy of it. The caller fills the troop pools afterwards.
    void initWithGameWorld(std::shared_ptr<GameWorld> pWorld, std::shared_ptr<UserProfile> attacker,
                           std::shared_ptr<BattleOutcome> replay = nullptr);
    /// One tick of the fixed step: `speedMultiplier` frames, then any queued change of state.
    void Update(float timeDelta);

    void QueueInput(std::shared_ptr<BattleInput> input);
    void QueueState(BattleState nextState);
    void EndBattleNow() { QueueState(BattleState_PostBattle); }
    void SetStolenCollectableForReconstruction(const std::string& collectable);

    void Pause(bool pause);
    void IncSpeed(int increment);
    /// The player leaves, or asks for another opponent, before the first drop.
    void QuitBeforeStart();

    BattleState GetState() const { return currentState; }
    float GetTimer() const { return battleTimer; }
    const std::shared_ptr<BattleOutcome>& GetOutcome() const { return outcome; }
    float GetPercentageComplete100() const;
    bool IsPVE() const { return GetBattleNode() != nullptr; }
    BattleNode* GetBattleNode() const;
    /// Null in a battle against a player.
    const NodeTemplate* GetNodeTemplate() const;
    /// A campaign node on which the player defends.
    bool IsDefensiveNode() const;
    /// The battle is for a node of a territory war.
    bool IsTerritoryBattle() const;
    UserProfile* GetDefenderProfile() const;
    bool IsBattleRecovery() const;
    bool CanShareReplay() const;
    bool CanSkipReplay() const { return !IsBattleRecovery(); }
    /// The content that this battle's world runs on.
    const GameConfig& Content() const;

    // ---- Troop pools ----

    /// Always true in a replay, which places whatever was recorded.
    bool CanDeployTroopType(const std::string& type, SpendTroopType spendType) const;
    /// Less the drops that are still queued.
    int GetTroopTypeAvailable(const std::string& type) const;
    int GetFreeTroopTypeAvailable(const std::string& type) const;
    int GetVarrowTroopTypeAvailable(const std::string& type) const;
    const EntityVariationTemplateWrapper* GetFreeTroopTypeVariation(const std::string& type) const;
    bool HasSpentDonatedAttackingTroops() const { return spentDonatedAttackingTroops; }
    bool HasSpentBonusCamp(int buildingId) const;
    bool HasSpentHero(const std::string& heroId) const;
    /// Whether the recorded side had that hero at hand. False outside a replay.
    bool IsHeroAvailable(OwnerType owner, const std::string& heroType) const;
    int GetNumDeployableTroops(bool includeSpells) const;

    void SetTroopTypeAvailable(const std::string& type, int quantity);
    void ChangeTroopTypeAvailable(const std::string& type, int val);
    void SetFreeTroopTypeAvailable(const TroopCountAndVariation& troop);
    void ChangeFreeTroopTypeAvailable(const std::string& troopid, int val);
    /// A count above 999 is unlimited and never changes.
    void ChangeVarrowTroopTypeAvailable(const std::string& type, int val);
    void SpendTroop(const std::string& id, int quantity, SpendTroopType spendType);
    void SpendHero(const std::string& heroId);
    void SpendBonusCamp(int buildingId);
    void SpendBonusAttackingTroops(const SpentCampTO& spentCamp);
    /// Clears the regular and the free pool.
    void RemoveAllTroops();
    void SetMaxTroops(int max) { maxTroops = max; }

    // ---- Placing units: for the inputs only, which check the pools first ----

    TileEntity* AddEntityToWorld(const TroopTemplate& troop, TilePosition position, SpendTroopType type,
                                 const std::string& variationId, std::optional<TilePosition> direction = std::nullopt);
    TileEntity* AddHeroToWorld(const TroopTemplate& troop, TilePosition position, const std::string& heroId);

    // ---- Scores ----

    int GetStarsEarned() const;
    int GetSkillXpEarned() const;
    float GetHonourGain() const { return outcome ? outcome->potentialHonourGain : 0; }
    float GetHonourLoss() const { return outcome ? outcome->potentialHonourLoss : 0; }
    int GetTotalResourceStolenByType(ResourceTypes type) const;
    bool ShouldShowWarPoints() const;
    bool IsWarRivals() const;
    std::optional<std::string> GetWarIconSprite() const;

    AnalyticsParams GetPreBattleParams(bool starting) const;
    AnalyticsParams GetBattleParams(bool won) const;
    /// Loot for each unit of resource that the spent troops cost.
    float CalcReturnOnInvestment() const;

    // ---- The end ----

    void BuildOutcome();
    void SaveOutcome();
    /// Leaves for the campaign map, the territory map or the village, wherever the battle came from.
    void ReturnHomeAfterBattle();
    void ReturnToWorldMap();
    void ReturnToTerritoryMap();
    void ReturnToCanvas();
    /// The outcome that was built last, for the log dump.
    static std::shared_ptr<BattleOutcome>& mostRecentOutcome();

    // ---- State, which the battle screens read ----

    std::shared_ptr<GameWorld> world;
    std::shared_ptr<UserProfile> attackerProfile;
    std::shared_ptr<BattleOutcome> outcome;
    /// The outcome that a replay was started from, untouched: the one to save or to play again.
    std::shared_ptr<BattleOutcome> recordedOutcome;
    Box<PlayerStateTO> initialAttackState;
    Box<PlayerStateTO> initialDefenseState;
    /// The result screens compare the attacker's clan war with this copy.
    std::shared_ptr<ClanWar> warStateAtStartOfBattle;
    int defenderCastleLevel = 0;

    /// Also set once a live battle has ended.
    bool isCurrentlyReplay = false;
    /// Set before `initWithGameWorld`.
    bool recovering = false;
    bool UserExited = false;

    BattleState currentState = BattleState_PreBattle;
    BattleState queuedState = BattleState_PreBattle;
    bool newStateQueued = false;
    bool paused = false;
    int speedMultiplier = 1;
    /// Seconds left of the pre-battle countdown, then of the battle.
    float battleTimer = 0;
    float battleTimeTaken = 0;
    /// The last frame simulated; the first is 1.
    int frameCount = 0;

    /// The accepted inputs, which become the replay.
    std::vector<std::shared_ptr<BattleInput>> inputs;
    std::vector<std::shared_ptr<BattleInput>> queuedInputs;
    /// Of both sides, in order of destruction.
    std::vector<TileEntity*> destroyedEntities;
    /// Where a newly earned star flies from.
    std::optional<Vector3> lastBuildingDestroyPosition;
    /// For developers: from 1 up, the HUD shows this instead of the real destruction.
    float cheatPercentageComplete = 0;

    TroopPool troopAvailability;
    TroopPool freeTroopAvailability;
    TroopPool varrowTroopAvailability;
    tsl::ordered_map<std::string, const EntityVariationTemplateWrapper*> freeTroopVariationMap;
    bool spentDonatedAttackingTroops = false;
    /// Bonus camps dropped, and how many of them were solo-deploy camps.
    int spentBonusAttackingTroops = 0;
    int spentSoloBonusAttackingTroops = 0;
    std::vector<int> spentCamps;
    std::vector<std::string> spentHeros;
    /// When above 0, the deployment bar stops at this many living attackers.
    int maxTroops = -1;
    /// In replays: what the units did, by troop id or by group.
    tsl::ordered_map<std::string, std::shared_ptr<EntityStats>> BattleStats;

    bool varrowModeStarted = false;
    bool queueStartVarrowMode = false;

    BattleTroopsAdded OnNewTroopTypeAdded;
    BattleTroopsAdded OnMoreTroopsAdded;
    Event<> OnTroopsRemoved;
    /// Raised after the last frame of the tick, so a handler may pause the battle.
    Event<> onVarrowModeStarted;

private:
    void RecordParticipants();
    void RecordStakes();

    void UpdatePreBattle(float timeDelta);
    void SimulateFrame(float timeDelta);
    void ProcessQueuedInputs();
    void ProcessEnteringState(BattleState state);
    void ProcessLeavingState(BattleState state);
    void StartFighting();
    void StopFighting();
    void ShowWinnersAndLosers();
    void CheckReplayInSync() const;
    void EntityDestroyed(TileEntity& entity);
    void CheckAllPlayerTroopsDead();
    bool ReplenishNodeTroops();
    void CheckDefensiveBattleWon();

    int CountOwnDeployableTroops(bool includeSpells) const;
    TileEntity* InnerAddEntityToWorld(const TroopTemplate& troop, TilePosition position, SpendTroopType type,
                                      const std::string& variationId);
    /// Creates the unit and adds it to the world; the caller then draws its sub-tile offset.
    TileEntity* PlaceUnit(const TroopTemplate& troop, TilePosition position, OwnerType side, bool varrowUnit,
                          const EntityVariationTemplateWrapper* variation = nullptr);
    void RecordStatsForEntityAdded(TileEntity& entity, const std::string& statId);

    // Varrow mode: the reinforcements that arrive once the last defence has fallen.
    void ConsiderStartingVarrowMode();
    void StartVarrowMode();
    void AddVarrowTroops();
    void AddVarrowTroopsToUser(const VarrowTroopSet::Troops& troops);
    void DeployVarrowTroops(const VarrowTroopSet::Troops& troops);
    void SpawnVarrowUnit(const TroopTemplate& troop, int side);
    void SetVarrowTimer();
    void ApplyVarrowBuff();
    void ApplyVarrowBuffToEntity(TileEntity& entity);
    void AddBuildingDestroyedVarrowTroops(TilePosition position);

    void AwardHonourAndWarPoints();
    bool CountsAsCastleDestroyed() const;
    void RecordSurvivingHeroes();
    std::shared_ptr<BattleInputReplay> MakeReplay() const;

    void AddOpponentParams(AnalyticsParams& params) const;
    void TrackBattleOpened() const;
    void TrackBattleStarted() const;
    void TrackTroopsConsumed() const;
    void TrackBattleResult(const AnalyticsParams& params) const;

    BattleRecorder recorder;
    float timeSinceSave = 0;
};

}  // namespace bramble
