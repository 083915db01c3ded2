#include <numeric>
#include <random>
#include <set>

#include "economy/rewards/StarterPackCommands.h"
#include "economy/shop/ShopCommands.h"
#include "net/AuditChangeManager.h"
#include "net/SocketConfiguration.h"
#include "tests/net/LoopbackGateway.h"
#include "tests/support/EconomyFixture.h"
#include "village/placement/EntityPlacementHelper.h"
#include "village/resources/GatherResourceComponent.h"

namespace bramble {
namespace {

using Request = LoopbackGateway::Request;
using Reply = LoopbackGateway::Reply;

class NumberedAction : public AuditChangeCommand {
public:
    explicit NumberedAction(int number) : number(number) {}

protected:
    void executeAndPopulateAuditForRemote(BaseAuditChange& change) override {
        change.moveBuilding.Ensure().buildingId = number;
    }

private:
    int number;
};

Reply Status(const Request& request, ReqRepStatus status) {
    BaseResp response;
    response.status = status;
    return {LoopbackGateway::AnswerFrame(request, Encode(response))};
}

// What a server would apply: each token once.
std::vector<int> AppliedActions(const LoopbackGateway& gateway) {
    std::set<std::string> tokens;
    std::vector<int> numbers;
    for (const Request& request : gateway.Requests()) {
        if (!tokens.insert(request.header.tokenid).second) continue;
        const auto batch = Decode<BaseReq>(request.payload);
        for (const auto& change : batch.reqAuditChange->auditChanges) {
            if (change.moveBuilding) numbers.push_back(change.moveBuilding->buildingId);
        }
    }
    return numbers;
}

// The game over real sockets.
class OnlineGame : public EconomyFixture {
protected:
    void StartOnline(const LoopbackGateway& gateway, bool threaded = false) {
        if (threaded) content.Enable(FeatureFlags::UseThreadedNetworking);
        content.Settings().commsWaitTime = 1;
        Start();
        RequestManager::TransportFactory() = nullptr;
        game().CloseConnection();
        SocketConfiguration& socket = game().GetSocketConfiguration();
        socket.host = "127.0.0.1";
        socket.port = gateway.Port();
        socket.useSsl = false;
        if (connectionTimeout > 0) socket.connectionTimeout = connectionTimeout;
        game().getRequestManager()->reconnect();
        game().AuditChangeManager()->StartPolling();
        Settle();
    }

    void Settle() {
        for (const auto limit = std::chrono::steady_clock::now() + 20s; !game().IsNetworkSettled();) {
            ASSERT_LT(std::chrono::steady_clock::now(), limit);
            FrameScheduler::RunFrame(0);
            std::this_thread::sleep_for(100us);
        }
    }

    void Play(int seconds) {
        for (int second = 0; second < seconds; ++second) {
            RunFrames(1, 1.0);
            Settle();
        }
    }

