#pragma once

#include <memory>

#include "platform/scene/Component.h"

namespace bramble {

class BattleManager;
class GameWorld;
class TileWorldBackground;
class WorldView;

/// Shows the hub's active world with the HUD that suits it, and ticks it: a village, a visit, a battle or a replay.
class GameRunner : public Component {
public:
    static void Describe(ComponentType<GameRunner>& type);

    void SetBackdrop();

    Ref<WorldView> worldView;
    Ref<TileWorldBackground> Background;
    /// Shared, because the hub moves on to the next world while this one is still on screen.
    std::shared_ptr<GameWorld> world;
    /// Null outside battles and replays.
    std::shared_ptr<BattleManager> battle;

protected:
    void Start() override;
    void FixedStep() override;

private:
    bool YieldToTutorial();
    void AdaptToWorldSize();
    bool BindWorldView();
    void SetUpBattle();
    bool SetUpReplay();
    void AddHud();
};

}  // namespace bramble
