/*
 * Plays whole sessions against a loopback HTTP server and checks the services around the game:
 * bundles, streamed pictures, launch links, sounds, notifications, analytics, feedback and
 * language. A test first fills `environment`, `link` and the server's pages, then starts the game,
 * whose launch hook merges those values into its configuration. Downloads go through a web
 * presenter that finishes them within the frame, so waiting costs virtual time. What the game did
 * is then read back from the server's request list, the cache, pending notifications, the event
 * file or the sound recorders.
 */
#include <gmock/gmock.h>

#include <nlohmann/json.hpp>

#include "config/EnvConfig.h"
#include "economy/screens/shop/ShopPanel.h"
#include "hud/settings/SettingsDialog.h"
#include "platform/audio/AudioOutput.h"
#include "platform/desktop/CurlWeb.h"
#include "platform/render/Texture.h"
#include "platform/system/Device.h"
#include "platform/system/Files.h"
#include "platform/system/Resources.h"
#include "platform/system/Sound.h"
#include "profile/login/UniqueDevice.h"
#include "services/bundles/AssetBundle.h"
#include "services/bundles/BundleCache.h"
#include "services/notifications/LocalNotifier.h"
#include "services/screens/SoundEngine.h"
#include "services/screens/SpritesLibrary.h"
#include "services/streaming/StreamingContentLoader.h"
#include "telemetry/analytics/AnalyticsFile.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/screens/Journey.h"
#include "ui/Ui.h"

namespace bramble {
namespace {

using namespace testing;
using Fault = LoopbackServer::Fault;

constexpr char kPicture[] = "jpgs/misc/diamond";
// The tests tell a downloaded picture from a built-in one by this width alone.
constexpr int kDownloadedWidth = 3;

// Real HTTP, answered within the frame as the virtual clock needs. A stalled download is left hanging.
struct PromptWeb : CurlWeb {
    std::shared_ptr<WebRequest> Send(const WebQuery& query) override {
        auto request = CurlWeb::Send(query);
        // The match is on the end of the address, so a page has to be served under the name
        // "stalled" for its request to stay open until the game's own timeout ends it.
        if (!query.url.ends_with("stalled")) Finish(*request);
        return request;
    }
};

class Services : public Journey {
protected:
    Services() {
        // The hook reads `environment` and `link` through `this` when it runs, so a test can still
        // fill them after construction, as long as it does so before launching.
        onLaunch = [this] {
            InstallPresenter<Web, PromptWeb>();
            auto merged = nlohmann::json::parse(Resources::Load("envconfig.local", ".json").value());
            // Merged over the existing local configuration, so keys a test doesn't mention keep
            // their values.
            merged.merge_patch(environment);
            Resources::Provide("envconfig.local", ".json", merged.dump());
            Device::Get().launchAddress = link;
        };
    }

    static std::string Png() {
        const auto file = Files::DataFolder() / "picture.png";
        // Three pixels in one row at four bytes each make the 12 bytes of 255.
        Image{.width = kDownloadedWidth, .height = 1, .pixels = std::vector<std::uint8_t>(4 * kDownloadedWidth, 255)}
            .SavePng(file);
        return Files::Read(file).value();
    }

    void StartUpgradingTheCastle() {
        SetResource(ResourceTypes::Solid, 1000);
        Start();
        TapEntity(Building("castle"));
        Run(0.6f);
        Click("upgrade");
        Click("confirm");
    }

    // The checksum is that of `bundle`, whatever the server holds under `name`. A test that serves
    // other bytes there therefore gets a mismatch between manifest and download.
    void OfferBundle(const std::string& name) {
        const nlohmann::json entry{
            {"url", web.Url(name)}, {"shouldLoadOnStartup", true}, {"crc", AssetBundle::Crc(bundle)}};
        web.Serve("manifest", R"({"entries": [)" + entry.dump() + "]}");
        environment["assetBundle"] = web.Url("manifest");
    }

    void ExpectTheDownloadToFail(const std::string& name) {
        // These errors are expected here, so they are allowed before the launch that raises them.
        for (const int code : {11001, 11005, static_cast<int>(ErrorCode::BOOTSTRAP_ERROR)})
            AllowError(static_cast<ErrorCode>(code));
        OfferBundle(name);
        Launch();
        // Stops as soon as a GameManager exists, and otherwise after 34 rounds, since the counter
        // runs 0, 6, ... 198. That is at most 170 seconds of advanced time, which covers repeated
        // attempts and a timeout.
        for (int seconds = 0; seconds < 200 && !GameManager::HasInstance(); seconds += 6) Advance(5s);
        WaitForText(Lang::GetString("ErrorCode11001"));
        // A failed download must leave nothing under this address and version, or a later launch
        // would take the bad bundle from the cache.
        EXPECT_FALSE(BundleCache::IsVersionCached(web.Url(name), 1));
    }

    void OpenFromSideMenu(const std::string& button) {
        Click("menu");
        Run(1);
        Click(button);
    }

