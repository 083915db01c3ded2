#pragma once

namespace bramble {

class GameConfig;

class BattleResultAlgorithm {
public:
    /// One star for each destruction threshold reached and one for the castle. The sum is not capped at three.
    static int GetStarsEarned(int completePercentage100, bool commandCenterDestroyed, const GameConfig& gameConfig);
};

}  // namespace bramble
