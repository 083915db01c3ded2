/*
 * Buffers battle inputs between a start and an end call and sends them to the server in batches,
 * each under the defender's clide remembered at the start.
 */
#include "battle/BattleRecorder.h"

#include <utility>

#include "battle/BattleCommands.h"
#include "foundation/Logger.h"
#include "proto/state/PlayerState.pb.h"

namespace bramble {

void BattleRecorder::RecordStartOfBattle(const PlayerStateTO& defenceState) {
    defenderClide = defenceState.profile.OrDefault().clide;
    Logger::LogCh(LogChannels::Battle, "Recording start of battle, defender clide: " + defenderClide);
    BattleStartCommand(defenderClide).execute();
    started = true;
}

void BattleRecorder::RecordInput(std::shared_ptr<BattleInput> input) {
    if (started) inputs.push_back(std::move(input));
}

void BattleRecorder::SaveProgress() {
    // The exchange empties the list as it is sent, so no input goes out twice.
    if (started && !inputs.empty()) BattleUpdateCommand(std::exchange(inputs, {}), defenderClide).execute();
}

void BattleRecorder::EndOfBattle() {
    inputs.clear();
    started = false;
}

}  // namespace bramble
