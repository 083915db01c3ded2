#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "app/GameManager.h"
#include "economy/Cost.h"
#include "foundation/Application.h"
#include "foundation/Clock.h"
#include "foundation/Presenter.h"
#include "foundation/ServerTime.h"
#include "platform/system/FrameScheduler.h"
#include "profile/UserProfile.h"
#include "telemetry/Analytics.h"
#include "tests/support/LogRecorder.h"
#include "tests/support/PlayerStates.h"
#include "tests/support/RecordingAppPresenter.h"
#include "tests/support/ScriptedServer.h"
#include "tests/support/TestContent.h"
#include "world/GameWorld.h"

namespace bramble {

using namespace std::chrono_literals;

/// A logged-in player in the home village, with no screen, no sockets and a clock that stands still.
///
///     TEST_F(GameFixture, SellingRefunds) {
///         content.Building("BLD_flowers_1").sellPrice = 10;   // before Start: change `content` and `state`
///         Start();
///         auto& flowers = Place("BLD_flowers_1", {10, 10});
///         SellBuildingCommand(profile(), flowers).execute();
///         EXPECT_EQ(audits.back().type, AuditChangeType::SellBuildingType);
///     }
///
/// Requests wait in `server` until `server.AnswerAll()` or `RunFrames()`.
class GameFixture : public testing::Test {
public:
    static constexpr int kCastleId = 1;

    /// The player has a level-1 castle at (20, 20), which stores 1000 of each, and no resources or troops.
    GameFixture() : state(PlayerState("player")) {
        server.Install();
        AddBuilding(state, "BLD_castle_1", {20, 20});
    }

    /// Ends the game while the clock and the server, which it refers to, still exist.
    ~GameFixture() override { Application::Shutdown(); }

    // ---- Authoring states ----

    static PlayerStateTO PlayerState(const std::string& clide) { return PlayerStates::NewPlayer(clide); }
    static BuildingTO& AddBuilding(PlayerStateTO& player, const std::string& templateId, TilePosition tile) {
        return PlayerStates::AddBuilding(player, templateId, tile);
    }

    static void AddResource(PlayerStateTO& player, ResourceTypes kind, int amount) {
        player.profile->resources.push_back(Cost(amount, kind).ToResourceTransferObject());
    }

    // ---- Starting ----

    /// Installs `content` and makes the hub, but logs nobody in.
    void InstallContent() {
        content.Install();
        game().OnAuditChangeQueued.AddUnowned([this](const BaseAuditChange& change) { audits.push_back(change); });
        Analytics::StartSession();
        Analytics::OnEventLogged().AddUnowned([this](const std::string& name, const AnalyticsParams& parameters) {
            analytics.push_back({name, parameters});
        });
    }

    /// Installs `content` and logs the player of `state` in. Timed batches and heartbeats stay off.
    void Start() {
        InstallContent();
        game().getRequestManager()->OnRpcBaseResponse({});
        const auto home = std::make_shared<GameWorld>(WorldSetup::FromTransferObject(state, TileWorldMode::Canvas));
        home->PopulateFromTransferObject(state, false);
        game().clide = home->ownersProfile->clide;
        game().setProfile(home->ownersProfile);
        game().loadHomeWorld();
    }

    // ---- Playing ----

    static GameManager& game() { return GameManager::instance(); }
    static GameConfig& config() { return *GameManager::gameConfig(); }
    static UserProfile& profile() { return *Ref(GameManager::profile()); }
    static GameWorld& world() { return *profile().world; }
    static TileMap& map() { return *world().tilemap; }

    /// Adds a finished building to the home village, free of charge and unrecorded.
    TileEntity& Place(const std::string& templateId, TilePosition tile) {
        const TileEntityPtr entity = config().getBuildingTemplate(templateId)->createEntity(Owner_Defence);
        entity->SetId(profile().NextItemId());
        entity->SetTilePosition(tile, true);
        world().AddEntity(entity);
        return *entity;
    }

    /// Moves the clock, then gives the home village one step in which to catch up.
    void Advance(TimeSpan span) {
        clock.Advance(span);
        world().Update(0.1f);
    }

    /// Frames of the application: the clock, routines, the hub's update and the server's answers. Not the world's.
    void RunFrames(int count = 1, double secondsEach = 0.1) {
        for (int i = 0; i < count; ++i) {
            clock.Advance(TimeSpan::FromSeconds(secondsEach));
            FrameScheduler::RunFrame(secondsEach);
            game().Update();
            if (answerRequests) server.AnswerAll();
        }
    }

    // ---- Looking back ----

    std::vector<AuditChangeType> AuditTypes() const {
        std::vector<AuditChangeType> types;
        for (const auto& change : audits) types.push_back(change.type);
        return types;
    }

    std::vector<AnalyticsParams> EventsNamed(const std::string& name) const {
        std::vector<AnalyticsParams> found;
        for (const auto& event : analytics) {
            if (event.first == name) found.push_back(event.second);
        }
        return found;
    }

    /// The code of the error that the game last restarted for; 0 for none.
    static int RestartCode() { return GameManager::lastErrorCode() ? GameManager::lastErrorCode()->code : 0; }

    ManualClock clock;
    TestContent content = TestContent::Standard();
    PlayerStateTO state;
    ScriptedServer server;
    bool answerRequests = true;
    std::vector<BaseAuditChange> audits;
    std::vector<std::pair<std::string, AnalyticsParams>> analytics;
    std::shared_ptr<LogRecorder> log = LogRecorder::Install();
    RecordingAppPresenter& screen = InstallPresenter<AppPresenter, RecordingAppPresenter>();
};

}  // namespace bramble
