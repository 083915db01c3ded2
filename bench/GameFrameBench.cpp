#include <benchmark/benchmark.h>

#include "bench/RaidPlan.h"
#include "config/GameConfig.h"
#include "foundation/Application.h"
#include "platform/desktop/Desktop.h"
#include "platform/render/Camera.h"
#include "platform/render/Gpu.h"
#include "platform/render/PageCache.h"
#include "platform/render/Renderer.h"
#include "platform/render/Texture.h"
#include "platform/scene/Stage.h"
#include "platform/scene/ViewAsset.h"
#include "platform/system/Files.h"
#include "platform/system/Resources.h"
#include "platform/tween/Tween.h"
#include "proto/codec/PersistenceSerializer.h"
#include "tests/battle/RaidStage.h"
#include "tests/support/TemporaryFolder.h"
#include "tests/support/TestContent.h"
#include "triggers/TriggersManager.h"
#include "ui/root/RootUI.h"
#include "views/camera/IsoCamera.h"
#include "views/world/WorldView.h"

namespace bramble {
namespace {

constexpr float kFrameSeconds = 1.0f / 60;

template <class Record>
Record BuiltIn(const std::string& path) {
    return Decode<Record>(Resources::LoadData(path).value());
}

/// The game with its built-in content at 1280 by 720, offline.
class Game {
public:
    /// Hit points are multiplied, so that a fight outlasts the measuring.
    explicit Game(int sturdiness = 1) {
        Files::SetDataFolder(data.path);
        InstallHeadlessBackEnds();
        TriggersManager::SetEnabled(false);
        TestContent content;
        content.document = BuiltIn<GameConfigTo>("config/gameConfig");
        for (auto& building : content.document.buildings) building.entityTo->HP *= sturdiness;
        for (auto& troop : content.document.troops) troop.entityTo->HP *= sturdiness;
        // Its offer would open over the village, and a world under a panel is not drawn.
        content.document.globalSettings->canBuyStarterPack = 0;
        content.Install();
        RaidStage::LogIn(BuiltIn<PlayerStateTO>("sandbox/rivals/thorne"));
        RootUI::FindOrCreateRootUI();
    }

    /// Shows the active world, lets that much time pass, and then draws whole frames.
    static void Measure(benchmark::State& state, float afterSeconds, float zoom) {
        Instantiate("GameRunner");
        for (float passed = 0; passed < afterSeconds; passed += kFrameSeconds) Stage::Get().RunFrame(kFrameSeconds);
        if (WorldView::current()->PausedRendering) state.SkipWithError("A panel hides the world");
        WorldView::current()->Camera->orthographicSize = zoom;

        const auto screen = Texture::CreateTarget(1280, 720);
        const auto frame = [&screen] {
            Stage::Get().RunFrame(kFrameSeconds);
            Renderer::Get().DrawFrame(screen.get());
            Gpu::Get().Finish();
            return Renderer::Get().BatchCount();
        };
        // Pages are loaded when they are first drawn.
        for (int i = 0; i < 30; ++i) frame();
        double batches = 0;
        for ([[maybe_unused]] auto round : state) batches += frame();
        state.counters["batches"] = {batches, benchmark::Counter::kAvgIterations};
        state.counters["shared_layers"] = PageCache::Get().LayerCount();
    }

private:
    TemporaryFolder data;
    Application application;
};

/// The plan of Raid/200, in buildings and troops that have art.
BattleReplayTO GreatRaid() {
    BattleReplayTO replay;
    replay.attackerState = RaidStage::NewPlayer("attacker");
    replay.defenderState = WalledVillage({"DEF_cannon_1", "DEF_mortar_1", "DEF_cannon_2", "DEF_archertower_1"},
                                         {"RES_solidmine_1", "BLD_carpenter_1", "RES_liquidmine_1"}, "DEF_wall_1");
    replay.battleInputs = MixedDrops(200, "healer", "dragon");
    return replay;
}

void VillageFrame(benchmark::State& state) {
    const Game game;
    Game::Measure(state, 5, 10.5f);
}
BENCHMARK(VillageFrame)->Name("Frame/village")->Iterations(600)->Unit(benchmark::kMillisecond)->UseRealTime();

// From the moment when the last troop has landed, zoomed out to show them all.
void RaidFrame(benchmark::State& state) {
    const Game game(8);
    const auto outcome = std::make_shared<BattleOutcome>();
    outcome->outcomeKnown = false;
    outcome->PopulateReplayFromTO(GreatRaid());
    GameManager::instance().StartReplay(outcome, /*shareable=*/false, /*snapshot=*/true, /*isRecovery=*/false, nullptr);
    Game::Measure(state, framesOfDropping * Constants::DEFAULT_FIXED_UPDATE, 18);
    state.counters["attackers_left"] = WorldView::current()->world()->tilemap->GetNumAttackersAlive();
}
BENCHMARK(RaidFrame)->Name("Frame/raid")->Iterations(600)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

}  // namespace bramble
