#pragma once

#include <tsl/ordered_map.h>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "economy/ResourceTypes.h"
#include "economy/shop/CollectableRewardPicker.h"
#include "proto/state/BattleResults.pb.h"
#include "world/WorldTypes.h"

namespace bramble {

class BattleInputReplay;
class BattleManager;
class TerritoryNode;
struct BattleReplayTO;
struct WeaponBonusTO;

/// The result of one battle: fought just now, defended while the player was away, replayed or recovered.
/// The maps keep insertion order, which reaches the server and the result screens.
class BattleOutcome {
public:
    using AmountByBuilding = tsl::ordered_map<int, int>;
    using LootByResource = std::array<AmountByBuilding, static_cast<size_t>(ResourceTypes::ResourceTypes_Count)>;

    /// Stamps `attackTime` with the server clock.
    BattleOutcome();

    /// A copy that can be played and filled without touching this outcome or its replay.
    std::shared_ptr<BattleOutcome> Clone() const;

    // Who and when.
    std::string attackerClide;
    std::string attackerName;
    std::string attackerClanName;
    Box<ClanFlagSettingTO> attackerClanFlag;
    std::string defenderClide;
    int defenderCastleLevel = 0;
    int64_t attackTime;
    /// The server's key of a defended battle, for revenge.
    std::string sequenceTime;
    bool revenged = false;
    bool isPve = false;
    std::string battleNodeId;
    std::shared_ptr<bramble::TerritoryNode> TerritoryNode;

    // What is at stake.
    float potentialHonourGain = 0;
    float potentialHonourLoss = 0;
    int potentialWarPointsGain = 0;
    int potentialWarPointsBonus = 0;
    int potentialWarPointsLoss = 0;
    int attackerMaximumSkillXpGain = 0;
    /// Solid, then liquid.
    std::array<int, 2> resourcesStealable{};

    // The result.
    /// False for a replay fetched by its id alone.
    bool outcomeKnown = true;
    /// In frames.
    int timeTaken = 0;
    int stars = 0;
    int percentageComplete = 0;
    bool castleDestroyed = false;
    std::vector<int> buildingsDestroyed;
    /// Charges left by trap building.
    AmountByBuilding trapsLeft;
    LootByResource resourcesStolenByBuilding;
    /// What the defender really lost, when the server says; else -1.
    int liquidStolenForDisplay = -1;
    int solidStolenForDisplay = -1;
    float lootCushion = 1;
    std::optional<RewardedCollectable> stolenCollectable;

    // Honour before the battle, and the changes.
    int attackHonour = 0;
    int defenceHonour = 0;
    int attackTrophiesEarned = 0;
    int defenceTrophiesEarned = 0;
    int attackWarPointsEarned = 0;
    int defenceWarPointsEarned = 0;
    int skillXpEarned = 0;
    int attackerSkillXpBefore = 0;
    int attackerSkillXpAfter = 0;
    int attackerSkillPointsBefore = 0;
    int attackerSkillPointsAfter = 0;

    // The armies.
    /// By troop id. An attacking hero is entered here too, under its hero id, with the health it has left.
    tsl::ordered_map<std::string, int> troopsSpent;
    tsl::ordered_map<std::string, int> troopsDied;
    tsl::ordered_map<int, SpentCampTO> spentBonusCamps;
    bool spentDonatedAttackingTroops = false;
    bool spentDonatedDefendingTroops = false;
    bool spentBonusTroops = false;
    std::vector<HeroDamageTO> heroDamageAttack;
    std::vector<HeroDamageTO> heroDamageDefence;

    // The replay, and the versions it needs.
    std::string replayId;
    std::shared_ptr<BattleInputReplay> inputReplay;
    std::string clientVersion;
    std::string contentVersion;
    int64_t contentTime = 0;

    void SpendTroop(const std::string& troopId, int quantity);
    void RecordAttackerTroopDeath(const std::string& type);
    void SetHeroDamage(OwnerType owner, const std::string& heroId, int hpRemaining);
    /// The first record of a camp stays.
    void AddSpentBonusCamp(const SpentCampTO& spentCamp);
    void AddStolenResource(ResourceTypes type, int amount, int buildingId);
    void SetResourcesStolen(LootByResource resourceStolen) { resourcesStolenByBuilding = std::move(resourceStolen); }
    void SetTrapsLeft(AmountByBuilding traps) { trapsLeft = std::move(traps); }
    /// Replaces `potentialWarPointsBonus` by the sum of the bonuses.
    void AddBonusWarPoints(const std::vector<WeaponBonusTO>& weaponBonus);

    int GetTroopsSpentById(const std::string& troopId) const;
    int GetAttackerTroopDeathCount(const std::string& troopId) const;
    int GetTotalResourceStolen(ResourceTypes type) const;
    int GetTotalResourceStealable(ResourceTypes type) const;
    float GetTotalResourceStolenForBattleLogDisplay(ResourceTypes resource) const;
    int GetNumberOfTroopsSpent() const;
    int GetTroopSpaceOfTroopsSpent() const;
    /// The player attacks a copy of their own village.
    bool IsBattleSelf() const { return attackerClide == defenderClide; }
    std::string getID() const;
    const LootByResource& GetResourcesStolenByBuilding() const { return resourcesStolenByBuilding; }
    const AmountByBuilding& GetTrapsLeft() const { return trapsLeft; }
    float GetLootCushion() const { return lootCushion; }

    bool HasInputsRemaining() const;
    void StartReplay();
    void ReplayInputs(int frame, BattleManager& battle);
    void PopulateReplayFromTO(const BattleReplayTO& replayTO);

    BattleResultTO PopulateToTransferObject() const;
    /// Fills the outcome of a defended battle.
    void PopulateFromTransferObject(const BattleResultTO& to);

    std::string ToString() const;
    std::string ToDebugString() const;
};

using OutcomeReceivedDelegate = std::function<void(const std::shared_ptr<BattleOutcome>&)>;

}  // namespace bramble
