/*
 * Covers how texts are looked up, how the language is chosen, and how downloaded texts are stored
 * and reloaded. The fixture offers three languages besides English and answers each locale request
 * with the member german, so a test can alter that member or save it directly. Choosing a language
 * reports through a callback, which may come at once or some frames later, and the outcomes gather
 * in results.
 */
#include "config/Lang.h"

#include <gmock/gmock.h>

#include "config/HardCodedText.h"
#include "config/SetLanguageCommand.h"
#include "platform/system/Device.h"
#include "platform/system/Files.h"
#include "tests/support/GameFixture.h"

namespace bramble {
namespace {

using testing::ElementsAre;

class Language : public GameFixture {
protected:
    Language() {
        content.AddText("hello", "Hello [name], [name] of [place]");
        // A second text for the same key: the first one must win.
        content.AddText("hello", "never seen");
        content.AddText("bye", "Bye");
        for (const char* key : {"de", "zh-hk", "zh-tw"}) content.OfferLanguage(key, key);
        // The answer copies german when the request arrives, so changes a test makes to it
        // beforehand are sent.
        server.On(ReqRepType::SetLocaleConfig, [this](const BaseReq&, BaseResp& answer) {
            answer.respSetLocaleConfig.Ensure().localeConfig = german;
        });
    }

    void Choose(const std::string& key) {
        Lang::SetAndLoadLanguageByKey(key, [this](bool success) { results.push_back(success); });
    }

