/*
 * Sends commands through a game fixture with a scripted server and checks what the player, the
 * server and the log see of them. A test scripts the server's answers, starts the game, sends
 * commands, and then lets the answers arrive with AnswerAll or by running frames. Profile requests
 * go out one by one, while audited actions are cached and travel in batches, either when they are
 * flushed or ahead of another request. Offline, commands answer themselves inside Send, and
 * nothing reaches the server.
 */
#include "net/AuditChangeManager.h"
#include "net/ChecksumAlgorithm.h"
#include "net/GetProfileCommand.h"
#include "net/MessageHubs.h"
#include "platform/system/Files.h"
#include "profile/login/LoginCommands.h"
#include "proto/codec/CodecError.h"
#include "telemetry/logs/DvConsoleLogger.h"
#include "tests/support/GameFixture.h"

namespace bramble {
namespace {

// The amount of three is what the balance checks rely on: 10 falls to 7, and a player who owns
// none ends at -3.
class SpendPremium : public AuditChangeCommand {
protected:
    void executeAndPopulateAuditForRemote(BaseAuditChange&) override {
        GameManager::profile()->SpendPremiumResourceAmount(3);
    }
};

// A request with no offline answer of its own.
class AskNothing : public RpcCommand {
protected:
    BaseReq buildReq() override { return {}; }
};

class Commands : public GameFixture {
protected:
    // Sends a request and tells which of its handlers ran.
    std::string Ask() {
        // The handlers append to this local by reference, so AnswerAll has to run before the
        // return. The order of the words is the order of the calls: "responded success" means
        // onResponded ran first.
        std::string heard;
        const auto command = std::make_shared<GetProfileCommand>("rival");
        command->onResponded = [&](const BaseResp&) { heard += "responded"; };
        command->Send([&](const BaseResp&) { heard += " success"; }, [&](const BaseResp&) { heard += " error"; });
        server.AnswerAll();
        return heard;
    }

    // The message stays in the header that the server puts on its answers, so one call affects
    // every later Ask in the test. The expiry is fixed here, from the clock at the time of the
    // call.
    void Announce(const std::string& text, TimeSpan validFor) {
        SystemMessageTO& message = server.answerHeader.messages.emplace_back();
        message.text = text;
        message.expiry = (clock.Now() + validFor).ToUnixMs();
    }

