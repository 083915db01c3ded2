#include <bit>
#include <cmath>
#include <cstdint>
#include <numeric>

#include "foundation/NonBattleRandomGenerator.h"
#include "tests/behaviours/Scene.h"

namespace bramble {
namespace {

class Raid : public Scene {
protected:
    void PlaceFortress() {
        Place("BLD_castle_1", {20, 20});
        Place("BLD_solidStorage_1", {16, 16}).AddResource(ResourceTypes::Solid, 1000);
        Place("BLD_guildhall_1", {24, 16});
        Place("DEF_cannon_3", {16, 21});
        Place("DEF_mortar_1", {24, 21});
        Place("DEF_gong_1", {20, 16});
        Place("DEF_scatter_1", {20, 25});
        Place("BLD_totem_1", {16, 25});
        Place("BLD_post_1", {24, 24});
        Place("BLD_liquidMine_1", {32, 10});
        Place("BLD_troopcamp_1", {30, 30});
        Place("BLD_spikes_1", {12, 20});
        Place("BLD_decoy_1", {11, 22});
        PlaceWallRing({14, 14}, {28, 28});
        for (const char* id : {"TRP_swordsman_2", "TRP_assassin_1", "TRP_archer_2", "TRP_oni_1"}) {
            Owner().ReceiveTroopDonation({"mate", "1", id, {}, false, {}});
        }
    }

    /// Every bit of everything that moves or bleeds, villagers aside.
    std::uint64_t Fingerprint() {
        std::uint64_t hash = static_cast<std::uint64_t>(Draws());
        Map().ForEachEntity([&](TileEntity* entity) {
            if (entity->entityType == EntityType_Villager) return;
            const Vector2 position = entity->GetFullTilePosition();
            for (const float value :
                 {position.x, position.y, entity->verticalHeight, entity->health, static_cast<float>(entity->state)}) {
                EXPECT_TRUE(std::isfinite(value)) << entity->Template()->id;
                hash = (hash ^ std::bit_cast<std::uint32_t>(value)) * 0x100000001b3u;
            }
        });
        return hash;
    }

    std::vector<std::uint64_t> RaidWithEveryone(TileWorldMode mode, std::uint64_t villageSeed) {
        NonBattleRandomGenerator::GetInstance().Seed(villageSeed);
        Open(mode);
        PlaceFortress();
        World().PopulateVillagers();
        StartBattle();

        const char* const army[] = {"tank",   "ramcrew",  "swordsman", "archer",   "ninja", "flyer",
                                    "healer", "assassin", "master",    "mongol",   "oni",   "berserker",
                                    "raiser", "thrower",  "boulder",   "champion", "rally", "portal"};
        std::vector<std::uint64_t> frames;
        for (int step = 0; step < 1500; ++step) {
            // The troops' first draws must not depend on whatever was drawn before the battle.
            BattleRandomGenerator::GetInstance().SetSeed(step);
            const int drop = step / 5;
            if (step % 5 == 0 && drop < 36) Drop(army[drop % 18], {drop < 18 ? 8 : 35, 18 + drop % 5});
            if (step == 100) Drop("frost", {17, 21});
            if (step == 200) Drop("fireball", {20, 16});
            Tick();
            frames.push_back(Fingerprint());
        }
        return frames;
    }
};

TEST_F(Raid, SwordsmenArchersAndARamBreachTheWallAndLootEverything) {
    Place("BLD_castle_1", {20, 20});
    TileEntity& cannon = Place("DEF_cannon_1", {17, 20});
    TileEntity& storage = Place("BLD_solidStorage_1", {20, 16});
    storage.AddResource(ResourceTypes::Solid, 1000);
    PlaceWallRing({15, 15}, {24, 24});
    Drop("ramcrew", {11, 20});
    TickUntil([&] { return !Map().IsPositionBlocked({15, 20}); }, 60);
    Tick(20);
    for (int y = 18; y < 23; ++y) {
        Drop("swordsman", {9, y});
        Drop("archer", {7, y});
    }

    TickUntil([&] { return World().GetScorePercentage() == 100; });
    EXPECT_TRUE(cannon.WasKilled());
    EXPECT_EQ(All("BLD_wall_1").size(), 35u);
    EXPECT_EQ(World().resourcesStolenByBuilding[0].at(storage.id), 200);
}

TEST_F(Raid, TheWholeRosterFightsTheSameBattleWhateverTheVillagersDo) {
    const std::vector<std::uint64_t> live = RaidWithEveryone(TileWorldMode::Battle, 1);
    EXPECT_EQ(World().GetScorePercentage(), 100);
    EXPECT_THAT(log->Texts(LogLevel::Error), testing::IsEmpty());

    const std::vector<std::uint64_t> replayed = RaidWithEveryone(TileWorldMode::Replay, 2);
    EXPECT_EQ(std::ranges::mismatch(live, replayed).in1 - live.begin(), std::ssize(live))
        << "is the first frame to differ";

    // The same on every compiler, processor and optimisation level. A change here breaks every stored replay.
    EXPECT_EQ(std::accumulate(live.begin(), live.end(), std::uint64_t{0}), 0u);
}

}  // namespace
}  // namespace bramble
