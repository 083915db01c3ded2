/*
 * Times single operations of the battle world on a walled village with 200 attackers. Measure
 * builds the application and the village before the timed loop, so their cost is not counted. One
 * village then serves all iterations of a run, which means that an operation works on whatever the
 * iterations before it left behind.
 */
#include <benchmark/benchmark.h>

#include "army/perks/PersonalPerkRepository.h"
#include "foundation/Application.h"
#include "proto/state/PlayerState.pb.h"
#include "tests/support/TestWorld.h"
#include "world/pathing/WalkCostMap.h"

namespace bramble {
namespace {

/// 36 buildings inside two rings of walls, with 200 attackers standing about the edge.
struct WalledVillage : TestWorld {
    WalledVillage() {
        content.Enable(FeatureFlags::ApplyPerkEffects);
        PersonalPerkDiffTemplate& perk = content.document.personalPerkDiffs.emplace_back();
        perk.id = perk.type = perk.refType = "swordsman";
        perk.refProperty = "damagePerHit";
        perk.multiplier = 1.1f;
        // The perk must be complete by now. The repository is given the entry held by the
        // configuration, not the local reference into the document.
        World().attackerProfile->PerkRepository().Add(Config().gameConfigTo->personalPerkDiffs.back());

        const char* kinds[] = {"DEF_cannon_1", "BLD_solidStorage_1", "BLD_barracks_1", "BLD_liquidMine_1"};
        for (int i = 0; i < 36; ++i) Place(kinds[i % 4], {9 + i % 6 * 4, 9 + i / 6 * 4});
        for (const int low : {5, 7}) {
            const int high = 40 - low;
            for (int at = low; at < high; ++at) {
                // Each side stops one tile short of the corner where the next begins, so every
                // corner is placed once. The rings run from 5 to 35 and from 7 to 33, which makes
                // 120 and 104 walls.
                for (const TilePosition tile : {TilePosition(at, low), {high, at}, {at + 1, high}, {low, at + 1}}) {
                    Place("BLD_wall_1", tile);
                }
            }
        }
        StartBattle();
        // Five rows of 40 fill the strip from y = 0 to y = 4, just outside the outer ring. The
        // benchmarks pick attackers by index, so this order matters: number 0 is in the corner (0,
        // 0) and number 180 at (20, 4).
        for (int i = 0; i < 200; ++i) attackers.push_back(&Dummy("TRP_swordsman_1", {i % 40, i / 40}));
    }

    EntityList attackers;
};

template <typename Operation>
void Measure(benchmark::State& state, Operation operation) {
    // Declared before the village, so that it is there first and is destroyed last.
    const Application application;
    WalledVillage village;
    for (auto _ : state) operation(village);
}

// What every destroyed building costs, spread over several ticks.
void RebuildField(benchmark::State& state) {
    Measure(state, [](WalledVillage& village) { village.Map().ReGenerateWalkCostMap(1000, true); });
}
BENCHMARK(RebuildField)->Name("World/rebuild_field")->Unit(benchmark::kMicrosecond);

void RerouteArmy(benchmark::State& state) {
    Measure(state, [](WalledVillage& village) {
        // One iteration routes the whole army, so the reported time is for 200 routes and not for
        // one.
        for (const TileEntity* troop : village.attackers) {
            benchmark::DoNotOptimize(village.Map().GetCurrentNodeForEntity(troop)->GetNodeRoute(
                EntityType_DefensiveBuilding, EntityType_AnyNonWallBuilding, EntityType_AnyBuilding));
        }
    });
}
BENCHMARK(RerouteArmy)->Name("World/reroute_200")->Unit(benchmark::kMicrosecond);

void ScanRange(benchmark::State& state) {
    Measure(state, [range = static_cast<float>(state.range(0))](WalledVillage& village) {
        benchmark::DoNotOptimize(village.Map().GetPotentialTargetsForEntityWithRange(village.attackers[180], range));
    });
}
// Counted in tiles from (20, 4), 2 gets little further than the outer wall, 9 takes in the nearest
// buildings, and 80 is more than the diagonal of the whole layout.
BENCHMARK(ScanRange)->Name("World/scan")->Arg(2)->Arg(9)->Arg(80);

void NearestOpponent(benchmark::State& state) {
    Measure(state, [](WalledVillage& village) {
        benchmark::DoNotOptimize(village.Map().GetClosestOpponentToEntity(village.attackers[0], 17));
    });
}
BENCHMARK(NearestOpponent)->Name("World/nearest");

// Nobody fights, so this is the floor under every frame of a raid.
void IdleTick(benchmark::State& state) {
    Measure(state, [](WalledVillage& village) { village.Tick(); });
}
BENCHMARK(IdleTick)->Name("World/idle_tick")->Unit(benchmark::kMicrosecond);

void LoadVillage(benchmark::State& state) {
    // The lambda is mutable and Measure keeps a single copy of it, so the saved state lasts from
    // one iteration to the next. Only the first iteration pays for saving; the others just load.
    Measure(state, [saved = PlayerStateTO()](WalledVillage& village) mutable {
        if (!saved.world) village.World().PopulateToTransferObject(saved);
        village.Load(saved, TileWorldMode::Battle).StartPreBattle();
    });
}
BENCHMARK(LoadVillage)->Name("World/load_for_battle")->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace bramble
