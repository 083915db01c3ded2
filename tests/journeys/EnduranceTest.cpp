#include <malloc.h>

#include <algorithm>
#include <array>

#include "tests/battle_ui/RaidFixture.h"

namespace bramble {
namespace {

#ifdef __SANITIZE_ADDRESS__
constexpr bool kHeapCanBeMeasured = false;
#else
constexpr bool kHeapCanBeMeasured = true;
#endif

std::int64_t BytesInUse() {
    const struct mallinfo2 heap = mallinfo2();
    return static_cast<std::int64_t>(heap.uordblks + heap.hblkhd);
}

class Endurance : public RaidFixture {
protected:
    void PlayRounds(int count) {
        for (int round = 0; round < count; ++round) {
            profile().AddTroop("swordsman", 2);
            profile().AddResource(ResourceTypes::Solid, 100);
            BattleHelper::StartFindBattle(profile());
            WaitForWorld(TileWorldMode::Battle);
            TapTile(kMeadow);
            TapTile(kMeadow);
            Run(2);
            Retreat();
            WaitForResult();
            Click("returnHome");
            WaitForVillage();
            log->Clear();
            gateway().KeepRequests();
        }
    }
};

TEST_F(Endurance, AHundredRaidsLeaveNothingBehind) {
    Start();
    // Until every rival has been seen and the bounded logs are full, memory has good reason to grow.
    PlayRounds(kHeapCanBeMeasured ? 30 : 3);
    if (!kHeapCanBeMeasured) return;

    // A leak grows the heap in every round. Large blocks also come and go, so the typical round is the measure.
    std::array<std::int64_t, 100> growths{};
    for (std::int64_t& growth : growths) {
        const std::int64_t before = BytesInUse();
        PlayRounds(1);
        growth = BytesInUse() - before;
    }
    std::ranges::sort(growths);
    const std::int64_t median = growths[growths.size() / 2];
    RecordProperty("median_growth", std::to_string(median));
    EXPECT_LT(median, 64 << 10);
}

}  // namespace

}  // namespace bramble
