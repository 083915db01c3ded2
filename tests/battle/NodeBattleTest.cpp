/*
 * Plays campaign battles, where a node sets the village, the troops and the rules. A test adjusts
 * fort, Open turns it into a running battle, and Send and KillAttackers move the fight along. The
 * results are compared with those of a raid: when the battle starts, what the castle is worth,
 * whose troops are used and when their loss ends it.
 */
#include "campaign/NodeProgression.h"
#include "campaign/NodeTemplateHelper.h"
#include "campaign/nodes/BattleNode.h"
#include "campaign/villages/Village.h"
#include "tests/battle/SimulatedRaidFixture.h"

namespace bramble {
namespace {

using testing::ElementsAre;

/// A campaign node that lends two swordsmen against a castle and a storage.
class NodeBattle : public SimulatedRaidFixture {
protected:
    NodeBattle() {
        fort.id = "fort";
        fort.nodeType = "battle";
        fort.playerTroops = "TRP_swordsman_1:2";
        fort.disallowOwnTroops = 1;
        layout.entities = {{.x = 20, .y = 20, .id = "BLD_castle_1"}, {.x = 26, .y = 20, .id = "BLD_solidStorage_1"}};
    }

    // The node enters the content only here, so changes to fort have to come before the call. The
    // lent troops are handed over last, because they go to the battle object that BindLive has
    // just made.
    void Open() {
        content.document.nodes.push_back(fort);
        Start();
        const auto node =
            std::dynamic_pointer_cast<BattleNode>(NodeTemplateHelper::CreateNode(*config().GetNodeTemplate("fort")));
        game().startBattle(node, layout, /*returnToCanvas=*/false);
        battle = RaidStage::BindLive();
        node->ApplyPlayerTroopAvailabilityToBattle(*battle);
    }

    // Queues one input per troop and then ticks, so the units are on the field when the call
    // returns.
    void Send(SpendTroopType source, int count = 1) {
        for (; count > 0; --count) RaidStage::Drop(*battle, swordsman, {15, 21}, source);
        Tick(2);
    }

    // Time moves on only after the last unit is hit, and then long enough for the deaths to count.
    void KillAttackers() {
        for (TileEntity* unit : Attackers()) unit->TakeDamage(1e6f, nullptr);
        Tick(100);
    }

    NodeTemplate fort;
    // Written with its namespace because the inherited Village() hides the name of the type.
    bramble::Village layout;
};

TEST_F(NodeBattle, WaitsForTheFirstDropRunsNoTimerAndCostsNoneOfTheArmy) {
    Open();
    // Well beyond the 601 ticks after which a raid starts by itself.
    Tick(1000);
    EXPECT_EQ(battle->GetState(), BattleState_PreBattle);
    EXPECT_EQ(battle->GetNumDeployableTroops(true), 2);

    // Only two are lent, so the third drop is refused. The ten swordsmen at home are still there
    // at the end, and the timer still shows 180.
    Send(SpendTroopType::Free, 3);
    EXPECT_EQ(Attackers().size(), 2u);
    const BattleOutcome& outcome = PlayOut();
    EXPECT_EQ(battle->GetTimer(), 180);
    EXPECT_EQ(outcome.stars, 3);
    EXPECT_EQ(outcome.battleNodeId, "fort");
    EXPECT_TRUE(profile().NodeProgression().HasCompletedNode("fort"));
    EXPECT_EQ(profile().GetTroopTypeCount("swordsman"), 10);
    EXPECT_THAT(AuditTypes(), ElementsAre(AuditChangeType::CompleteNodeType));
    std::vector<AnalyticsValue> stages;
    for (const AnalyticsParams& event : EventsNamed("PvE")) stages.push_back(event.at("pve_type"));
    EXPECT_EQ(stages, (std::vector<AnalyticsValue>{"opened", "started", "completed", "victory"}));
    EXPECT_EQ(EventsNamed("PVE.Victory.fort").at(0).at("pve_node_has_been_completed_before"), AnalyticsValue(false));
}

TEST_F(NodeBattle, HalfTheVillageEarnsNothingWhileTheCastleStands) {
    Open();
    SkipPreBattle();
    // In a raid the storage alone is worth a star; here nothing counts before the castle falls.
    battle->world->tilemap->FindAllBuildingsOfType("solidStorage").at(0)->TakeDamage(1e6f, nullptr);
    Tick();
    ASSERT_GE(battle->GetPercentageComplete100(), 50);
    EXPECT_EQ(Retreat().stars, 0);
    EXPECT_FALSE(EventsNamed("PVE.Lost").at(0).contains("pve_node"));
    EXPECT_TRUE(EventsNamed("PVE.Lost.fort").at(0).contains("pve_node"));
}

TEST_F(NodeBattle, APuzzleGivesEveryStarForTheCastleAlone) {
    // With this tag the castle alone is worth three stars, where a raid gives two.
    fort.tags = "puzzle";
    Open();
    SkipPreBattle();
    battle->world->tilemap->commandCenter->TakeDamage(1e6f, nullptr);
    Tick();
    EXPECT_EQ(battle->GetStarsEarned(), 3);
}

TEST_F(NodeBattle, LosingTheLentTroopsEndsItWhateverIsLeftAtHome) {
    Open();
    Send(SpendTroopType::Free, 2);
    // The ten swordsmen at home cannot step in, as disallowOwnTroops is set, so the battle is lost
    // at once.
    KillAttackers();
    EXPECT_EQ(battle->GetState(), BattleState_PostBattle);
    EXPECT_FALSE(profile().NodeProgression().HasCompletedNode("fort"));
}

TEST_F(NodeBattle, AReplenishPromptLendsTheTroopsAgain) {
    // With a prompt named here, losing both troops lends two more and does not end the battle.
    fort.replenishTroopsPrompt = "again";
    content.document.prompts.emplace_back().id = "again";
    Open();
    Send(SpendTroopType::Free, 2);
    KillAttackers();
    EXPECT_EQ(battle->GetState(), BattleState_Battle);
    EXPECT_EQ(battle->GetFreeTroopTypeAvailable(swordsman), 2);
}

TEST_F(NodeBattle, ADefenceStartsByItselfSwapsTheSidesAndIsWonWithTheLastRaider) {
    fort.nodeType = "support";
    Open();
    Tick(12);
    ASSERT_EQ(battle->GetState(), BattleState_Battle);

    // The sides are swapped: the two enemies count as attackers, while the lent swordsman defends
    // and is missing from Attackers().
    Send(SpendTroopType::Trigger_enemy, 2);
    Send(SpendTroopType::Free);
    EXPECT_EQ(Attackers().size(), 2u);
    KillAttackers();
    ASSERT_EQ(battle->GetState(), BattleState_PostBattle);
    EXPECT_EQ(battle->outcome->stars, 3);
    // Nothing here razes the castle; a won defence sets the flag all the same, so it cannot be
    // read as the state of the building.
    EXPECT_TRUE(battle->outcome->castleDestroyed);
}

}  // namespace
}  // namespace bramble
