/*
 * Tests the sandbox's stored state directly, without starting a game. Each test opens a Realm on
 * the same save path, changes it, and reads it back through a second Realm, through its current
 * content or through the answers to requests. Time comes from a manual clock, so it moves only
 * when a test moves it and event times can be compared exactly.
 */
#include "sandbox/Realm.h"

#include "foundation/Clock.h"
#include "platform/system/Files.h"
#include "sandbox/Answers.h"
#include "sandbox/FolderLock.h"

namespace bramble::sandbox {
namespace {

using namespace std::chrono_literals;
using testing::HasSubstr;
using testing::ThrowsMessage;

class SandboxRealm : public testing::Test {
protected:
    ManualClock clock;
    const Files::Path file = Files::DataFolder() / "sandbox.save";
};

TEST_F(SandboxRealm, ASaveBringsBackThePlayerTheRecordsAndTheLatestTime) {
    Realm before(file);
    before.player.profile->username = "Sorrel";
    before.Count("raids");
    const std::int64_t savedAt = before.Now();
    before.Save();

    // The device's clock is put back a day, yet the loaded realm must not go back behind the time
    // of its save.
    clock.Set(clock.Now() - 24h);
    Realm after(file);
    EXPECT_EQ(after.player.profile->username, "Sorrel");
    // One count was saved, and this call adds another before returning.
    EXPECT_EQ(after.Count("raids"), 2);
    EXPECT_EQ(after.Now(), savedAt);
}

TEST_F(SandboxRealm, ADamagedSaveIsSetAsideAndNeverOverwritten) {
    Realm(file).Save();
    const std::string whole = Files::Read(file).value();
    std::string flipped = whole;
    flipped[whole.size() / 2] ^= 1;
    // An empty file, one cut off halfway, and one of full length with a single bit changed. The
    // last can only be noticed by checking the contents.
    const std::multiset<std::string> damaged{"", whole.substr(0, whole.size() / 2), flipped};
    for (const std::string& bytes : damaged) {
        Files::Write(file, bytes);
        Realm fresh(file);
        EXPECT_FALSE(fresh.player.world->buildings.empty());
        // Saving straight away would destroy the damaged file if loading had left it in place.
        fresh.Save();
    }
    // The copies are compared by content, so their names do not matter, but each of the three must
    // exist exactly once.
    std::multiset<std::string> kept;
    for (const auto& entry : std::filesystem::directory_iterator(file.parent_path())) {
        if (entry.path() != file) kept.insert(Files::Read(entry.path()).value());
    }
    EXPECT_EQ(kept, damaged);
}

TEST_F(SandboxRealm, EventsOpenOnTheFirstLoginAndAgainOnceAllHaveEnded) {
    Realm realm(file);
    // Removes the other events, so that the one tournament alone decides whether all have ended.
    realm.content.contests.clear();
    realm.content.armistices.clear();
    realm.content.globalSettings->territoryWarEndUnixTime = 0;
    realm.content.clanTournaments.resize(1);
    // The tournament lasts 60,000 ms, and its written start lies far in the past. On login it is
    // moved to the present with its length kept.
    realm.content.clanTournaments[0].startTime = 5'000;
    realm.content.clanTournaments[0].endTime = 65'000;
    const auto opening = [&] { return realm.CurrentContent().clanTournaments[0].startTime; };

    const std::int64_t first = realm.Now();
    EXPECT_EQ(opening(), first);
    // One second before the end the opening time must stay as it was. At 60 s the event is over
    // and opens anew, at first + 60,000.
    clock.Advance(59s);
    EXPECT_EQ(opening(), first);
    clock.Advance(1s);
    EXPECT_EQ(opening(), first + 60'000);
}

TEST_F(SandboxRealm, TheChosenLanguageIsKeptAndItsTextsComeWithEveryLogin) {
    Realm realm(file);
    const Answers answers = Answers::Canned();
    const auto login = [&](const std::string& deviceLanguage) {
        BaseReq request;
        request.type = ReqRepType::SyncProfile;
        request.reqSyncProfile.Ensure().localeKey = deviceLanguage;
        const BaseResp answer = answers.Respond(realm, request);
        // An answer without a locale becomes an empty one, so a missing text fails a comparison
        // instead of ending the test run.
        return answer.respSyncProfile->locale.OrDefault();
    };
    const auto choose = [&](const std::string& key) {
        BaseReq request;
        request.type = ReqRepType::SetLocaleConfig;
        request.reqSetLocaleConfig.Ensure().localeKey = key;
        // A refused choice comes back as an empty box, which the checks below read as false.
        return answers.Respond(realm, request).respSetLocaleConfig.OrDefault().localeConfig;
    };
    const auto text = [](const LocaleTO& locale, const std::string& key) {
        const auto entry = std::ranges::find(locale.lang, key, &LangText::key);
        return entry == locale.lang.end() ? std::string("(none)") : std::string(entry->text);
    };

    // A new player keeps the device's language.
    const LocaleTO first = login("fr");
    EXPECT_EQ(first.localeKey, "fr");
    EXPECT_EQ(first.version, realm.content.version);
    EXPECT_EQ(text(first, "SettingsTitle"), "Réglages");

    const Box<LocaleTO> english = choose("en");
    ASSERT_TRUE(english);
    EXPECT_EQ(text(*english, "SettingsTitle"), "Settings");
    // The player's choice now outweighs the language the device reports.
    EXPECT_EQ(login("fr").localeKey, "en");

    // A language that is not on offer is refused and leaves the earlier choice in force.
    EXPECT_FALSE(choose("xx"));
    EXPECT_EQ(login("en").localeKey, "en");
    ASSERT_TRUE(choose("fr"));
    EXPECT_EQ(text(login("en"), "CanvasHUDShop"), "Boutique");
}

TEST_F(SandboxRealm, OneFolderServesOneSandboxAtATime) {
    // The lock is released when the lambda returns, so a successful call leaves nothing held.
    const auto open = [] { const FolderLock lock(Files::DataFolder()); };
    {
        const FolderLock first(Files::DataFolder());
        EXPECT_THAT(open, ThrowsMessage<std::runtime_error>(HasSubstr("already running")));
    }
    // The first lock ended with the block above, and the folder can be taken again at once.
    EXPECT_NO_THROW(open());
}

}  // namespace
}  // namespace bramble::sandbox
