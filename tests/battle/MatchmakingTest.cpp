/*
 * Follows a search for a rival from the first question to the opened battle. Search may first stop
 * at the shield panel or a dialog, then the request goes out, and the simulated server's answer
 * takes effect while RunFrames runs. The callbacks write to heard, whose text therefore shows
 * their order as well. Most interest lies in what a search may cost, and when: resources, the
 * shield, or nothing.
 */
#include "battle/BattleCostAlgorithm.h"
#include "battle/BattleHelper.h"
#include "battle/BattlePresenter.h"
#include "economy/shop/UserCollectables.h"
#include "platform/system/Scenes.h"
#include "tests/battle/SimulatedRaidFixture.h"

namespace bramble {
namespace {

using enum AuditChangeType;
using testing::ElementsAre;

class Matchmaking : public SimulatedRaidFixture {
protected:
    struct Panels : BattlePresenter {
        // Keeps the callback instead of showing a panel, so that a test can look at the state
        // before it confirms.
        void ConfirmLosingShield(Action onConfirmed) override { dropShield = std::move(onConfirmed); }
        Action dropShield;
    };

    Matchmaking() {
        content.Settings().fakePvpNode = "firstRaid";
        content.document.nodes.emplace_back().id = "firstRaid";
        state.nodeProgress = {{.nodeId = "firstRaid", .completed = true}};
        // Reads offered when the request arrives, so rivals may be added after construction. With
        // none offered the answer carries no list.
        server.On(ReqRepType::PlayersToAttack, [this](const BaseReq&, BaseResp& answer) {
            if (!offered.empty()) answer.respPlayersToAttack.Ensure().otherPlayers = offered;
        });
    }

    void Offer(const std::string& clide) {
        Village().profile->clide = clide;
        offered.push_back(rival);
    }

    void Search(const std::string& territoryNode = {}) {
        BattleHelper::StartFindBattle(
            profile(), std::nullopt, territoryNode, [this] { heard += "failed "; }, [this] { heard += "cancelled "; },
            [this] { heard += "passed "; });
    }

