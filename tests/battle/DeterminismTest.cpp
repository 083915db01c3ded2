/*
 * Guards the rule that the same inputs give the same battle. Stored raids are played again and
 * compared with their recorded traces, and random raids are compared live, replayed and recovered.
 * Two further tests check the checks: that the stored raids show enough of the content, and that a
 * difference is reported where it arises.
 */
#include <gmock/gmock.h>

#include "behaviours/buffs/Buff.h"
#include "foundation/Application.h"
#include "tests/battle/RaidCorpus.h"
#include "tests/support/Folders.h"

namespace bramble {
namespace {

using namespace RaidStage;
using testing::IsEmpty;

class Determinism : public testing::Test {
protected:
    // A destructor's body runs before the members are destroyed, so the clock still exists while
    // the application shuts down.
    ~Determinism() override { Application::Shutdown(); }

    ManualClock clock;
    const RaidCorpus corpus{std::filesystem::path(kSourceFolder) / "tests/battle/corpus"};
};

TEST_F(Determinism, RecordedRaidsStillPlayFrameForFrame) { EXPECT_THAT(corpus.Check(), IsEmpty()); }

TEST_F(Determinism, TheCorpusBringsEveryFighterIntoPlay) {
    corpus.InstallContent();
    const GameConfig& content = *GameManager::gameConfig();
    // Collects troop types, buff ids, projectile ids and the types of buildings that attack or
    // recharge as traps. The loop below must erase by the same kind of key, hence the id for
    // projectiles and the type for other entities.
    std::set<std::string> unseen;
    for (const std::string& type : content.FindAllTroopTypes()) unseen.insert(type);
    for (const auto& [id, buff] : content.buffConfig()) unseen.insert(id);
    for (const auto& [id, projectile] : content.projectileConfig()) unseen.insert(id);
    for (const auto& [id, building] : content.buildingConfig()) {
        if (building->secondsPerAttack() != 0 || building->trapRecharges() != 0) unseen.insert(building->type);
    }
    // These are not demanded of the stored raids.
    for (const char* figure : {"villager", "resourceCarrier", "football", "jadelion"}) unseen.erase(figure);

    for (unsigned number = 1; number <= RaidCorpus::raidCount; ++number) {
        for (const auto battle = corpus.Open(number); !IsOver(*battle); Tick(*battle)) {
            for (const TileEntity* entity : RaidTrace::Entities(*battle)) {
                unseen.erase(entity->entityType == EntityType_Projectile ? entity->Template()->id
                                                                         : entity->Template()->type);
                for (const auto& buff : entity->activeBuffs) unseen.erase(buff->Template()->id);
            }
        }
    }
    EXPECT_THAT(unseen, IsEmpty());
}

// For a long run: `bramble-raids random 10000`.
TEST_F(Determinism, RandomRaidsAreTheSameLiveReplayedAndRecovered) {
    RaidContent().Install();
    for (unsigned seed = 101; seed <= 105; ++seed)
        EXPECT_EQ(RandomRaid(seed).FindDivergence(clock), std::nullopt) << "seed " << seed;
}

TEST_F(Determinism, ADifferenceIsNamedByFrameAndEntity) {
    RaidContent().Install();
    RandomRaid raid(1);
    raid.Fight();
    const auto battle = Watch(Decode<BattleReplayTO>(raid.replay));
    Tick(*battle, 10);
    // One point of health is enough to be found. Ten ticks have run and frames count from 0, so
    // the report names frame 9.
    battle->world->tilemap->commandCenter->health -= 1;
    EXPECT_THAT(raid.trace.Compare(*battle).value_or(""), testing::StartsWith("frame 9, entity 0: BLD_castle_2"));
}

}  // namespace
}  // namespace bramble
