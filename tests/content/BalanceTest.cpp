#include <algorithm>
#include <functional>
#include <limits>
#include <set>

#include <fmt/format.h>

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

    /// How a person fights Hold the Hedge: the first of `troops` lent troops goes in `firstDropSeconds` into the fight,
    /// then one each 0.2 s, swordsmen first as the bar holds them, all on the open tile nearest the point `tilesOff`
    /// beyond the oak's edge towards `side`.
    struct Defence {
        int troops = 20;
        float firstDropSeconds = 3;
        TilePosition side{-1, 0};
        int tilesOff = 2;
    };

    /// Each side of the oak and each corner, close by and 4 tiles off, for a first drop at 3, 5 and 10 s.
    static std::vector<Defence> AsTheOwlSays() {
        std::vector<Defence> defences;
        for (const float firstDrop : {3.0f, 5.0f, 10.0f}) {
            for (const TilePosition side :
                 {TilePosition{-1, 0}, {1, 0}, {0, -1}, {0, 1}, {-1, -1}, {1, 1}, {1, -1}, {-1, 1}}) {
                for (const int tilesOff : {1, 4}) defences.push_back({20, firstDrop, side, tilesOff});
            }
        }
        return defences;
    }

    static std::string Describe(const Defence& defence) {
        return fmt::format("{} troops from {} s, {} off the oak towards ({}, {})", defence.troops,
                           defence.firstDropSeconds, defence.tilesOff, defence.side.x, defence.side.y);
    }

    /// Where a person would drop: open ground, not the roof of a home.
    static TilePosition OpenTileNearest(const TileMap& field, Vector2 point) {
        TilePosition best{};
        float bestDistance = std::numeric_limits<float>::max();
        const TilePosition around(static_cast<int>(point.x), static_cast<int>(point.y));
        for (int y = around.y - 8; y <= around.y + 8; ++y) {
            for (int x = around.x - 8; x <= around.x + 8; ++x) {
                const float distance =
                    Vector2::Distance({static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f}, point);
                const bool open = !TileMap::GetBuilding(field.GetTileContainerAtPosition(Owner_Defence, {x, y}));
                if (distance < bestDistance && open && field.CanDeployAtTilePosition({x, y}, false)) {
                    best = {x, y};
                    bestDistance = distance;
                }
            }
        }
        return best;
    }

    static TilePosition DropTile(const TileMap& field, const Defence& defence) {
        const TileEntity& oak = *field.commandCenter;
        const Vector2 half(static_cast<float>(oak.Template()->tileWidth()) / 2,
                           static_cast<float>(oak.Template()->tileHeight()) / 2);
        const Vector2 reach(half.x + static_cast<float>(defence.tilesOff),
                            half.y + static_cast<float>(defence.tilesOff));
        return OpenTileNearest(
            field, {static_cast<float>(oak.tilePos.x) + half.x + static_cast<float>(defence.side.x) * reach.x,
                    static_cast<float>(oak.tilePos.y) + half.y + static_cast<float>(defence.side.y) * reach.y});
    }

    std::shared_ptr<BattleManager> Defend(const Defence& defence,
                                          const std::function<void(BattleManager&)>& meanwhile = {}) {
        constexpr int framesPerSecond = 20;
        constexpr int framesBetweenDrops = 4;
        RaidStage::LogIn(state);
        hedge = std::dynamic_pointer_cast<BattleNode>(NodeTemplateHelper::CreateNode(*config().GetNodeTemplate("n05")));
        VillageManager::GetInstance().GetVillage(hedge->nodeTemplate->battleVillageId, [&](const Village* village) {
            game().startBattle(hedge, *village, false);
        });
        auto battle = RaidStage::BindLive();
        hedge->ApplyPlayerTroopAvailabilityToBattle(*battle);
        const TilePosition tile = DropTile(*battle->world->tilemap, defence);

        RaidStage::Tick(*battle, 10);
        EXPECT_EQ(battle->GetState(), BattleState_Battle) << "the defence's wait is over";
        RaidStage::Tick(*battle, static_cast<int>(defence.firstDropSeconds * framesPerSecond));
        int left = defence.troops;
        for (const TroopCountAndVariation& lent : NodeTemplateHelper::GetPlayerTroopList(*hedge->nodeTemplate)) {
            for (int i = 0; i < lent.count && left > 0; ++i, --left) {
                RaidStage::Drop(*battle, lent.troopTemplate->id, tile, SpendTroopType::Free);
                RaidStage::Tick(*battle, framesBetweenDrops);
            }
        }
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

// A player who sends the lent troops in by the oak as the owl says, one at a time, drives the gang off on whichever
// side they stand, even ten seconds in; three of them, or none, do not, and the wrecked village earns nothing.
TEST_F(Balance, HoldTheHedgeIsWonAtAPersonsPaceAndAWreckEarnsNothing) {
    for (const Defence& defence : AsTheOwlSays()) {
        const auto held = Defend(defence);
        EXPECT_EQ(held->outcome->stars, 3) << Describe(defence);
        EXPECT_LT(held->outcome->percentageComplete, 100) << Describe(defence);
    }

    for (const int troops : {3, 0}) {
        const auto wrecked = Defend({.troops = troops});
        EXPECT_EQ(wrecked->outcome->percentageComplete, 100) << troops << " troops";
        EXPECT_EQ(wrecked->outcome->stars, 0) << troops << " troops";
        EXPECT_TRUE(wrecked->world->tilemap->commandCenter->IsAlive()) << "the gang leaves the oak alone";
    }
    ExpectNoWarnings();
}

// A replay of a defence goes on after the player's last troop falls, as the gang did, and stops with the last raider.
TEST_F(Balance, HoldTheHedgeReplaysAsItWasFought) {
    std::vector<Defence> defences = AsTheOwlSays();
    defences.push_back({.troops = 3});
    defences.push_back({.troops = 0});
    for (const Defence& defence : defences) {
        const auto live = Defend(defence);
        const auto replay = WatchAgain(*live);
        EXPECT_EQ(replay->frameCount, live->frameCount) << Describe(defence);
        EXPECT_EQ(replay->GetPercentageComplete100(), live->GetPercentageComplete100()) << Describe(defence);
        EXPECT_EQ(replay->GetStarsEarned(), live->outcome->stars) << Describe(defence);
    }
    ExpectNoWarnings();
}

// The final volley is the attacker's: in a defence it would be handed to the player to aim at their own village.
TEST_F(Balance, TheGangGetsNoVolleyWhenThePeaShooterFalls) {
    const auto battle = Defend({.troops = 0}, [](BattleManager& battle) {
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
