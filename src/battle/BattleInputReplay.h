#pragma once

#include <memory>
#include <vector>

#include "proto/state/BattleReplay.pb.h"

namespace bramble {

class BattleInput;
class BattleManager;

/// A battle in replayable form: both players as they were at the start, and the inputs in the order they were applied.
class BattleInputReplay {
public:
    BattleInputReplay() = default;
    BattleInputReplay(std::vector<std::shared_ptr<BattleInput>> inputs, Box<PlayerStateTO> initialAttackState,
                      Box<PlayerStateTO> initialDefenseState);

    std::vector<std::shared_ptr<BattleInput>> inputs;
    Box<PlayerStateTO> initialAttackState;
    Box<PlayerStateTO> initialDefenseState;

    /// The frame of the next input to hand out; -1 when none is left.
    int nextFrame = 0;
    int nextFrameIndex = 0;

    void StartReplay();
    void CalculateNextFrame();
    /// Queues the inputs of exactly this frame. An input that is out of order holds back itself and all after it.
    void ProcessInputs(int frame, BattleManager& battle);
    bool HasInputsRemaining() const { return nextFrame != -1; }

    BattleReplayTO PopulateToTransferObject(bool includeDefender) const;
    void PopulateFromTransferObject(const BattleReplayTO& replay);
    /// Logs an error when there is no list.
    void PopulateFromBattleInputToList(const std::vector<BattleInputTO>* records);
    /// Appends the inputs; records of an unknown type or without their details are skipped.
    void AddBattleInputTOs(const std::vector<BattleInputTO>& records);
};

}  // namespace bramble
