#include <algorithm>
#include <functional>
#include <set>

#include "campaign/NodeTemplateHelper.h"
#include "campaign/nodes/BattleNode.h"
#include "campaign/villages/VillageManager.h"
#include "foundation/StringUtils.h"
#include "tests/battle/RaidStage.h"
#include "tests/content/BuiltInContent.h"

namespace bramble {
namespace {

class Balance : public BuiltInContent {
public:
    struct Result {
        bool castleFell;
        bool didDamage;
    };

    Balance() { InstallContent(); }

    /// A plain raid: troops ("type:level:count, ...") go in along one side, spells on the castle, and are left to it.
    Result Raid(const PlayerStateTO& defender, const std::string& army) {
        std::vector<std::string> drops;
        state.troops.clear();
        for (const std::string& item : StringUtils::SplitByComma(army)) {
            const std::vector<std::string> parts = StringUtils::SplitByColon(item);
            const TroopTO& owned = state.troops.emplace_back(
                TroopTO{.type = parts[0], .count = std::stoi(parts[2]), .level = std::stoi(parts[1])});
            drops.insert(drops.end(), owned.count, config().FindTroopByTypeAndLevel(parts[0], owned.level)->id);
        }
        RaidStage::LogIn(state);
        PlayerRivalTO rival;
        rival.playerState = defender;
        const auto battle = RaidStage::Attack(rival);

        const TileMap& field = *battle->world->tilemap;
        const TileEntity& castle = *field.commandCenter;
        for (size_t i = 0; i < drops.size(); ++i) {
            TilePosition tile(41, castle.tilePos.y - 2 + static_cast<int>(i % 8));
            while (tile.x > castle.tilePos.x && field.CanDeployAtTilePosition({tile.x - 1, tile.y}, false)) --tile.x;
            if (config().getTroopTemplate(drops[i])->isSpell()) tile = castle.tilePos;
            RaidStage::Drop(*battle, drops[i], tile);
            RaidStage::Tick(*battle, 3);
        }
        for (int frame = 0; frame < 5000 && !RaidStage::IsOver(*battle); ++frame) RaidStage::Tick(*battle);
        EXPECT_TRUE(RaidStage::IsOver(*battle));
        const bool anyHurt = std::ranges::any_of(field.getAllEntitiesByOwnerType(Owner_Defence),
                                                 [](const TileEntity* entity) { return entity->HealthRatio() < 1; });
        return {battle->GetOutcome()->castleDestroyed, anyHurt || battle->GetPercentageComplete100() > 0};
    }

    Result RaidNode(const std::string& id, const std::string& army) {
        return Raid(VillageOf(*config().GetNodeTemplate(id)), army);
    }

    /// Hold the Hedge, with as many of its lent troops as `drops` says dropped by the oak as the gang comes out.
    std::shared_ptr<BattleManager> Defend(int drops, const std::function<void(BattleManager&)>& meanwhile = {}) {
        RaidStage::LogIn(state);
        hedge = std::dynamic_pointer_cast<BattleNode>(NodeTemplateHelper::CreateNode(*config().GetNodeTemplate("n05")));
        VillageManager::GetInstance().GetVillage(hedge->nodeTemplate->battleVillageId, [&](const Village* village) {
            game().startBattle(hedge, *village, false);
        });
        auto battle = RaidStage::BindLive();
        hedge->ApplyPlayerTroopAvailabilityToBattle(*battle);
        RaidStage::Tick(*battle, 10);
        const TilePosition oak = battle->world->tilemap->commandCenter->tilePos;
        for (const TroopCountAndVariation& lent : NodeTemplateHelper::GetPlayerTroopList(*hedge->nodeTemplate)) {
            for (int i = 0; i < lent.count && drops > 0; ++i, --drops) {
                RaidStage::Drop(*battle, lent.troopTemplate->id, {oak.x - 1, oak.y - 1}, SpendTroopType::Free);
            }
        }
        RaidStage::Tick(*battle);
        if (meanwhile) meanwhile(*battle);
        for (int frame = 0; frame < 6000 && !RaidStage::IsOver(*battle); ++frame) RaidStage::Tick(*battle);
        EXPECT_TRUE(RaidStage::IsOver(*battle));
        return battle;
    }

    /// The defence just fought, as the result screen's Replay shows it.
    std::shared_ptr<BattleManager> WatchAgain(const BattleManager& live) {
        const auto replay = RaidStage::Watch(live.outcome, hedge);
        for (int frame = 0; frame < 6000 && !RaidStage::IsOver(*replay); ++frame) RaidStage::Tick(*replay);
        EXPECT_TRUE(RaidStage::IsOver(*replay));
        return replay;
    }