    Panels& panels = InstallPresenter<BattlePresenter, Panels>();
    std::vector<PlayerRivalTO> offered;
    std::string heard;
};

TEST_F(Matchmaking, PaysOncePicksOneRivalAndReleasesTheOthersInOrder) {
    std::vector<std::string> others = {"a", "b", "c"};
    for (const std::string& clide : others) Offer(clide);
    // A rival without any data among the real ones; it must be neither picked nor released.
    offered.emplace_back();
    Start();
    Search();
    RunFrames(3);

    ASSERT_EQ(GameManager::activeWorld()->mode(), TileWorldMode::Battle);
    // Which rival is picked is left open. The other two have to be released in the order in which
    // they were offered.
    std::erase(others, GameManager::activeWorld()->ownersProfile->clide);
    EXPECT_EQ(audits.at(0).payForBattle->defendersToRelease, others);
    EXPECT_EQ(profile().GetResource(ResourceTypes::Solid), 40);

    // The search has already opened the raid, so the battle is bound to the active world and not
    // started a second time.
    battle = RaidStage::BindLive();
    Drop(5);
    EXPECT_EQ(PlayOut().attackTrophiesEarned, 30);
    EXPECT_THAT(AuditTypes(), ElementsAre(PayForBattleType, BattleStartType, BattleUpdateType, SaveBattleType));
}

TEST_F(Matchmaking, WithNoRivalOnlyTheShieldIsLost) {
    Start();
    profile().SetShield(60);
    Search("hill");
    EXPECT_TRUE(server.requests.empty());
    // Until the loss of the shield is confirmed no request goes out. Afterwards the shield is gone
    // even though no rival is found, but nothing is paid; the failure is heard only once the
    // dialog is closed.
    panels.dropShield();
    EXPECT_TRUE(screen.covered);
    RunFrames(3);

    EXPECT_EQ(server.RequestsOf(ReqRepType::PlayersToAttack).at(0).reqPlayersToAttack->territoryNodeId, "hill");
    EXPECT_FALSE(screen.covered);
    EXPECT_TRUE(audits.empty());
    EXPECT_LT(profile().GetShieldRemaining(), TimeSpan::Zero());
    screen.CloseDialog();
    EXPECT_EQ(heard, "passed failed ");
}

TEST_F(Matchmaking, AnAnswerSwitchesRaidsOffUntilTheNextOne) {
    Start();
    BaseResp answer;
    answer.featuresUnderMaintenance = {"PVP"};
    game().getRequestManager()->OnRpcBaseResponse(answer);
    Search();
    EXPECT_TRUE(server.requests.empty());
    screen.CloseDialog();

    // An answer that lists no feature lifts the block again, so only this second search reaches
    // the server.
    game().getRequestManager()->OnRpcBaseResponse({});
    Search();
    RunFrames(3);
    EXPECT_EQ(server.RequestsOf(ReqRepType::PlayersToAttack).size(), 1u);
}

TEST_F(Matchmaking, ASmallArmyIsQueriedFirst) {
    // One more than the ten swordsmen of the army, which brings up the question. Refusing it
    // cancels the search, accepting it lets the search pass.
    content.Settings().recommendedTroopsForBattle = 11;
    Start();
    for (const bool fightAnyway : {false, true}) {
        Search();
        screen.CloseDialog(fightAnyway);
    }
    EXPECT_EQ(heard, "cancelled passed ");
}

TEST_F(Matchmaking, AnAnswerAfterTheSceneWasLeftChargesNothing) {
    Offer("late");
    Start();
    Search();
    // The scene changes while the answer is still on its way. When it arrives, it must neither
    // charge the player nor open a battle.
    Scenes::Get().Load("elsewhere");
    RunFrames(3);
    EXPECT_TRUE(audits.empty());
    EXPECT_EQ(GameManager::activeWorld()->mode(), TileWorldMode::Canvas);
}

TEST_F(Matchmaking, ARefusedSearchRestartsTheGame) {
    server.Refuse(ReqRepType::PlayersToAttack);
    Start();
    Search();
    RunFrames(3);
    EXPECT_EQ(RestartCode(), 407);
}

TEST_F(Matchmaking, OfflineThereIsAlwaysOneCannonToAttack) {
    Start();
    // Set after Start, so that only the search runs without a server.
    game().mockedComms = true;
    Search();
    RunFrames(2);
    EXPECT_EQ(GameManager::activeWorld()->FindTileEntityById(1)->Template()->id, "DEF_cannon_1");
}

TEST_F(Matchmaking, ACollectionSearchCostsMoreTheFewerAreMissing) {
    CollectableGroup& group =
        content.document.collectableGroups.emplace_back(CollectableGroup{"birds", "", {}, {}, 60, 50, 40, 30, 20, 10});
    for (const char* id : {"a", "b", "c", "d", "e", "f"}) group.collectables.push_back({.id = id});
    Start();
    // The price rises with each piece collected: 10 with all six missing, 20 with five, up to 60
    // for the last one. With none missing it stays at 60 and logs an error, which is why the log
    // is checked both before and after that call.
    int price = 0;
    for (const Collectable& collectable : group.collectables) {
        EXPECT_EQ(BattleCostAlgorithm::GetBattleCost(profile(), "birds"), Cost(price += 10, ResourceTypes::Premium));
        profile().Collectables().AddCollectable(collectable);
    }
    EXPECT_FALSE(log->Has(ErrorCode::GAMELOGIC_ERROR));
    EXPECT_EQ(BattleCostAlgorithm::GetBattleCost(profile(), "birds").amount, 60);
    EXPECT_TRUE(log->Has(ErrorCode::GAMELOGIC_ERROR));
    EXPECT_EQ(BattleCostAlgorithm::GetBattleCost(profile(), ""), Cost(10, ResourceTypes::Solid));
    EXPECT_EQ(BattleCostAlgorithm::GetCostForBattle(11).amount, 0);
}

}  // namespace
}  // namespace bramble
