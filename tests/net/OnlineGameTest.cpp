#include <numeric>
#include <random>
#include <set>

#include "net/AuditChangeManager.h"
#include "net/SocketConfiguration.h"
#include "tests/net/LoopbackGateway.h"
#include "tests/support/GameFixture.h"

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
class OnlineGame : public GameFixture {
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