    std::shared_ptr<BattleNode> hedge;
};

// Each army fits the camps and the troops that a player has by then.
TEST_F(Balance, APlainArmyWinsTheCampaign) {
    const std::pair<const char*, const char*> battles[] = {
        {"n01", "swordsman:1:8"},
        {"n02", "swordsman:1:10, archer:1:4"},
        {"n03", "swordsman:1:12, archer:1:8"},
        {"n04", "swordsman:1:12, archer:1:8"},
        {"n06", "tank:1:2, swordsman:1:14, archer:1:14"},
        {"n07", "tank:1:2, ramcrew:1:2, swordsman:2:14, archer:1:20"},
        {"n09", "tank:2:3, ramcrew:1:2, swordsman:2:13, archer:2:20, healer:1:1"},
        {"n11", "tank:2:3, ramcrew:1:3, berserker:1:3, archer:2:12, master:1:2, healer:1:1"},
        {"n13", "tank:2:3, ramcrew:2:2, berserker:2:3, archer:2:8, master:2:2, dragon:1:1, healer:1:1"},
        {"n14", "tank:3:4, ramcrew:2:3, berserker:2:5, archer:3:15, master:2:4, dragon:2:3, healer:2:1"},
        {"n15", "tank:3:4, ramcrew:2:3, berserker:2:5, archer:3:15, master:2:4, dragon:2:3, healer:2:1"},
        {"n16", "tank:3:4, oni:1:1, ramcrew:3:3, berserker:3:5, archer:3:5, master:3:4, dragon:2:3, healer:2:1"},
        {"n17", "tank:3:4, oni:3:2, ramcrew:3:4, berserker:3:5, archer:3:5, master:3:4, dragon:3:3, healer:3:2"},
    };
    for (const auto& battle : battles) EXPECT_TRUE(RaidNode(battle.first, battle.second).castleFell) << battle.first;
    ExpectNoWarnings();
}

TEST_F(Balance, ThePuzzleYieldsToItsPumpkins) { EXPECT_TRUE(RaidNode("n10", "boulder:2:5").castleFell); }

TEST_F(Balance, AnEarlyArmyDoesNotWinLaterNodes) {
    EXPECT_FALSE(RaidNode("n06", "swordsman:1:8").castleFell);
    EXPECT_FALSE(RaidNode("n11", "swordsman:1:12, archer:1:8").castleFell);
    EXPECT_FALSE(
        RaidNode("n17", "tank:2:3, ramcrew:1:3, berserker:1:3, archer:2:12, master:1:2, healer:1:1").castleFell);
}

TEST_F(Balance, EveryRivalCanBeRaidedAndTheFirstOnesBeaten) {
    int beaten = 0;
    for (const std::string& name : Rivals()) beaten += Raid(Player(name), "swordsman:1:12, archer:1:8").castleFell;
    EXPECT_GE(beaten, 2);
    EXPECT_LE(beaten, 4);
    ExpectNoWarnings();
}

// A default left at 0 tends to make a troop stand about or a spell do nothing, with no error to show for it.
TEST_F(Balance, EveryFighterDoesDamageOnItsOwn) {
    const std::set<std::string> harmless{"healer", "hastespell", "freezespell"};
    for (const auto& troop : document().troops) {
        const EntityTemplateTo& entity = *troop.entityTo;
        if (entity.hideInShop || entity.level != 1) continue;
        EXPECT_EQ(RaidNode("n02", entity.type + ":1:8").didDamage, !harmless.contains(entity.type)) << entity.type;
    }
    ExpectNoWarnings();
}

// The lent troops, all dropped by the oak, drive the gang off; three of them do not, and the wrecked village earns
// nothing.
TEST_F(Balance, HoldTheHedgeIsWonByTheWholeArmyAndAWreckEarnsNothing) {
    const auto held = Defend(18);
    EXPECT_EQ(held->outcome->stars, 3);
    EXPECT_LT(held->outcome->percentageComplete, 100);

    const auto wrecked = Defend(3);
    EXPECT_EQ(wrecked->outcome->percentageComplete, 100);
    EXPECT_EQ(wrecked->outcome->stars, 0);
    EXPECT_TRUE(wrecked->world->tilemap->commandCenter->IsAlive()) << "the gang leaves the oak alone";
    ExpectNoWarnings();
}

// A replay of a defence goes on after the player's last troop falls, as the gang did, and stops with the last raider.
TEST_F(Balance, HoldTheHedgeReplaysAsItWasFought) {
    for (const int drops : {18, 3, 0}) {
        const auto live = Defend(drops);
        const auto replay = WatchAgain(*live);
        EXPECT_EQ(replay->frameCount, live->frameCount) << drops << " dropped";
        EXPECT_EQ(replay->GetPercentageComplete100(), live->GetPercentageComplete100()) << drops << " dropped";
        EXPECT_EQ(replay->GetStarsEarned(), live->outcome->stars) << drops << " dropped";
    }
    ExpectNoWarnings();
}

// The final volley is the attacker's: in a defence it would be handed to the player to aim at their own village.
TEST_F(Balance, TheGangGetsNoVolleyWhenThePeaShooterFalls) {
    const auto battle = Defend(0, [](BattleManager& battle) {
        RaidStage::Tick(battle, 40);
        ASSERT_GT(battle.world->tilemap->GetNumAttackersAlive(), 0) << "the gang is out";
        battle.world->tilemap->FindAllBuildingsOfType("cannon").at(0)->TakeDamage(1e6f, nullptr);
        RaidStage::Tick(battle, 2);
        EXPECT_FALSE(battle.varrowModeStarted);
    });
    EXPECT_FALSE(battle->varrowModeStarted);
    EXPECT_EQ(battle->outcome->stars, 0);
}

}  // namespace
}  // namespace bramble
