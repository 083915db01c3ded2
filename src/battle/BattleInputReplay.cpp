/*
 * Turns the inputs of a battle into transfer records and back, and plays them into a battle frame
 * by frame. Reading builds each input from its record and stamps it with a frame number; writing
 * asks each input for its own record. For playback, StartReplay rewinds to the first input, and
 * ProcessInputs, given the current frame, queues what is due. The frame of the upcoming input is
 * cached in nextFrame, so a frame with nothing due costs one comparison.
 */
#include "battle/BattleInputReplay.h"

#include "battle/BattleInputs.h"
#include "battle/BattleManager.h"
#include "foundation/Logger.h"

namespace bramble {
namespace {

using InputPtr = std::shared_ptr<BattleInput>;

// The frame is set after construction because it is not among the constructor arguments. It places
// the input at its recorded moment during playback.
template <class Input, class... Args>
InputPtr MakeAt(int frame, Args&&... args) {
    auto input = std::make_shared<Input>(std::forward<Args>(args)...);
    input->frameNumber = frame;
    return input;
}

// The record does not say which pool a troop came from. A free one must not be charged to the army in a recovery,
// and the only free troops of a raid are the varrow ones.
InputPtr Read(const AddUnitTO& drop) {
    return MakeAt<AddUnitBattleInput>(drop.frameNumber, drop.unitID, drop.variationId, TilePosition(drop.x, drop.y),
                                      drop.freeUnit, drop.freeUnit ? SpendTroopType::Varrow : SpendTroopType::Regular);
}

// Older records list plain ids.
template <class Drop>
std::vector<TroopWithVariationTO> UnitsOf(const Drop& drop) {
    // The list with variations wins if it has entries. Otherwise each plain id becomes an entry
    // with just its unitId set, so two ids give two units with the default variation.
    if (!drop.units.empty()) return drop.units;
    std::vector<TroopWithVariationTO> units;
    for (const std::string& id : drop.unitIDs) units.emplace_back().unitId = id;
    return units;
}

InputPtr Read(const AddDonatedUnitsTO& drop) {
    return MakeAt<AddDonatedTroopsToBattleInput>(drop.frameNumber, UnitsOf(drop), TilePosition(drop.x, drop.y));
}

InputPtr Read(const AddBonusUnitsTO& drop) {
    return MakeAt<AddBonusTroopsToBattleInput>(drop.frameNumber, drop.buildingId, UnitsOf(drop),
                                               TilePosition(drop.x, drop.y));
}

InputPtr Read(const AddHeroTO& drop) {
    return MakeAt<AddHeroBattleInput>(drop.frameNumber, drop.heroId, TilePosition(drop.x, drop.y));
}

InputPtr Read(const EndBattleTO& end) { return MakeAt<RetreatBattleInput>(end.frameNumber); }

// It has no frame on record, because a live battle always queues it as the fighting starts.
InputPtr Read(const SelectCollectableTO& choice) {
    return MakeAt<SelectStolenCollectableBattleInput>(1, choice.collectableId);
}

// A record can name a type and still lack its details; that gives null instead of a dereferenced
// empty box.
template <class Details>
InputPtr ReadIfPresent(const Box<Details>& details) {
    return details ? Read(*details) : nullptr;
}

// Null means the record cannot be read, either for its type or for its missing details.
// AddBattleInputTOs skips it, so one such record does not stop the rest from loading.
InputPtr ReadInput(const BattleInputTO& record) {
    switch (record.type) {
        case BattleInputTypeTO::ADD_UNITS: return ReadIfPresent(record.addUnit);
        case BattleInputTypeTO::END_BATTLE: return ReadIfPresent(record.endBattle);
        case BattleInputTypeTO::ADD_DONATED_UNITS: return ReadIfPresent(record.addDonatedUnits);
        case BattleInputTypeTO::ADD_BONUS_UNITS: return ReadIfPresent(record.addBonusUnits);
        case BattleInputTypeTO::SELECT_COLLECTABLE: return ReadIfPresent(record.selectCollectable);
        case BattleInputTypeTO::ADD_HERO: return ReadIfPresent(record.addHero);
        default: return nullptr;
    }
}

}  // namespace

BattleInputReplay::BattleInputReplay(BattleInputList inputs, Box<PlayerStateTO> initialAttackState,
                                     Box<PlayerStateTO> initialDefenseState)
    : inputs(std::move(inputs)),
      initialAttackState(std::move(initialAttackState)),
      initialDefenseState(std::move(initialDefenseState)) {}

// Playback does not consume the list, so calling this again plays the same inputs from the start.
void BattleInputReplay::StartReplay() {
    nextFrameIndex = 0;
    CalculateNextFrame();
}

void BattleInputReplay::CalculateNextFrame() {
    // With no input left the value is -1, which no frame counted up from zero can equal.
    nextFrame = nextFrameIndex < std::ssize(inputs) ? inputs[static_cast<size_t>(nextFrameIndex)]->frameNumber : -1;
}

void BattleInputReplay::ProcessInputs(int frame, BattleManager& battle) {
    // Relies on inputs sorted by frame and on a call for each frame that has one. With inputs at
    // 5, 5 and 9, the call for 5 queues two and then waits for 9. If 9 were skipped, that input
    // and the ones behind it would never be queued, because the test is for equality.
    while (nextFrame == frame && nextFrameIndex < std::ssize(inputs)) {
        battle.QueueInput(inputs[static_cast<size_t>(nextFrameIndex++)]);
        CalculateNextFrame();
    }
}

// Left out, the defender's state is simply absent, so a replay read back from such a record has
// none either.
BattleReplayTO BattleInputReplay::PopulateToTransferObject(bool includeDefender) const {
    BattleReplayTO replay;
    for (const auto& input : inputs) replay.battleInputs.push_back(input->PopulateToTransferObject());
    replay.attackerState = initialAttackState;
    if (includeDefender) replay.defenderState = initialDefenseState;
    return replay;
}

// The two states are replaced, but the inputs are appended, so only a replay that starts empty
// ends up with exactly the recorded inputs.
void BattleInputReplay::PopulateFromTransferObject(const BattleReplayTO& replay) {
    initialAttackState = replay.attackerState;
    initialDefenseState = replay.defenderState;
    AddBattleInputTOs(replay.battleInputs);
}

// Adds inputs and leaves both states alone. A null list is logged and changes nothing.
void BattleInputReplay::PopulateFromBattleInputToList(const std::vector<BattleInputTO>* records) {
    if (records) {
        AddBattleInputTOs(*records);
    } else {
        Logger::ErrorCh(LogChannels::Battle, ErrorCode::GAMELOGIC_ERROR, "Trying to import null replay!");
    }
}

// Keeps the order of the records, which playback depends on.
void BattleInputReplay::AddBattleInputTOs(const std::vector<BattleInputTO>& records) {
    for (const BattleInputTO& record : records) {
        if (InputPtr input = ReadInput(record)) inputs.push_back(std::move(input));
    }
}

}  // namespace bramble
