#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "net/AuditChangeCommand.h"
#include "net/RpcCommand.h"

namespace bramble {

class BattleInput;
class BattleOutcome;

// ---- Requests ----

/// Asks for villages to attack. Searching costs the shield, whether or not anyone is found.
class PlayersToAttack : public AuthRequiredCommand {
public:
    explicit PlayersToAttack(std::string territoryNodeId) : territory(std::move(territoryNodeId)) {}

    void execute() override;
    BaseReq buildReq() override;

protected:
    std::string analyticsTimer() const override { return "Perf.RPC.FindPlayerToAttack"; }
    void HandleMocked() override;

private:
    std::string territory;
};

/// Asks for the village of a player who attacked, to take revenge for the defence of that `sequenceTime`.
class AttackPlayerCommand : public AuthRequiredCommand {
public:
    AttackPlayerCommand(std::string victimClide, std::string sequenceTime)
        : victimClide(std::move(victimClide)), sequenceTime(std::move(sequenceTime)) {}

    BaseReq buildReq() override;

private:
    std::string victimClide;
    std::string sequenceTime;
};

class GetBattleReplay : public RpcCommand {
public:
    explicit GetBattleReplay(std::string replayId) : replayID(std::move(replayId)) {}

    BaseReq buildReq() override;

protected:
    void HandleMocked() override;

private:
    std::string replayID;
};

// ---- Audit changes, in the order of a raid ----

/// Pays for a search that found a rival, and releases the rivals that were not picked.
class PayForBattleCommand : public AuditChangeCommand {
public:
    void PayForBattle(UserProfile& payer, std::optional<std::string> requiredCollectableId,
                      std::vector<std::string> released);

protected:
    void executeAndPopulateAuditForRemote(BaseAuditChange& change) override;

private:
    UserProfile* userProfile = nullptr;
    std::optional<std::string> collectableId;
    std::vector<std::string> defendersToRelease;
};

/// Frees the picked defender when the player leaves before the battle.
class GiveUpPickedDefenderCommand : public AuditChangeCommand {
public:
    explicit GiveUpPickedDefenderCommand(std::string defenderClide) : defenderClide(std::move(defenderClide)) {}

protected:
    void executeAndPopulateAuditForRemote(BaseAuditChange& change) override;

private:
    std::string defenderClide;
};

/// Also spends the energy of a territory-war attack.
class BattleStartCommand : public AuditChangeCommand {
public:
    explicit BattleStartCommand(std::string defenderClide) : defenderClide(std::move(defenderClide)) {}

protected:
    void executeAndPopulateAuditForRemote(BaseAuditChange& change) override;

private:
    std::string defenderClide;
};

class BattleUpdateCommand : public AuditChangeCommand {
public:
    BattleUpdateCommand(std::vector<std::shared_ptr<BattleInput>> inputs, std::string clide)
        : inputs(std::move(inputs)), clide(std::move(clide)) {}

protected:
    void executeAndPopulateAuditForRemote(BaseAuditChange& change) override;

private:
    std::vector<std::shared_ptr<BattleInput>> inputs;
    std::string clide;
};

/// Applies the result to the player, and sends it with the replay.
class SaveBattleResult : public AuditChangeCommand {
public:
    explicit SaveBattleResult(std::shared_ptr<BattleOutcome> outcome) : battleOutcome(std::move(outcome)) {}

protected:
    void executeAndPopulateAuditForRemote(BaseAuditChange& change) override;
    bool HasTroopValidation() const override { return true; }

private:
    std::shared_ptr<BattleOutcome> battleOutcome;
};

}  // namespace bramble
