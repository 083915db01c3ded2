#include <fmt/format.h>

#include "campaign/screens/MapView.h"
#include "config/Lang.h"
#include "tests/battle_ui/RaidFixture.h"

namespace bramble {
namespace {

/// Hold the Hedge, fought and then watched again from its result.
class DefenceReplay : public RaidFixture {
protected:
    DefenceReplay() { CompleteCampaignUpTo("n04"); }

    /// As a person taps: the first troop a few seconds in, then one at a time by the oak, every fifth of a second.
    void Defend(int troops) {
        FightAt("n05");
        WaitForScene();
        Run(3);
        const TilePosition oak = Building("castle").tilePos;
        const TilePosition beside{oak.x - 2, oak.y - 2};
        for (const auto& [troop, count] : {std::pair("TRP_swordsman_1", 10), {"TRP_archer_1", 8}}) {
            if (troops <= 0) break;
            Tap(Slot(troop).node());
            for (int i = 0; i < count && troops > 0; ++i, --troops) {
                TapTile(beside);
                Run(0.2f);
            }
        }
        WaitForResult();
    }

    void WatchTheReplayToItsEnd(const std::string& name) {
        const int frames = battle().frameCount;
        Click("replay");
        WaitForWorld(TileWorldMode::Replay);
        WaitFor([] { return battle().GetState() == BattleState_PostBattle; }, 240);
        Run(1);
        for (const int width : {1280, 960, 640}) {
            Stage::Get().SetScreenSize(width, 720);
            Run(0.5f);
            Screenshot(fmt::format("{}_{}x720", name, width));
            EXPECT_TRUE(Shows(Lang::GetString("BattleReplayHUDEndedText"))) << "at " << width;
        }
        EXPECT_EQ(battle().frameCount, frames) << "the replay ended where the fight did";
        Click("quit");
        WaitFor([] { return MapView::current() != nullptr; });
    }
};

// Lost or held, a defence's replay stops where the fight did and says so, with raiders still standing or none, and
// the way out is there.
TEST_F(DefenceReplay, ALostDefenceSaysItsReplayIsOver) {
    Defend(3);
    ASSERT_EQ(battle().GetOutcome()->stars, 0);
    WatchTheReplayToItsEnd("hold_the_hedge_replay_lost");
}

TEST_F(DefenceReplay, AHeldDefenceSaysItsReplayIsOver) {
    Defend(18);
    ASSERT_EQ(battle().GetOutcome()->stars, 3);
    WatchTheReplayToItsEnd("hold_the_hedge_replay_held");
}

}  // namespace
}  // namespace bramble