    // Gives one number per batch in sending order, so {1, 3} means a batch of one action followed
    // by a batch of three.
    std::vector<std::size_t> BatchSizes() const {
        std::vector<std::size_t> sizes;
        for (const auto& batch : server.RequestsOf(ReqRepType::AuditChange))
            sizes.push_back(batch.reqAuditChange->auditChanges.size());
        return sizes;
    }
};

TEST_F(Commands, EachVerdictReachesAHandlerOrRestartsTheGame) {
    using enum GatewayStatus;
    // A row whose text is just "responded" is one where neither handler may run because the game
    // leaves its screen instead. The forced upgrade does that too, but with no restart code, hence
    // its 0.
    const struct {
        GatewayStatus gateway;
        ReqRepStatus status;
        const char* heard;
        int restartCode;
    } cases[] = {
        {GW_OK, ReqRepStatus::OK, "responded success", 0},
        {UNUSED12, ReqRepStatus::OK, "responded success", 0},
        {GW_OK, ReqRepStatus::NOT_FOUND, "responded error", 0},
        {GW_OK, ReqRepStatus::UnknownReqRepStatus, "responded error", 0},
        {GW_ERROR, ReqRepStatus::OK, "responded error", 0},
        {GW_NO_HTTP_RESPONSE, ReqRepStatus::OK, "responded error", 0},
        {GW_OK, ReqRepStatus::RELOAD, "responded", 412},
        {GW_OK, ReqRepStatus::WRONG_LOGIN_VERSION, "responded", 411},
        {GW_OK, ReqRepStatus::CONTENT_VERSION_RELOAD, "responded", 410},
        {GW_ACCESS_DENIED, ReqRepStatus::OK, "responded", 403},
        {GW_UNDER_MAINTENANCE, ReqRepStatus::OK, "responded", 413},
        {GW_FORCED_UPGRADE_REQUIRED, ReqRepStatus::OK, "responded", 0},
    };
    Start();
    for (const auto& expected : cases) {
        SCOPED_TRACE(EnumText(expected.gateway) + " " + EnumText(expected.status));
        // Errors and transitions pile up across rows, so both are cleared; a transition left by
        // one row would make the next one look like a restart.
        GameManager::ClearLastErrors();
        screen.transitions.clear();
        server.answerHeader.status = expected.gateway;
        // Refuse sets whatever status it is given, so the OK rows go through it as well.
        server.Refuse(ReqRepType::GetProfile, expected.status);
        const std::string heard = Ask();
        EXPECT_EQ(heard, expected.heard);
        EXPECT_EQ(RestartCode(), expected.restartCode);
        // Exactly one of the two must happen: a handler hears the verdict, or the game changes
        // screen.
        EXPECT_EQ(screen.transitions.empty(), heard != "responded");
    }
}

TEST_F(Commands, ARefusalIsExplainedByItsFirstMessage) {
    Start();
    server.answerHeader.status = GatewayStatus::GW_ACCESS_DENIED;
    // The order matters: both texts are shown as toasts, but only the first becomes the text of
    // the error.
    Announce("Banned", 1h);
    Announce("Write to us", 1h);
    Ask();
    EXPECT_EQ(GameManager::lastErrorCode()->overrideText, "Banned");
    EXPECT_EQ(screen.toasts, (std::vector<std::string>{"Banned", "Write to us"}));
}

TEST_F(Commands, AnAnnouncementIsShownAgainOnlyAfterItHasExpired) {
    Start();
    Announce("Closing soon", 1min);
    Ask();
    Ask();
    EXPECT_EQ(screen.toasts.size(), 1u);
    // The clock now stands exactly at the expiry, which already counts as expired. The server
    // still sends the same message, and it is shown a second time.
    clock.Advance(1min);
    Ask();
    EXPECT_EQ(screen.toasts.size(), 2u);
}

TEST_F(Commands, RequestsCarryTheSessionAndAnswersUpdateIt) {
    // Set before Start, so that the player the game starts with already has it.
    state.profile->lastLoginTime = 77;
    Start();
    game().updateAuthenticationToken("ticket");
    game().CheckLastGlobalChatId("b");
    // The smaller id comes last on purpose: "b" must stay, since the remembered id does not go
    // back.
    game().CheckLastGlobalChatId("a");
    server.On(ReqRepType::GetProfile, [](const BaseReq&, BaseResp& response) {
        response.shard = 4;
        // The unknown name is logged, and it must not keep the known one beside it from taking
        // effect.
        response.featuresUnderMaintenance = {"PVP", "NO_SUCH_THING"};
    });
    Ask();
    EXPECT_FALSE(game().getRequestManager()->IsFeatureAvailable(Features::PVP));
    EXPECT_TRUE(log->Has(ErrorCode::MISSING_FEATURE));

    // From here the answer lists no features, which must make PVP available again. The shard from
    // the first answer is still expected in the next request's header.
    server.On(ReqRepType::GetProfile, {});
    Ask();
    EXPECT_TRUE(game().getRequestManager()->IsFeatureAvailable(Features::PVP));
    // The last request is the one to look at, because the first was built before any answer had
    // brought shard 4.
    const BaseReq& request = server.requests.back();
    EXPECT_EQ(request.authenticationTicket, "ticket");
    EXPECT_EQ(request.contentVersion, "test");
    EXPECT_EQ(request.lastLoginTime, 77);
    EXPECT_EQ(request.lastGlobalChatId, "b");
    EXPECT_EQ(request.deviceUUID, ChecksumAlgorithm::Checksum(request.timestamp));
    EXPECT_EQ(request.deviceUUID.size(), 32u);
    EXPECT_EQ(request.deviceUUID.find_first_not_of("0123456789ABCDEF"), std::string::npos);
    const auto& header = server.requestHeaders.back();
    EXPECT_EQ(std::tuple(header.shard, header.clide, header.authentication, header.platform),
              std::tuple(4, "player", "ticket", Platform::ANDROID));
}

TEST_F(Commands, AFailureThatNobodyHandlesOrWhoseHandlerThrowsIsLogged) {
    Start();
    // The console too, which would put a blank between separate values of the not-OK line.
    Logger::Init({log, std::make_shared<DvConsoleLogger>()});
    server.Refuse(ReqRepType::GetProfile, ReqRepStatus::NOT_FOUND);
    std::make_shared<GetProfileCommand>("a")->execute();
    // The exception must be caught and logged by the command; otherwise it would escape from
    // AnswerAll and end the test.
    std::make_shared<GetProfileCommand>("b")->Send({}, [](const BaseResp&) { throw std::runtime_error("oops"); });
    server.AnswerAll();
    EXPECT_TRUE(log->Has("Unhandled RPC Command: GetProfileCommand error: NOT_FOUND, code: 0"));
    EXPECT_TRUE(log->Has("Error Calling Fail Callback For GetProfileCommand : oops"));
    // Only the start of the line is compared, as the id that follows is not fixed by the test.
    EXPECT_TRUE(std::ranges::any_of(DvLogger::instance().Logs(), [](const ConsoleLog& line) {
        return line.message.starts_with("Not OK response received,  status:NOT_FOUND  type:GetProfile  id:");
    }));
}

TEST_F(Commands, OfflineTheyAnswerThemselvesAndRecordNothing) {
    Start();
    game().CloseConnection();
    game().mockedComms = true;
    std::string name;
    // There is no AnswerAll here: the handler has to run before Send returns, or name would still
    // be empty below.
    std::make_shared<GetProfileCommand>("anyone")->Send(
        [&](const BaseResp& response) { name = response.respGetProfile->playerState->profile->username; });
    // The action still changes the player offline, from 0 to -3, but leaves no audit record.
    SpendPremium().execute();
    bool answered = false;
    // The flag turns true only if the success handler runs and its response has no profile part.
    std::make_shared<AskNothing>()->Send([&](const BaseResp& response) { answered = !response.respGetProfile; });

    EXPECT_EQ(name, "offlineuser");
    EXPECT_TRUE(answered);
    EXPECT_TRUE(log->Has("Mocked Comms support not implemented for AskNothing"));
    EXPECT_EQ(profile().GetPremiumResourceAmount(), -3);
    EXPECT_TRUE(server.requests.empty() && audits.empty() && screen.transitions.empty());
}

// A file that holds no player (an empty one decodes to a state without a profile) starts a new one; one that cannot be
// read or decoded is the profile fetch's caller's to handle, while the sync that starts the game still has a player.
TEST_F(Commands, OfflineAProgressFileThatCannotBeUsedGivesANewPlayerOrIsTheCallersToHandle) {
    Start();
    game().CloseConnection();
    game().mockedComms = true;
    const Files::Path file = Files::DataFolder() / "progress.dat";
    const auto fetched = [] {
        std::string name;
        std::make_shared<GetProfileCommand>("anyone")->Send(
            [&](const BaseResp& response) { name = response.respGetProfile->playerState->profile->username; });
        return name;
    };
    const auto synced = [] {
        std::string name;
        std::make_shared<SyncProfileCommand>()->Send(
            [&](const BaseResp& response) { name = response.respSyncProfile->playerState->profile->username; });
        return name;
    };
    Files::Write(file, "");
    EXPECT_EQ(fetched(), "offlineuser");
    EXPECT_EQ(synced(), "offlineuser");
    // A single byte that does not decode, unlike the empty file above, so the fetch throws out of
    // Send while the sync falls back to a new player.
    Files::Write(file, "\xff");
    EXPECT_THROW(fetched(), CodecError);
    EXPECT_EQ(synced(), "offlineuser");
    // The file has to go first, because a directory cannot be created over it. The directory then
    // makes reading fail, rather than decoding.
    Files::Delete(file);
    std::filesystem::create_directories(file);
    EXPECT_THROW(fetched(), std::runtime_error);
    EXPECT_EQ(synced(), "offlineuser");
}

TEST_F(Commands, AnActionIsRecordedWithTheBalancesBeforeAndAfter) {
    content.Enable(FeatureFlags::GoldCurrencyValidation);
    AddResource(state, ResourceTypes::Premium, 10);
    AddResource(state, ResourceTypes::Liquid, 200);
    Start();
    SpendPremium().execute();

    const auto balances = [](int premium) {
        using enum ResourceTypes;
        // The order is part of the check, since the lists are compared element by element.
        // Currencies the player has none of are listed too, with 0.
        std::vector<ResourceTO> list;
        for (const Cost cost : {Cost(200, Liquid), Cost(0, Solid), Cost(premium, Premium), Cost(0, Gold)}) {
            list.push_back(cost.ToResourceTransferObject());
        }
        return list;
    };
    EXPECT_EQ(audits.at(0).resourcesBefore, balances(10));
    // Spending 3 of the 10 leaves 7, and the other balances must be the same on both sides.
    EXPECT_EQ(audits.at(0).resourcesAfter, balances(7));
    EXPECT_EQ(audits.at(0).auditChangeTime, ServerTime::NowMs());

    // Each side of the log's record begins on a line of its own.
    std::vector<std::string> logged;
    for (const auto& line : log->Lines()) {
        if (line.channel == "audit") logged.push_back(line.text);
    }
    EXPECT_THAT(logged,
                testing::ElementsAre("\n"
                                     "\n Level before: 1\n XP before: 0"
                                     "\n Liquid before: 200\n Solid before: 0\n Premium before: 10\n Gold before: 0"
                                     "\n"
                                     "\n Level after: 1\n XP after: 0"
                                     "\n Liquid after: 200\n Solid after: 0\n Premium after: 7\n Gold after: 0"));
}

TEST_F(Commands, CachedActionsGoAheadOfAnyOtherRequest) {
    Start();
    SpendPremium().execute();
    SpendPremium().execute();
    Ask();
    // Both actions wait in the cache until Ask sends its request, then leave together in one
    // batch, which takes index 0 and pushes the profile request to index 1.
    EXPECT_EQ(BatchSizes(), std::vector<std::size_t>{2});
    EXPECT_EQ(server.requests.at(1).type, ReqRepType::GetProfile);
}

TEST_F(Commands, OnlyAFullCacheIsSentWhileABatchIsInFlight) {
    content.Settings().maxAuditCount = 3;
    Start();
    game().AuditChangeManager()->StartPolling();
    // Leaves the first batch unanswered, so it stays in flight for the rest of the test.
    answerRequests = false;
    SpendPremium().execute();
    RunFrames(3, 1.0);
    SpendPremium().execute();
    SpendPremium().execute();
    // Two cached actions are below the limit of 3, so even twenty seconds of polling sends nothing
    // more.
    RunFrames(20, 1.0);
    EXPECT_EQ(BatchSizes(), std::vector<std::size_t>{1});
    // The third cached action fills the cache, and the batch goes out at once, without another
    // frame.
    SpendPremium().execute();
    EXPECT_EQ(BatchSizes(), (std::vector<std::size_t>{1, 3}));
}

TEST_F(Commands, AnIdlePlayerSendsHeartbeatsWhoseAnswersBringNotifications) {
    Start();
    game().AuditChangeManager()->StartPolling();
    server.On(ReqRepType::AuditChange, [](const BaseReq&, BaseResp& response) { response.notifications.Ensure(); });
    int feeds = 0;
    game().notificationsManager->OnFeeds.AddUnowned([&] { ++feeds; });

    // Ten frames of half a second make 5 seconds without a request; the eleventh, at 5.5, brings
    // the first heartbeat.
    RunFrames(10, 0.5);
    EXPECT_TRUE(server.requests.empty());
    RunFrames(1, 0.5);
    EXPECT_EQ(AuditTypes(), std::vector{AuditChangeType::UpdateActiveTime});
    EXPECT_EQ(feeds, 1);

    RunFrames(140, 0.5);
    // The bounds allow a heartbeat every 3 to 8 seconds. In 70 seconds that is 8 to 23 more feeds
    // by whole-number division, so 9 to 24 in total.
    EXPECT_GE(feeds, 1 + 70 / 8);
    EXPECT_LE(feeds, 1 + 70 / 3);
}

TEST_F(Commands, WhatIsRecordedJustBeforeAFlushTravelsInItsBatch) {
    Start();
    game().AuditChangeManager()->StartPolling();
    // Every flush that raises this event adds one action of its own to the batch about to leave.
    game().OnBeforeAuditFlush.AddUnowned([] { SpendPremium().execute(); });
    SpendPremium().execute();
    Ask();
    SpendPremium().execute();
    RunFrames(3, 1.0);
    game().OnUserPaused();
    // Ask sends the first action without raising the event, giving 1. The polled flush carries the
    // second action plus the added one, giving 2. The pause finds an empty cache and sends just
    // the added one.
    EXPECT_EQ(BatchSizes(), (std::vector<std::size_t>{1, 2, 1}));
}

TEST_F(Commands, AFailedBatchRestartsTheGameAndLaterActionsHaveNowhereToGo) {
    Start();
    server.Refuse(ReqRepType::AuditChange, ReqRepStatus::ERROR, 42);
    SpendPremium().execute();
    game().SendCachedAuditChanges();
    // Recorded while the first batch is still unanswered; once that batch fails, this action is
    // never sent, so the batch sizes stay at {1}.
    SpendPremium().execute();
    server.AnswerAll();
    EXPECT_EQ(RestartCode(), 42);
    EXPECT_TRUE(GameManager::lastErrorMajor());
    // The code given to Refuse appears twice: as the restart code 42 and, negated, as the logged
    // error -42.
    EXPECT_TRUE(log->Has(static_cast<ErrorCode>(-42)));
    EXPECT_EQ(BatchSizes(), std::vector<std::size_t>{1});

    // An action after the failure is not cached for later but asks for a restart with a code of
    // its own.
    SpendPremium().execute();
    EXPECT_EQ(RestartCode(), 6011);
}

}  // namespace
}  // namespace bramble
