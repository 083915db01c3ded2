#pragma once

#include <memory>

#include "battle/BattleOutcome.h"
#include "foundation/Routine.h"
#include "foundation/Tracked.h"

namespace bramble {

struct PlayerStateTO;

/// Finishes a raid that was cut short, from the inputs that the server holds for it.
class BattleRecoverer : public Tracked {
public:
    static BattleRecoverer& GetInstance();

    /// Keeps the interrupted battle of a freshly synced state, if it has one.
    void ProcessSyncedProfile(const PlayerStateTO& to);

    /// Simulates the stored battle over the next frames, under the loading panel, and hands over its outcome.
    /// Does nothing without one or while a run is under way. A failed run keeps the battle for the next call.
    void RecoverBattle(OutcomeReceivedDelegate onOutcome);

    /// One step of the simulation: the outcome once the battle is over, else null.
    std::shared_ptr<BattleOutcome> SimulateToEnd(const BattleOutcome& battleOutcome, int numFrames, bool& error);
    /// True when the battle is over.
    static bool SimulateBattle(BattleManager& battle, int numFrames);

    static void SaveCompletedBattleResultToServer(std::shared_ptr<BattleOutcome> outcome);

    /// Simulates a whole battle at once and gives its destruction percentage.
    static float RunBattleTest(const BattleOutcome& battleOutcome);

    /// A battle that is ready to simulate a copy of the outcome.
    static std::shared_ptr<BattleManager> CreateRecoveryBattle(const BattleOutcome& battleOutcome);

    std::shared_ptr<BattleOutcome> storedOutcome;
    int framesPerUpdate = 20;
    /// The number of updates that the progress bar counts as complete.
    float maxPossibleFrames = 3600;
    std::shared_ptr<BattleManager> battle;

private:
    Routine ProcessOutcome(OutcomeReceivedDelegate onOutcome, std::shared_ptr<Tracked> run);

    /// Lives in the routine's frame, so it also ends when the routine is stopped from outside.
    std::weak_ptr<Tracked> currentRun;
};

}  // namespace bramble
