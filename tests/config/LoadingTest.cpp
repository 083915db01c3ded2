/*
 * Checks which content, settings, version and maintenance notice the game ends up with when a
 * stored or fetched copy is missing, outdated or damaged. The fixture plants resources, restarts
 * the application and reads back the version of the chosen document, so that text marks which
 * source won. The web tests use a presenter that answers nothing by itself: they fill in the
 * pending request, then run frames.
 */
#include <gmock/gmock.h>

#include "config/EnvConfig.h"
#include "config/GameConfigRepository.h"
#include "config/RemoteConfigTools.h"
#include "config/VersionInfo.h"
#include "platform/system/Files.h"
#include "platform/system/Resources.h"
#include "platform/system/Web.h"
#include "tests/support/GameFixture.h"

namespace bramble {
namespace {

class Loading : public GameFixture {
protected:
    // The version stays in the shared content.document, so a later save of that document carries
    // whatever was set last.
    std::string Document(const std::string& version) {
        content.document.version = version;
        return Encode(content.document);
    }

    /// Starts that build of the game afresh, and gives the version of the content that it chose.
    std::string Launch(const std::string& appVersion) {
        Application::Shutdown();
        Resources::Provide("config/gameConfig", ".bin", Document("built in"));
        Resources::Provide("version", ".json", R"({"version": ")" + appVersion + R"("})");
        return config().getVersion();
    }

