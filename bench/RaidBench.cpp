#include <benchmark/benchmark.h>

#include <chrono>

#include "bench/RaidPlan.h"
#include "foundation/Application.h"
#include "platform/system/Files.h"
#include "tests/battle/RaidStage.h"
#include "tests/behaviours/Roster.h"
#include "tests/support/TemporaryFolder.h"

namespace bramble {
namespace {

constexpr int frames = 3600;

/// Hit points are raised with the size of the army, so that buildings keep falling and both sides last to the end.
void InstallSturdyContent(int troops) {
    Roster content;
    for (auto& building : content.document.buildings) building.entityTo->HP *= troops / 8;
    for (auto& troop : content.document.troops) troop.entityTo->HP *= 8;
    content.Troop("TRP_healer_1").allyBuffCap = 5;
    content.Install();
}

BattleReplayTO MixedRaid(int troops, const char* support) {
    BattleReplayTO replay;
    replay.attackerState = RaidStage::NewPlayer("attacker");
    replay.defenderState = WalledVillage({"DEF_cannon_1", "DEF_mortar_1", "DEF_cannon_2", "DEF_scatter_1"},
                                         {"BLD_solidMine_1", "BLD_carpenter_1", "BLD_liquidMine_1"}, "BLD_wall_1");
    replay.battleInputs = MixedDrops(troops, support, "flyer");
    return replay;
}

// A recovery simulates a whole battle like this while the player waits.
void SimulateRaid(benchmark::State& state, const char* support) {
    const int troops = static_cast<int>(state.range(0));
    const TemporaryFolder data;
    const Application application;
    Files::SetDataFolder(data.path);
    InstallSturdyContent(troops);
    const BattleReplayTO replay = MixedRaid(troops, support);

    // Each frame's best time over the runs, so that a busy machine does not pass for a slow frame.
    std::vector<double> frameMilliseconds(frames, std::numeric_limits<double>::max());
    std::shared_ptr<BattleManager> battle;
    for (auto _ : state) {
        state.PauseTiming();
        battle = RaidStage::Watch(replay);
        RaidStage::Tick(*battle);
        state.ResumeTiming();
        for (double& best : frameMilliseconds) {
            const auto start = std::chrono::steady_clock::now();
            RaidStage::Tick(*battle);
            best = std::min(
                best, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        }
    }
    if (battle->frameCount != frames) state.SkipWithError("The fighting did not last to the end");
    state.counters["slowest_frame_ms"] = std::ranges::max(frameMilliseconds);
    state.counters["destroyed_percent"] = battle->GetPercentageComplete100();
    state.counters["attackers_left"] = battle->world->tilemap->GetNumAttackersAlive();
}

void Raid(benchmark::State& state) { SimulateRaid(state, "healer"); }
BENCHMARK(Raid)->Arg(200)->Arg(800)->Iterations(3)->Unit(benchmark::kMillisecond);

// Every healer buffs every ally near it, so their work grows with the square of the army. This is the rest.
void RaidWithoutHealers(benchmark::State& state) { SimulateRaid(state, "swordsman"); }
BENCHMARK(RaidWithoutHealers)->Arg(200)->Arg(800)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace bramble
