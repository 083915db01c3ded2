/*
 * Counts stars from the destruction percentage and the castle, with the thresholds taken from the
 * global settings.
 */
#include "battle/BattleResultAlgorithm.h"

#include "config/GameConfig.h"

namespace bramble {

int BattleResultAlgorithm::GetStarsEarned(int completePercentage100, bool commandCenterDestroyed,
                                          const GameConfig& gameConfig) {
    const GlobalSettings& settings = gameConfig.globalSettings();
    int stars = commandCenterDestroyed && settings.starForCastle == 1 ? 1 : 0;
    for (const int threshold : {settings.percentage1Star, settings.percentage2Star, settings.percentage3Star}) {
        // A threshold of 0 gives no star. With 50, 75 and 100, a result of 80 adds two.
        if (threshold != 0 && completePercentage100 >= threshold) ++stars;
    }
    return stars;
}

}  // namespace bramble