    static void ProvideText(const char* name, std::optional<std::string> text) {
        Resources::Provide(name, ".json", std::move(text));
    }
};

// Each Send replaces the pointer, so a test can answer only the latest request, and only after the
// command has sent it.
struct SlowWeb : Web {
    std::shared_ptr<WebRequest> Send(const WebQuery&) override { return request = std::make_shared<WebRequest>(); }
    std::shared_ptr<WebRequest> request;
};

TEST_F(Loading, TheCacheServesOnlyTheBuildThatWroteItAndOnlyWhileItIsWhole) {
    EXPECT_EQ(Launch("1"), "built in");
    game().CacheGameConfigToLocal(Document("synced"));
    EXPECT_EQ(Launch("1"), "synced");
    EXPECT_EQ(Launch("2"), "built in");

    // Build 2 first writes a cache of its own, so damage is the one reason left for turning it
    // down.
    game().CacheGameConfigToLocal(Document("synced"));
    game().gameConfigRepository->SaveToLocalFile(content.document, /*corrupt=*/true);
    EXPECT_EQ(Launch("2"), "built in");
}

// A cache that cannot serve for any reason but a damaged encoding.
struct UnusableCache : LiveLocalFilePath {
    std::string GetLocalConfigFilePath() const override { throw std::runtime_error("no room for the cache"); }
};

TEST_F(Loading, ACacheThatCannotServeGivesWayToTheBuiltInContent) {
    Resources::Provide("config/gameConfig", ".bin", Document("built in"));
    const auto chosen = GameConfigRepository(std::make_shared<UnusableCache>()).CreateFromLocalFile();
    EXPECT_EQ(chosen->getVersion(), "built in");
    EXPECT_TRUE(log->Has("The cached config cannot be used, using the built-in one: no room for the cache"));
    EXPECT_TRUE(log->Has(ErrorCode::CMS_ERROR));
}

TEST_F(Loading, AFailedWriteIsReported) {
    // A directory with something in it now holds the cache's path, so a file can be neither opened
    // there nor renamed over it.
    std::filesystem::create_directories(Files::DataFolder() / "gameConfig" / "in the way");
    EXPECT_FALSE(GameConfigRepository(std::make_shared<LiveLocalFilePath>()).SaveToLocalFile("bytes"));
    EXPECT_TRUE(log->Has(ErrorCode::SAVE_CONFIG_LOCALLY));
}

TEST_F(Loading, AnOlderCacheIsNotMarkedValidWhenItCouldNotBeReplaced) {
    Launch("1");
    game().CacheGameConfigToLocal(Document("synced by 1"));

    Launch("2");
    const auto cache = Files::DataFolder() / "gameConfig";
    const auto aside = Files::DataFolder() / "aside";
    // Build 1's cache is moved aside while build 2 fails to write, then put back. Had the failed
    // save still recorded build 2 as the writer, the last launch would take the old file for its
    // own and give "synced by 1".
    std::filesystem::rename(cache, aside);
    std::filesystem::create_directories(cache / "in the way");
    game().CacheGameConfigToLocal(Document("synced by 2"));
    std::filesystem::remove_all(cache);
    std::filesystem::rename(aside, cache);

    EXPECT_EQ(Launch("2"), "built in");
}

TEST_F(Loading, ABrokenLocalEnvironmentGivesWayWithoutLeakingItsKeys) {
    // The text breaks off inside the key's value, so parsing fails with the key in the input; the
    // error that is logged must not quote it.
    ProvideText("envconfig.local", R"({"analyticsKey": "s3cret)");
    ProvideText("envconfig", R"({"socket": {"port": 9}, "analyticsKey": "s3cret", "obbPath": null, "unheardOf": 1})");
    const EnvConfig env = EnvConfig::CreateFromFile();
    EXPECT_EQ(env.socket.port, 9);
    EXPECT_EQ(env.socket.sslport, 443);
    EXPECT_EQ(env.analyticsKey, "s3cret");
    EXPECT_TRUE(log->Has(ErrorCode::JSON_ERROR));
    EXPECT_FALSE(log->Has("s3cret"));
    EXPECT_THAT(env.ToLogString(), testing::Not(testing::HasSubstr("s3cret")));
}

TEST_F(Loading, MissingResourcesGiveDefaults) {
    for (const char* name : {"envconfig.local", "envconfig", "version"}) ProvideText(name, std::nullopt);
    EXPECT_FALSE(EnvConfig::CreateFromFile().codeRequired);
    EXPECT_TRUE(log->Has("Failed to load any envconfig"));
    EXPECT_EQ(LoadVersionConfigCommand::LoadLocalVersionInfo().version, std::nullopt);
}

TEST_F(Loading, AMaintenanceNoticeIsWaitedForTenSeconds) {
    Start();
    auto& web = InstallPresenter<Web, SlowWeb>();
    const auto loader = std::make_shared<LoadMaintenanceConfig>();
    int results = 0;
    loader->OnResult = [&] { ++results; };

    loader->Load("https://example.test/notice");
    *web.request = {.isDone = true, .bytes = R"({"maintenanceMode": true})"};
    RunFrames();
    EXPECT_TRUE(loader->MaintenanceInfo.value().maintenanceMode);

    // This second request is never marked done, so the next result can come only from the time
    // limit, which falls after frame 98 and by frame 103. Giving up also clears the notice from
    // the first load.
    loader->execute();
    RunFrames(98);
    EXPECT_EQ(results, 1);
    RunFrames(5);
    EXPECT_EQ(results, 2);
    EXPECT_FALSE(loader->MaintenanceInfo);
}

TEST_F(Loading, AReloadInstallsOnlyADocumentThatParses) {
    Start();
    auto& web = InstallPresenter<Web, SlowWeb>();
    const auto reload = std::make_shared<ReloadConfigCommand>();
    std::string heard;
    reload->onSuccess = [&] { heard += "ok "; };
    reload->onFail = [&] { heard += "failed "; };
    // The second text is not JSON: it must report failure and leave the "fresh" document from the
    // first round installed.
    for (const char* text : {R"({"version": "fresh"})", "<html>"}) {
        reload->execute();
        *web.request = {.isDone = true, .bytes = text};
        RunFrames();
        EXPECT_EQ(config().getVersion(), "fresh");
    }
    EXPECT_EQ(heard, "ok failed ");
}

}  // namespace
}  // namespace bramble
