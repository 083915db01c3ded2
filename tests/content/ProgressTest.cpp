/*
 * Checks that the built-in content can be played through: prices fit in the storage a player can
 * have, troops can be unlocked, the new player can act, and villages and rivals keep to the
 * limits. The price tests work from the raw records: CastleLevelForSmith turns a smith requirement
 * into a castle level, and ReachableStorage turns a castle level into the most that a player can
 * hold. Cap asks the running game's config instead, so Start must have run.
 */
#include <map>
#include <set>

#include "economy/ResourceTypesUtil.h"
#include "economy/requirements/RequirementChecker.h"
#include "tests/content/BuiltInContent.h"

namespace bramble {
namespace {

class Progress : public BuiltInContent {
public:
    Progress() { Start(); }

    static int Cap(const std::string& type, int castleLevel) {
        return config().GetCapOfTemplateTypeByComamndCenterLevel(type, castleLevel);
    }

    /// What a player can store after buying every store that can be paid for at this level, cheapest first.
    int ReachableStorage(const std::string& resource, int castleLevel) const {
        // Capacity by resource. Both kinds begin with the castle's own storage, which is why
        // reading "solid" below serves for either one.
        std::map<std::string, int> room;
        for (const char* kind : {"solid", "liquid"}) {
            room[kind] =
                config().FindBuildingTemplateByTypeAndLevelAndMode("castle", castleLevel, 0)->resourceStorage();
        }
        const int inCastle = room["solid"];
        // Levels go upwards so that the room gained from lower stores can pay for the higher ones.
        for (int level = 1; level <= kCastleLevels; ++level) {
            for (const auto& store : document().buildings) {
                const EntityTemplateTo& entity = *store.entityTo;
                if (!room.contains(store.storageResource) || entity.level != level) continue;
                if (store.buyLevelReq > castleLevel || entity.purchasePrice > room[entity.purchaseResource]) continue;
                // Assigned and not added, as a better store takes the place of the one before.
                // With 1000 in the castle and a cap of 2, stores of 500 give 2000, and stores of
                // 1500 then give 4000.
                room[store.storageResource] = inCastle + store.resourceStorage * Cap(entity.type, castleLevel);
            }
        }
        return room.contains(resource) ? room[resource] : std::numeric_limits<int>::max();
    }

