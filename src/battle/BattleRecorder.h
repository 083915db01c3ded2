#pragma once

#include <memory>
#include <string>
#include <vector>

namespace bramble {

class BattleInput;
struct PlayerStateTO;

/// Tells the server of a raid while it runs, so that one cut short can be finished after the next login.
class BattleRecorder {
public:
    void RecordStartOfBattle(const PlayerStateTO& defenceState);
    /// Every processed input is reported, also one that the battle then refuses.
    void RecordInput(std::shared_ptr<BattleInput> input);
    void SaveProgress();
    /// Drops what is pending: the saved result carries the whole replay.
    void EndOfBattle();

private:
    std::vector<std::shared_ptr<BattleInput>> inputs;
    std::string defenderClide;
    bool started = false;
};

}  // namespace bramble