    LoopbackServer web;
    // Starts as an empty object because a JSON merge patch that is null would replace the whole
    // configuration, while an empty object changes nothing.
    nlohmann::json environment = nlohmann::json::object();
    std::string link;
    // The picture inside shares its last name with `kPicture`, which is how it comes to stand in
    // for the built-in one.
    const std::string bundle = AssetBundle::Pack({{"diamond.png", Png()}});
};

TEST_F(Services, ABundlesPictureReplacesTheBuiltInOneAndIsDownloadedOnce) {
    OfferBundle("art");
    web.Serve("art", bundle);
    Start();
    EXPECT_EQ(SpritesLibrary::LoadJPGTexture(kPicture)->Width(), kDownloadedWidth);
    Restart();
    EXPECT_EQ(SpritesLibrary::LoadJPGTexture(kPicture)->Width(), kDownloadedWidth);
    // The second launch asks for the manifest again but not for "art", which shows that the bundle
    // came from the cache.
    EXPECT_THAT(web.Requested(), ElementsAre("manifest", "art", "manifest"));
}

TEST_F(Services, ACorruptBundleIsTriedThreeTimesAndLoadsOnceItIsRepaired) {
    // A well-formed bundle with other contents: it arrives whole and fails on the manifest's
    // checksum, which belongs to `bundle`.
    web.Serve("art", AssetBundle::Pack({{"diamond.png", "something else"}}));
    ExpectTheDownloadToFail("art");
    EXPECT_THAT(web.Requested(), ElementsAre("manifest", "art", "art", "art"));
    web.Serve("art", bundle);
    // The retry happens within the same run, so the repaired bundle has to be fetched without a
    // relaunch.
    ClickKey("ReturnToGame");
    WaitForVillage();
    EXPECT_EQ(SpritesLibrary::LoadJPGTexture(kPicture)->Width(), kDownloadedWidth);
}

TEST_F(Services, ATruncatedBundleIsNotCached) {
    web.Serve("art", bundle, Fault::Truncate);
    ExpectTheDownloadToFail("art");
}

TEST_F(Services, AStalledBundleTimesOut) {
    web.Serve("stalled", bundle, Fault::Stall);
    ExpectTheDownloadToFail("stalled");
    EXPECT_TRUE(log->Has("Timed out."));
}

TEST_F(Services, AStreamedPictureShowsItsFallbackUntilItHasArrived) {
    environment["streamedAssets"] = web.Address();
    // Neither address is served at first. The "loop" item names itself as its fallback, so looking
    // it up must end with no picture instead of going round forever.
    for (const auto& [id, fallback] : {std::pair("banner", kPicture), {"loop", "s3/loop"}}) {
        StreamedContentTemplate& item = content.streamedContent.emplace_back();
        item.id = id;
        item.type = "jpg";
        item.url = web.Url(id);
        item.fallback = fallback;
    }
    Start();
    EXPECT_EQ(SpritesLibrary::LoadJPGTexture("s3/banner")->Width(), SpritesLibrary::LoadJPGTexture(kPicture)->Width());
    EXPECT_FALSE(SpritesLibrary::LoadJPGTexture("s3/loop"));
    web.Serve("banner", Png());
    Restart();
    EXPECT_EQ(SpritesLibrary::LoadJPGTexture("s3/banner")->Width(), kDownloadedWidth);
}

TEST_F(Services, ALaunchLinkOpensOnlyTheShopAndOnlyOnce) {
    // Decoded, the macro reads "opensettings:help;openshop": two commands, of which a link may run
    // just the second.
    link = "bramble://play?macro=opensettings%3Ahelp%3Bopenshop";
    Start();
    WaitFor([] { return Current<ShopPanel>() != nullptr; });
    Click("close");
    Run(1);
    // With the shop closed nothing is left beneath it, so the settings command was not obeyed
    // either.
    EXPECT_FALSE(RootUI::HasPanels());
    // Enters the village again without a new launch, when a link that was not used up would open
    // the shop a second time.
    game().GotoHomeWorld();
    Run(1);
    WaitForVillage();
    Run(2);
    EXPECT_FALSE(RootUI::HasPanels());
}

// Notes the clicks that reach the sound interface, and hands every event on to the engine.
struct Ears : Sound {
    void PostEvent(std::string_view eventName) override {
        if (eventName.starts_with("button_")) heard.emplace_back(eventName);
        SoundEngine::PostEvent(eventName);
    }
    std::vector<std::string> heard;
};

// Records the far end of the chain, the clips that the engine asks the device to play. Comparing
// it with `Ears` shows that each event leads to one clip of the same name.
struct Speaker : AudioOutput {
    Voice Play(const std::string& clip, float /*volume*/, bool /*loop*/) override {
        if (clip.starts_with("audio/button_")) played.push_back(clip);
        return Voice::None;
    }
    std::vector<std::string> played;
};

TEST_F(Services, AnOpeningAClosingAndAnOrdinaryButtonEachPlayTheirOwnClick) {
    Start();
    const Ears& ears = InstallPresenter<Sound, Ears>();
    const Speaker& speaker = InstallPresenter<AudioOutput, Speaker>();
    Click("shop");
    WaitFor([] { return Current<ShopPanel>() != nullptr; });
    Click("close");
    Run(1);
    Click("edit");
    Run(1);
    EXPECT_THAT(ears.heard, ElementsAre("button_open", "button_cancel", "button_action"));
    EXPECT_THAT(speaker.played, ElementsAre("audio/button_open", "audio/button_cancel", "audio/button_action"));
}

/// Whether the phone is to tell the player that the castle has reached level 2.
bool CastleUpgradeAnnounced() {
    return std::ranges::any_of(LocalNotifier::Get().Pending(),
                               [](const auto& entry) { return entry.title.ends_with("level 2!"); });
}

TEST_F(Services, AnUpgradeSchedulesANotificationAndSkippingItCancelsThat) {
    StartUpgradingTheCastle();
    WaitFor(CastleUpgradeAnnounced);
    // The building's buttons may have gone once the upgrade began, in which case another tap
    // brings them back.
    if (!Find("skip")) TapEntity(Building("castle"));
    Run(0.6f);
    Click("skip");
    if (Find("ok")) Click("ok");
    WaitFor(std::not_fn(CastleUpgradeAnnounced));
}

TEST_F(Services, AnUpgradeStartedJustBeforeTheGameIsLeftIsStillAnnounced) {
    // Ten minutes between batches, set before the start, so that a timed batch cannot be what
    // schedules the notification.
    content.globalSettings->commsAuditFrameSeconds = 600;
    StartUpgradingTheCastle();
    ASSERT_FALSE(CastleUpgradeAnnounced());
    // Leaving sends what is waiting at once, long before the next timed batch.
    game().OnUserPaused();
    EXPECT_TRUE(CastleUpgradeAnnounced());
}

TEST_F(Services, ASessionsEventsReachTheLocalFileInOrder) {
    Start();
    Advance(121s);
    Quit();
    const std::string file = Files::Read(AnalyticsFile::Path()).value_or("");
    std::size_t place = 0;
    for (const char* piece :
         {"session_start", "SessionStart.Android", "\"LoggedIn\"", "castle_level", "Perf.Fps", "session_end"})
        ASSERT_NE(place = file.find(piece, place), std::string::npos) << piece;
    EXPECT_THAT(file, Not(HasSubstr(GameManager::safeEnvConfig()->analyticsKey)));
}

TEST_F(Services, AFeedbackReportReachesTheCollectorAndTheMailWithoutTheLoginToken) {
    environment["logCollector"] = web.Address();
    Start();
    OpenFromSideMenu("feedback");
    Click("reason1");
    Click("reason1");
    Screenshot("feedback");
    Click("report");
    EXPECT_TRUE(Shows("A purchase"));
    Click("ok");
    // Read from the device so that the real value is looked for: the report has to show the field
    // masked, and neither the report nor the mail may contain the token.
    const std::string token = UniqueDevice::GetOrvel().value();
    EXPECT_THAT(web.Received("Profile dump:"),
                AllOf(HasSubstr("CS Report: "), HasSubstr("orvel: *"), Not(HasSubstr(token))));
    EXPECT_THAT(openedAddresses,
                ElementsAre(AllOf(StartsWith("mailto:support@bramble.example?subject=Bramble%20purchase"),
                                  Not(HasSubstr(token)))));
}

TEST_F(Services, ALanguageThatFailsToLoadLeavesTheSettingsUsableAndTheNextTryWorks) {
    // A language with no texts of its own in the game, which must come from the server.
    LocaleInfoTO& german = content.localeInfo.emplace_back();
    german.localeKey = "de";
    german.name = "Deutsch";
    gateway().Refuse(ReqRepType::SetLocaleConfig, ReqRepStatus::ERROR);
    Start();
    OpenFromSideMenu("settings");
    Click("language");
    Screenshot("settings_language");
    Click("de");
    WaitForText("could not be loaded");
    WaitForScene();
    Click("ok");
    EXPECT_EQ(Lang::GetSelectedLocaleKey(), "en");
    Click("general");
    Click("music");
    // The switch still reaches the profile, so the dialog works on after the failed change.
    EXPECT_FALSE(profile().Settings().music);

    gateway().On(ReqRepType::SetLocaleConfig, [](auto&, const auto&, BaseResp& answer) {
        answer.respSetLocaleConfig.Ensure().localeConfig.Ensure().localeKey = "de";
    });
    const Ref<SettingsDialog> before = Current<SettingsDialog>();
    Click("language");
    Click("de");
    // `before` turns null once the old dialog is destroyed. Waiting for that and for a new dialog
    // avoids mistaking the old one for the rebuilt settings.
    WaitFor([&before] { return !before && Current<SettingsDialog>(); });
    EXPECT_EQ(Lang::GetSelectedLocaleKey(), "de");
}

}  // namespace

}  // namespace bramble