    /// The castle level at which that research building reaches that level; 0 if it never does.
    int CastleLevelForSmith(const std::string& smithType, int smithLevel) const {
        for (const auto& building : document().buildings) {
            if (building.smithType == smithType && building.entityTo->level == smithLevel) return building.buyLevelReq;
        }
        return 0;
    }
};

TEST_F(Progress, EveryBuildingCanBePaidForAtTheLevelThatOffersIt) {
    for (const auto& building : document().buildings) {
        const EntityTemplateTo& entity = *building.entityTo;
        SCOPED_TRACE(entity.id.Text());
        // A building without a castle requirement is judged at level 1.
        const int castleLevel = std::max(building.buyLevelReq, 1);
        ASSERT_LE(castleLevel, kCastleLevels);
        EXPECT_LE(entity.purchasePrice, ReachableStorage(entity.purchaseResource, castleLevel));
        if (entity.hideInShop) continue;

        EXPECT_GT(Cap(entity.type, castleLevel), 0);
        // Buying looks at the cap alone, so the two must agree.
        if (entity.level == 1) {
            // A first level offered at castle 3 must have a cap above 0 there and of exactly 0 at
            // castle 2.
            EXPECT_EQ(Cap(entity.type, castleLevel - 1), 0);
        }
    }
}

TEST_F(Progress, EveryTroopCanBeUnlockedAndImproved) {
    std::set<std::string> tokens{""};
    for (const auto& node : document().nodes) tokens.insert(node.rewardTokenId);

    for (const auto& troop : document().troops) {
        const EntityTemplateTo& entity = *troop.entityTo;
        if (entity.hideInShop) continue;
        SCOPED_TRACE(entity.id.Text());
        EXPECT_TRUE(tokens.contains(entity.unlockTokenRequired));
        EXPECT_GT(entity.purchasePrice, 0);
        EXPECT_GT(troop.spaceUsed + troop.spellSpacedUsed, 0);
        // A smith level of 0 is read as 1. The result is the castle level that the smith asks for,
        // so a smith in use must ask for at least 1.
        EXPECT_GT(CastleLevelForSmith(troop.smithType, std::max(troop.smithLevelToBuild, 1)), 0);
        if (entity.level == 1) continue;

        const int castleLevel = CastleLevelForSmith(troop.smithType, troop.smithLevelToUpgrade);
        // Stops here because ReachableStorage looks up a castle of this level.
        ASSERT_GT(castleLevel, 0);
        EXPECT_LE(entity.upgradePrice, ReachableStorage(entity.upgradeResource, castleLevel));
    }
    for (const auto& hero : document().heroes) EXPECT_TRUE(tokens.contains(hero.tokenRequired));
}

TEST_F(Progress, TheNewPlayerHasSomethingToDoAtOnce) {
    for (const ResourceTO& held : state.profile->resources) {
        const auto kind = ResourceTypesUtil::FromTransferObject(held.resourceType);
        EXPECT_EQ(profile().GetResource(kind), held.amount) << "cut to the storage cap";
    }
    for (const char* id : {"RES_solidmine_1", "RES_liquidmine_1", "DEF_cannon_1", "DEF_wall_1"}) {
        const BuildingTemplate& building = *config().getBuildingTemplate(id);
        EXPECT_TRUE(RequirementChecker::CanBuyBuilding(profile(), building).success) << id;
        EXPECT_LE(building.buildSec(), 10) << id;
    }
    EXPECT_TRUE(
        RequirementChecker::CanQueueTroopProduction(profile(), *config().getTroopTemplate("TRP_swordsman_1")).success);
    EXPECT_GE(profile().GetTroopCount(), config().globalSettings().recommendedTroopsForBattle);
    EXPECT_GT(profile().GetTroopSpaceAvailable(), 0);

    // 300 steps of 100 ms make 30 seconds of game time, in which whatever the starter state sets
    // off can log its warnings.
    for (int step = 0; step < 300; ++step) Advance(100ms);
    // The result is dropped; what counts is that any warning from the call reaches the check
    // below.
    config().PerkTree();
    ExpectNoWarnings();
}

TEST_F(Progress, EveryVillageHasACastleAndRoomForItsLoot) {
    for (const auto& node : document().nodes) {
        if (node.battleVillageId.empty()) continue;
        SCOPED_TRACE(node.id.Text());
        std::map<std::string, int> room;
        const PlayerStateTO village = VillageOf(node);
        for (const BuildingTO& placed : village.world->buildings) {
            const BuildingTemplate& building = *config().getBuildingTemplate(placed.refID);
            room[building.storageResource()] += building.resourceStorage();
        }
        EXPECT_GT(room["Both"], 0);
        // Shared storage counts in full for each resource by itself: with 1000 in "Both" and 500
        // in "solid", up to 1500 solid is allowed, whatever the liquid.
        EXPECT_LE(node.battleResourcesSolid, room["Both"] + room["solid"]);
        EXPECT_LE(node.battleResourcesLiquid, room["Both"] + room["liquid"]);
    }
}

TEST_F(Progress, RivalsSpanEveryLevelAndKeepToItsLimits) {
    std::set<int> castleLevels;
    for (const std::string& name : Rivals()) {
        SCOPED_TRACE(name);
        const PlayerStateTO rival = Player(name);
        std::map<std::string, int> counts;
        int castleLevel = 0;
        for (const BuildingTO& placed : rival.world->buildings) {
            const BuildingTemplate& building = *config().getBuildingTemplate(placed.refID);
            if (building.type == "castle") castleLevel = building.level();
            if (building.category() != "Obstacle") ++counts[building.type];
        }
        // Checked after the loop, since the castle may stand anywhere in the list.
        for (const auto& count : counts) EXPECT_LE(count.second, Cap(count.first, castleLevel)) << count.first;
        // A rival without a castle adds 0, which fails the comparison with levels 1 to 5 below.
        castleLevels.insert(castleLevel);
    }
    EXPECT_EQ(castleLevels, (std::set{1, 2, 3, 4, 5}));
}

}  // namespace
}  // namespace bramble
