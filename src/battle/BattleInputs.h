#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "army/troops/TroopRecords.h"
#include "battle/SpendTroopType.h"
#include "proto/state/BattleInputs.pb.h"
#include "proto/state/BattleResults.pb.h"
#include "world/TilePosition.h"

namespace bramble {

class BattleManager;
struct TroopDonation;

/// One action that changes a running battle from outside. Hand it to `BattleManager::QueueInput`.
/// The two starting states and the list of inputs are the whole of a battle.
class BattleInput {
public:
    virtual ~BattleInput() = default;

    /// The frame in which the input was applied; the battle stamps it.
    int frameNumber = 0;

    virtual std::string ToString() const { return "BattleInput"; }
    /// False when the battle refuses the input.
    virtual bool InputToBattle(BattleManager&) { return false; }
    virtual BattleInputTO PopulateToTransferObject() const;
};

using BattleInputList = std::vector<std::shared_ptr<BattleInput>>;

/// One troop or spell. An empty `variationId` means no variation.
class AddUnitBattleInput : public BattleInput {
public:
    AddUnitBattleInput(std::string unitId, std::string variationId, TilePosition position, bool free,
                       SpendTroopType spendType, std::optional<TilePosition> direction = std::nullopt);

    std::string unitId;
    std::string variationId;
    TilePosition position;
    /// The unit does not come out of the player's own army.
    bool free;
    SpendTroopType spendType;
    /// The way a rolling unit rolls.
    std::optional<TilePosition> direction;

    const std::string& UnitId() const { return unitId; }

    std::string ToString() const override;
    bool InputToBattle(BattleManager& battle) override;
    BattleInputTO PopulateToTransferObject() const override;
};

class RetreatBattleInput : public BattleInput {
public:
    std::string ToString() const override;
    bool InputToBattle(BattleManager& battle) override;
    BattleInputTO PopulateToTransferObject() const override;
};

/// Everything that clan mates donated, on one tile, once a battle.
class AddDonatedTroopsToBattleInput : public BattleInput {
public:
    AddDonatedTroopsToBattleInput(const std::vector<std::string>& troopIds, TilePosition position);
    AddDonatedTroopsToBattleInput(const std::vector<TroopWithVariationTO>& troops, TilePosition position);
    AddDonatedTroopsToBattleInput(const std::vector<TroopDonation>& donations, TilePosition position);

    TilePosition position;
    std::vector<TroopWithVariation> units;

    std::string ToString() const override { return "AddDonatedTroopsToBattleInput"; }
    bool InputToBattle(BattleManager& battle) override;
    BattleInputTO PopulateToTransferObject() const override;
};

/// All the troops of one bonus camp, on one tile.
class AddBonusTroopsToBattleInput : public BattleInput {
public:
    AddBonusTroopsToBattleInput(int campBuildingId, const std::vector<std::string>& troopIds, TilePosition position);
    AddBonusTroopsToBattleInput(int campBuildingId, const std::vector<TroopWithVariationTO>& troops,
                                TilePosition position);

    TilePosition position;
    std::vector<TroopWithVariation> units;
    SpentCampTO spentCamp;

    std::string ToString() const override { return "AddBonusTroopsToBattleInput"; }
    bool InputToBattle(BattleManager& battle) override;
    BattleInputTO PopulateToTransferObject() const override;
};

/// Puts the collectable at stake on record, so that a recovery plays for the same one.
class SelectStolenCollectableBattleInput : public BattleInput {
public:
    explicit SelectStolenCollectableBattleInput(std::string collectable) : collectable(std::move(collectable)) {}

    std::string collectable;

    std::string ToString() const override;
    bool InputToBattle(BattleManager& battle) override;
    BattleInputTO PopulateToTransferObject() const override;
};

class AddHeroBattleInput : public BattleInput {
public:
    AddHeroBattleInput(std::string heroId, TilePosition position) : position(position), heroId(std::move(heroId)) {}

    TilePosition position;
    std::string heroId;

    std::string ToString() const override;
    bool InputToBattle(BattleManager& battle) override;
    BattleInputTO PopulateToTransferObject() const override;
};

}  // namespace bramble
