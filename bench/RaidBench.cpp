#include <benchmark/benchmark.h>

#include <chrono>

#include "foundation/Application.h"
#include "platform/system/Files.h"
#include "tests/battle/RaidStage.h"
#include "tests/behaviours/Roster.h"
#include "tests/support/TemporaryFolder.h"

namespace bramble {
namespace {

constexpr int frames = 3600;
constexpr int framesOfDropping = 1200;

/// Hit points are raised with the size of the army, so that buildings keep falling and both sides last to the end.
void InstallSturdyContent(int troops) {
    Roster content;
    for (auto& building : content.document.buildings) building.entityTo->HP *= troops / 8;
    for (auto& troop : content.document.troops) troop.entityTo->HP *= 8;
    content.Troop("TRP_healer_1").allyBuffCap = 5;
    content.Install();
}

/// 81 buildings, 27 of them defences, inside a ring of walls and behind two more rows: 208 walls in all.
PlayerStateTO WalledVillage() {
    PlayerStateTO village = RaidStage::NewPlayer("defender");
    const char* defences[] = {"DEF_cannon_1", "DEF_mortar_1", "DEF_cannon_2", "DEF_scatter_1"};
    const char* others[] = {"BLD_solidMine_1", "BLD_carpenter_1", "BLD_liquidMine_1"};
    for (int i = 0; i < 81; ++i) {
        const char* kind = (i + i / 9) % 3 == 0 ? defences[i % 4] : others[i / 3 % 3];
        RaidStage::AddBuilding(village, kind, {8 + i % 9 * 3, 8 + i / 9 * 3});
    }
    for (int at = 5; at < 36; ++at) {
        for (const TilePosition tile : {TilePosition(at, 5), {36, at}, {at + 1, 36}, {5, at + 1}}) {
            RaidStage::AddBuilding(village, "BLD_wall_1", tile);
        }
    }
    for (int x = 7; x < 35; ++x) {
        for (const int y : {13, 22, 28}) RaidStage::AddBuilding(village, "BLD_wall_1", {x, y});
    }
    return village;
}

BattleReplayTO MixedRaid(int troops, const char* support) {
    const char* types[] = {"swordsman", "archer", "swordsman", "archer", "tank",
                           "ninja",     support,  "master",    "mongol", "flyer"};
    BattleReplayTO replay;
    replay.attackerState = RaidStage::NewPlayer("attacker");
    replay.defenderState = WalledVillage();
    for (int i = 0; i < troops; ++i) {
        const int along = 2 + i * 7 % 38;
        const TilePosition edges[] = {{along, 1}, {40, along}, {along, 40}, {1, along}};
        AddUnitBattleInput drop(std::string("TRP_") + types[i % 10] + "_1", "", edges[i / 10 % 4], false,
                                SpendTroopType::Regular);
        drop.frameNumber = 1 + i * framesOfDropping / troops;
        replay.battleInputs.push_back(drop.PopulateToTransferObject());
    }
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