    int connectionTimeout = 0;
};

class OnlineGameOverEither : public OnlineGame, public testing::WithParamInterface<bool> {};

INSTANTIATE_TEST_SUITE_P(, OnlineGameOverEither, testing::Bool(),
                         [](const auto& run) { return run.param ? "Threaded" : "Default"; });

TEST_P(OnlineGameOverEither, AThousandActionsSurviveAnUnreliableGateway) {
    const LoopbackGateway gateway([random = std::mt19937(7), failuresInARow = 0](const Request& request) mutable {
        Reply reply = Status(request, ReqRepStatus::OK);
        const std::size_t somewhere = 1 + random() % (reply.bytes.size() - 1);
        const auto mood = failuresInARow < 2 ? random() % 5 : 0;
        if (mood == 1) reply.splitAt = somewhere;
        if (mood == 2) std::this_thread::sleep_for(5ms);
        if (mood >= 3) reply = {reply.bytes.substr(0, mood == 3 ? 0 : somewhere), 0, true};
        failuresInARow = reply.hangUp ? failuresInARow + 1 : 0;
        return reply;
    });
    content.Settings().maxAuditCount = 25;
    StartOnline(gateway, GetParam());

    std::vector<int> performed(1000);
    std::iota(performed.begin(), performed.end(), 0);
    for (const int number : performed) {
        NumberedAction(number).execute();
        if (number % 11 == 0) Play(1);
    }
    Play(20);

    EXPECT_EQ(AppliedActions(gateway), performed);
    EXPECT_GT(gateway.connections, 5);
    EXPECT_EQ(RestartCode(), 0);
}

TEST_P(OnlineGameOverEither, AGatewayThatKeepsHangingUpEndsInTheDisconnectError) {
    const LoopbackGateway gateway([](const Request&) { return Reply{.hangUp = true}; });
    content.Settings().commsAuditCommandTimeout = 5;
    StartOnline(gateway, GetParam());
    NumberedAction(1).execute();
    Play(15);

    EXPECT_EQ(RestartCode(), 300);
    EXPECT_EQ(screen.transitions, std::vector{SceneDestination::Login});
    EXPECT_EQ(game().currentRequestManager(), nullptr);
}

TEST_P(OnlineGameOverEither, ARefusedBatchClosesTheConnectionFromInsideItsOwnAnswer) {
    const LoopbackGateway gateway([](const Request& request) { return Status(request, ReqRepStatus::OUT_OF_SYNC); });
    StartOnline(gateway, GetParam());
    NumberedAction(1).execute();
    Play(5);

    EXPECT_TRUE(GameManager::lastErrorMajor());
    EXPECT_EQ(game().AuditChangeManager(), nullptr);
}

// Settling waits on the device's clock while the game's stands still, so the connection's own time-out is what frees
// the batch.
TEST_F(OnlineGame, ABatchWhoseAnswerStallsHalfWayIsSentAgainAndAppliedOnce) {
    const LoopbackGateway gateway([stalled = false](const Request& request) mutable {
        Reply reply = Status(request, ReqRepStatus::OK);
        const auto batch = Decode<BaseReq>(request.payload).reqAuditChange;
        if (batch && !batch->auditChanges.empty() && !std::exchange(stalled, true))
            reply.bytes.resize(reply.bytes.size() / 2);
        return reply;
    });
    connectionTimeout = 300;
    StartOnline(gateway);
    NumberedAction(1).execute();
    game().SendCachedAuditChanges();
    Settle();

    std::vector<Request> batches = gateway.Requests();
    std::erase_if(batches, [](const Request& request) {
        const auto batch = Decode<BaseReq>(request.payload).reqAuditChange;
        return !batch || batch->auditChanges.empty();
    });
    ASSERT_EQ(batches.size(), 2u);
    EXPECT_EQ(batches[1].header.tokenid, batches[0].header.tokenid);
    EXPECT_EQ(batches[1].connection, 2);
    EXPECT_EQ(AppliedActions(gateway), std::vector{1});
    EXPECT_EQ(gateway.connections, 2);
    EXPECT_EQ(RestartCode(), 0);
}

TEST_F(OnlineGame, ABatchReachesTheGatewayWithItsKindsMembersAndSnapshots) {
    InAppPurchaseTemplate offer;
    offer.id = "starter";
    const LoopbackGateway gateway([](const Request& request) { return Status(request, ReqRepStatus::OK); });
    StartOnline(gateway);
    Place("BLD_carpenter_1", {2, 2});
    Place("BLD_troopcamp_1", {4, 10});
    auto& hall = PlaceHall({10, 10});
    auto& mine =
        dynamic_cast<GatherResourceComponent&>(*Place("BLD_solidMine_1", {30, 30}).GetResourceComponent(Solid));
    mine.lastGatherTime = ServerTime::Now() - 1min;
    SetHeld(Solid, 900);
    SetHeld(Liquid, 500);

    const BuildingTemplate& cannon = Building("DEF_cannon_1");
    TileEntity& placeholder = *EntityPlacementHelper::StartBuyingBuilding(cannon, nullptr, profile());
    BuyBuildingCommand(profile(), cannon, placeholder, true).execute();
    mine.Gather();
    hall.QueueProductionFromId("archer");
    UnlockStarterPackCommand(profile(), offer).execute();
    game().SendCachedAuditChanges();
    Settle();

    std::map<AuditChangeType, BaseAuditChange> received;
    for (const Request& request : gateway.Requests()) {
        const auto envelope = Decode<BaseReq>(request.payload);
        ASSERT_EQ(envelope.type, ReqRepType::AuditChange);
        for (const auto& change : envelope.reqAuditChange->auditChanges) received[change.type] = change;
    }
    const BaseAuditChange& bought = received.at(Audit::BuyBuildingType);
    const BaseAuditChange& collected = received.at(Audit::ResourceCollect);
    EXPECT_EQ(bought.buyBuilding->building->refID, "DEF_cannon_1");
    EXPECT_EQ(collected.resourceCollect->resourceCollected->amount, 30);
    EXPECT_EQ(received.at(Audit::StartTrainingTroopType).startTrainingTroop->troopType, "archer");
    EXPECT_EQ(received.at(Audit::UnlockStarterPackType).unlockStarterPack->starterPackId, "starter");

    const auto balances = [](int solid) {
        return std::vector<ResourceTO>{
            {ResourceTypeTO::Liquid, 500}, {ResourceTypeTO::Solid, solid}, {ResourceTypeTO::Premium, 0}};
    };
    EXPECT_EQ(bought.resourcesBefore, balances(900));
    EXPECT_EQ(bought.resourcesAfter, balances(800));
    EXPECT_EQ(collected.resourcesAfter, balances(830));
}

TEST_F(OnlineGame, QuittingDeliversTheLastActionAndHearsItsAnswer) {
    const LoopbackGateway gateway([](const Request& request) { return Status(request, ReqRepStatus::OK); });
    StartOnline(gateway);
    NumberedAction(1).execute();
    game().SendCachedAuditChanges();
    NumberedAction(2).execute();
    game().Shutdown();

    EXPECT_EQ(AppliedActions(gateway), (std::vector{1, 2}));
    EXPECT_TRUE(log->Has("Callback complete"));
    EXPECT_EQ(screen.transitions, std::vector{SceneDestination::Quit});
}

TEST_F(OnlineGame, ABatchRefusedDuringThePauseFlushRestartsTheGame) {
    const LoopbackGateway gateway([](const Request& request) { return Status(request, ReqRepStatus::RELOAD); });
    StartOnline(gateway);
    NumberedAction(1).execute();
    game().OnUserPaused();
    EXPECT_EQ(RestartCode(), 412);
}

}  // namespace
}  // namespace bramble
