/*
 * Fights whole battles and checks how they end. The second test saves one fortress as a transfer
 * object and plays it three times: live with scripted drops, as a replay of the recorded outcome,
 * and recovered from that outcome. Play steps a battle to its end and hashes the map after each
 * frame, so comparing two lists finds the first frame that differs. Villagers must not affect a
 * battle, so they stay out of the hash and are seeded differently for the live and the replayed
 * showing.
 */
#include <bit>
#include <cmath>
#include <cstdint>
#include <numeric>

#include "battle/BattleInputs.h"
#include "battle/BattleManager.h"
#include "battle/BattleRecoverer.h"
#include "foundation/NonBattleRandomGenerator.h"
#include "tests/behaviours/Scene.h"

namespace bramble {
namespace {

class WholeRaid : public Scene {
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
        // Donated troops go to the owner's profile and are not placed on the map; the test later
        // expects defenceTroopsWereUsed.
        for (const char* id : {"TRP_swordsman_2", "TRP_assassin_1", "TRP_archer_2", "TRP_oni_1"}) {
            Owner().ReceiveTroopDonation({"mate", "1", id, {}, false, {}});
        }
    }

    /// Every bit of everything that moves or bleeds, villagers aside.
    static std::uint64_t Fingerprint(const TileMap& map) {
        // Starting from the draw count makes a showing differ as soon as it uses one random number
        // more or less, even if nothing has moved yet.
        std::uint64_t hash = static_cast<std::uint64_t>(Draws());
        map.ForEachEntity([&](TileEntity* entity) {
            if (entity->entityType == EntityType_Villager) return;
            const Vector2 position = entity->GetFullTilePosition();
            for (const float value :
                 {position.x, position.y, entity->verticalHeight, entity->health, static_cast<float>(entity->state)}) {
                EXPECT_TRUE(std::isfinite(value)) << entity->Template()->id;
                // Hashing the bits demands exact equality, so a difference in the last place of a
                // float shows. The mix depends on order, so entities must also be visited in the
                // same order.
                hash = (hash ^ std::bit_cast<std::uint32_t>(value)) * 0x100000001b3u;
            }
        });
        return hash;
    }

    /// Drops the whole roster twice, from either side, one unit every few frames.
    static void Command(BattleManager& battle, int step) {
        static constexpr const char* army[] = {"tank",   "ramcrew",  "swordsman", "archer",   "ninja", "flyer",
                                               "healer", "assassin", "master",    "mongol",   "oni",   "berserker",
                                               "raiser", "thrower",  "boulder",   "champion", "rally", "portal"};
        const auto drop = [&](const std::string& type, TilePosition tile) {
            const std::string id = "TRP_" + type + "_1";
            battle.ChangeFreeTroopTypeAvailable(id, 1);
            battle.QueueInput(std::make_shared<AddUnitBattleInput>(id, "", tile, true, SpendTroopType::Free));
        };
        const int unit = step / 5;
        // Steps 0 to 175 drop 36 units, five steps apart. Step 95, for example, gives unit 19: the
        // ramcrew at x 36 and y 18 + 4 = 22.
        if (step % 5 == 0 && unit < 36) drop(army[unit % 18], {unit < 18 ? 8 : 36, 18 + unit % 5});
        if (step == 101) drop("frost", {17, 21});
        if (step == 201) drop("fireball", {20, 16});
    }

    /// Plays to the end, and gives the fingerprint of every frame.
    static std::vector<std::uint64_t> Play(BattleManager& battle) {
        std::vector<std::uint64_t> frames;
        for (int step = 0; battle.GetState() != BattleState_PostBattle; ++step) {
            if (!battle.isCurrentlyReplay) Command(battle, step);
            battle.Update(0.05f);
            // Updates before the battle starts give no frame, so the live player's wait does not
            // shift the lists against each other.
            if (battle.frameCount > 0) frames.push_back(Fingerprint(*battle.world->tilemap));
        }
        return frames;
    }
};

TEST_F(WholeRaid, SwordsmenArchersAndARamBreachTheWallAndLootEverything) {
    Place("BLD_castle_1", {20, 20});
    TileEntity& cannon = Place("DEF_cannon_1", {17, 20});
    TileEntity& storage = Place("BLD_solidStorage_1", {20, 16});
    storage.AddResource(ResourceTypes::Solid, 1000);
    PlaceWallRing({15, 15}, {24, 24});
    Drop("ramcrew", {11, 20});
    // The others wait for the ram's gap on row 20. A 10 by 10 ring has 36 walls, so the 35 counted
    // at the end mean that nobody broke a second one.
    TickUntil([&] { return !Map().IsPositionBlocked({15, 20}); }, 60);
    Tick(20);
    for (int y = 18; y < 23; ++y) {
        Drop("swordsman", {9, y});
        Drop("archer", {7, y});
    }

    TickUntil([&] { return World().GetScorePercentage() == 100; });
    EXPECT_TRUE(cannon.WasKilled());
    EXPECT_EQ(All("BLD_wall_1").size(), 35u);
    EXPECT_EQ(World().resourcesStolenByBuilding[0].at(storage.id), 1000);
}

TEST_F(WholeRaid, TheWholeRosterFightsTheSameBattleLiveReplayedAndRecovered) {
    OpenHome();
    Owner().clide = "raider";
    // Holding the pointer keeps this profile for the showings, after Open has set up another
    // world.
    const std::shared_ptr<UserProfile> raider = World().ownersProfile;
    Open(TileWorldMode::Visiting);
    PlaceFortress();
    PlayerStateTO fortress;
    World().PopulateToTransferObject(fortress);

    // Each showing has other villagers, who run other ways.
    const auto show = [&](BattleManager& battle, TileWorldMode mode, std::shared_ptr<BattleOutcome> recorded) {
        NonBattleRandomGenerator::GetInstance().Seed(static_cast<std::uint64_t>(mode));
        Load(fortress, mode).attackerProfile = raider;
        World().CalculateStealableAmounts(false);
        battle.initWithGameWorld(World().shared_from_this(), raider, std::move(recorded));
    };
    BattleManager live;
    show(live, TileWorldMode::Battle, nullptr);
    // Only the live player takes time to look around first.
    for (int i = 0; i < 50; ++i) live.Update(0.05f);
    const std::vector<std::uint64_t> frames = Play(live);
    EXPECT_EQ(live.GetOutcome()->stars, 3);
    EXPECT_TRUE(World().defenceTroopsWereUsed);

    const auto firstDifference = [&](BattleManager& battle) {
        // Gives the index of the first unequal frame. A showing that ends early also stops short
        // of the size of frames, so the checks below catch it.
        return std::ranges::mismatch(frames, Play(battle)).in1 - frames.begin();
    };
    BattleManager replay;
    show(replay, TileWorldMode::Replay, live.GetOutcome());
    EXPECT_EQ(firstDifference(replay), std::ssize(frames));
    EXPECT_EQ(firstDifference(*BattleRecoverer::CreateRecoveryBattle(*live.GetOutcome())), std::ssize(frames));
    EXPECT_THAT(log->Texts(LogLevel::Error), testing::IsEmpty());

    // The same on every compiler, processor and optimisation level. Unless the test content has changed, a
    // difference here means that stored replays no longer play out as they were fought.
    EXPECT_EQ(std::accumulate(frames.begin(), frames.end(), std::uint64_t{0}), 1135664167464906261u);
}

}  // namespace
}  // namespace bramble