    // The version ties stored texts to the content: they are used again only while it matches the
    // document's version.
    LocaleTO german{.localeKey = "de", .version = "test", .lang = {{.key = "hello", .text = "Hallo"}}};
    std::vector<bool> results;
};

TEST_F(Language, FillsPlaceholdersAndReportsEachMissingKeyOnce) {
    Start();
    log->Clear();
    // Each occurrence of a given name is filled in, and a placeholder without a value stays as
    // written.
    EXPECT_EQ(Lang::GetString("hello", {{"name", "Ann"}}), "Hello Ann, Ann of [place]");
    EXPECT_EQ(Lang::GetString("absent", "stand-in"), "stand-in");
    EXPECT_EQ(Lang::GetString("absent"), "");
    EXPECT_EQ(Lang::GetString("absent"), "");
    EXPECT_THAT(log->Texts(), ElementsAre("LangText Not found: absent"));

    // In debug mode the key and its arguments replace the text, and a missing key gives an empty
    // string even when a default is passed.
    Lang::addDebug() = true;
    EXPECT_EQ(Lang::GetString("bye", {{"name", "Ann"}}), "[bye] : Ann >> name\n");
    EXPECT_EQ(Lang::GetString("absent", "stand-in"), "");
}

TEST_F(Language, StartsInTheDevicesLanguageWhenItIsOffered) {
    // Language plus country is matched first, then the language alone, as with de and AT. Chinese
    // is special: without a country it becomes zh-tw, but with CN, which is not offered, it falls
    // back to English.
    for (const auto& [language, country, expected] : {std::tuple("de", "AT", "de"),
                                                      {"zh", "HK", "zh-hk"},
                                                      {"zh", "", "zh-tw"},
                                                      {"zh", "CN", "en"},
                                                      {"xx", "", "en"}}) {
        Device::Get().info.language = language;
        Device::Get().info.country = country;
        content.Install();
        EXPECT_EQ(Lang::GetSelectedLocaleKey(), expected) << language << country;
    }
}

TEST_F(Language, ASwitchDownloadsTheTextsAndSurvivesARestart) {
    Start();
    // Neither the language already in use nor one that is not offered counts as a switch, so both
    // report false.
    Choose("en");
    Choose("fr");
    Choose("de");
    // The download has not been answered yet, so the old texts stay in use until the frames below
    // have run.
    EXPECT_THAT(Lang::GetString("hello"), testing::StartsWith("Hello"));
    RunFrames(2);
    EXPECT_THAT(results, ElementsAre(false, false, true));

    Application::Shutdown();
    content.Install();
    EXPECT_EQ(Lang::GetString("hello"), "Hallo");
    // The German set lacks this key, so the English text steps in unless the caller forbids it.
    EXPECT_EQ(Lang::GetString("bye"), "Bye");
    EXPECT_EQ(Lang::GetString("bye", "none", /*fallBackToEnglish=*/false), "none");
    EXPECT_EQ(StringUtils::AddCommasToNumber(1234567), "1.234.567");

    // Stored texts of another content version are ignored, which brings English back.
    content.document.version = "newer";
    content.Install();
    EXPECT_THAT(Lang::GetString("hello"), testing::StartsWith("Hello"));
}

TEST_F(Language, StoredTextsApplyAtOnceButTheServerStillHears) {
    Start();
    SetLanguageCommand::SaveLocale(german);
    Choose("de");
    // No frame has run, so success came from the stored file and not from the server's answer.
    EXPECT_THAT(results, ElementsAre(true));
    EXPECT_EQ(Lang::GetString("hello"), "Hallo");
    EXPECT_EQ(server.RequestsOf(ReqRepType::SetLocaleConfig).size(), 1u);
}

TEST_F(Language, NewContentClearsTheChoiceAndHandlersMayLookTextsUp) {
    Start();
    std::vector<std::string> seen;
    const auto listening = Lang::OnLanguageChange().AddUnowned(
        [&](const std::string& key) { seen.push_back(key + ":" + Lang::GetString("bye")); });
    game().SetGameConfig(content.Build());
    // New content announces an empty key, and lookups made inside the handler already work.
    EXPECT_THAT(seen, testing::Each(":Bye"));
    Lang::SoftSetLanguageKey("not offered");
    EXPECT_EQ(seen.back(), "en:Bye");
    // The handler holds a reference to the local seen, so it must be gone before the test returns.
    Lang::OnLanguageChange().Remove(listening);
}

TEST_F(Language, AKeyFromTheServerNeverNamesAnotherFile) {
    // This folder does not exist yet, so its absence after the loop proves that no key led to a
    // write. The parent is checked too, because ../escaped would land there.
    Files::SetDataFolder(Files::DataFolder() / "inner");
    for (const char* key : {"../escaped", "gameConfig", "streamed", "a.b", ""}) {
        german.localeKey = key;
        SetLanguageCommand::SaveLocale(german);
    }
    EXPECT_FALSE(Files::Exists(Files::DataFolder()));
    EXPECT_FALSE(Files::Exists(Files::DataFolder().parent_path() / "escaped"));

    // A stored file whose content cannot be read as a locale counts as not loaded.
    Files::Write(Files::DataFolder() / "xx", "crash");
    EXPECT_FALSE(SetLanguageCommand::LoadLocaleByKey("xx"));
}

TEST_F(Language, LoadingTextsNeedNoContent) {
    Device::Get().info.language = "zh";
    EXPECT_EQ(HardCodedText::LoadingScreenCachedAssetBundlesWithSize(1.5f, 20),
              "Checking additional game content (1.50MB/20.00MB)");
    Device::Get().info.language = "ja";
    EXPECT_EQ(HardCodedText::LoadingScreenDownloadingAssetBundles(), "ゲームの追加コンテンツをダウンロード中");
    // These texts depend on the device's language alone, and asking for them must not create the
    // game.
    EXPECT_FALSE(GameManager::HasInstance());
}

TEST_F(Language, CharacterRangesAreMaximalRuns) {
    // The distinct characters are A, B, C and E, or 41 to 43 and 45 in hex. The only gap between
    // lowest and highest is 44, which is the unused range expected below.
    Lang::SetLangData("en", Lang::Dictionary{{"a", "ECA"}, {"b", "BB"}}, std::nullopt);
    int lowest = 0;
    int highest = 0;
    const auto ranges = Lang::CalculateCharacterRangeForSelectedLocale(lowest, highest);
    ASSERT_EQ(ranges.size(), 2u);
    EXPECT_EQ(ranges[0].ToString() + ", " + ranges[1].ToString(), "41 to 43, 45");
    EXPECT_THAT(Lang::CalcualteUnusedCharacterRangeFromRange(ranges, lowest),
                ElementsAre(Lang::CharacterRange{0x44, 0x44}));
}

}  // namespace
}  // namespace bramble
