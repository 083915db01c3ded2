/*
 * Checks that saved files stay whole when the process dies or the disk fills up. Sudden death is
 * real here: a forked child saves without pause until it is killed, and the parent loads what is
 * left. A full disk is imitated by a file size limit that holds for the life of one object, so
 * each test does its failing writes in an inner block and looks at the files after it. The limit
 * covers the whole process, so anything else written in that block is cut short too.
 */
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <nlohmann/json.hpp>
#include <random>

#include "foundation/Application.h"
#include "platform/system/Files.h"
#include "platform/system/Preferences.h"
#include "sandbox/Realm.h"
#include "telemetry/analytics/AnalyticsFile.h"
#include "tests/support/screens/Journey.h"
#include "ui/dialogs/BasicDialog.h"

namespace bramble {
namespace {

using sandbox::Realm;

Files::Path SaveFile() { return Files::DataFolder() / "sandbox.save"; }

// The honour and the count of saves rise together, so a save that mixes two moments shows.
[[noreturn]] void SaveForEver(Realm& realm) {
    while (true) {
        // Count raises the counter and returns the new value, so both numbers are equal in every
        // save.
        realm.player.profile->trophy = static_cast<int>(realm.Count("saves"));
        realm.Save();
    }
}

TEST(SandboxSave, LoadsWholeAfterTheProcessIsKilledAtAnyMoment) {
    std::optional<Realm> realm(SaveFile());
    // A first save made here gives the parent a matching pair to load even if the child dies
    // before finishing one.
    realm->player.profile->trophy = static_cast<int>(realm->Count("saves"));
    realm->Save();
    // The default seed repeats the same delays on each run, though where the child is when it dies
    // still varies.
    std::mt19937 random;
    for (int kills = 0; kills < 100; ++kills) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        // The child never comes back from this call, so it cannot run on into the parent's checks.
        if (child == 0) SaveForEver(*realm);
        usleep(random() % 10000);
        kill(child, SIGKILL);
        // Waiting makes sure the child is gone before its file is opened, and leaves no zombie
        // behind.
        waitpid(child, nullptr, 0);

        realm.emplace(SaveFile());
        ASSERT_FALSE(Files::Exists(SaveFile().string() + ".damaged"));
        // A second load counts once more: after save 7 the trophy is 7 and Count returns 8.
        ASSERT_EQ(realm->player.profile->trophy + 1, Realm(SaveFile()).Count("saves"));
    }
}

/// While it lives, no file can grow beyond a few bytes.
class FullDisk {
public:
    FullDisk() {
        getrlimit(RLIMIT_FSIZE, &usual);
        // Only the soft limit drops to 64 bytes. The hard one stays, since an ordinary process
        // could not raise it again in the destructor.
        const rlimit tiny{64, usual.rlim_max};
        setrlimit(RLIMIT_FSIZE, &tiny);
    }
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;
    ~FullDisk() {
        setrlimit(RLIMIT_FSIZE, &usual);
        std::signal(SIGXFSZ, usualHandler);
    }

private:
    rlimit usual{};
    // This initializer runs before the constructor's body, so the signal is already ignored when
    // the limit drops. Otherwise the first write beyond it would end the process instead of
    // returning an error.
    sighandler_t usualHandler = std::signal(SIGXFSZ, SIG_IGN);
};

auto Mentions(const std::string& text) { return testing::Field(&LogRecorder::Line::text, testing::HasSubstr(text)); }

// Keyed by path, so comparing two results shows files that were added or removed as well as
// changed contents.
std::map<Files::Path, std::optional<std::string>> DataFiles() {
    std::map<Files::Path, std::optional<std::string>> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(Files::DataFolder()))
        files[entry.path()] = Files::Read(entry.path());
    return files;
}

TEST_F(Journey, AStartOnAFullDiskEndsInADialogAndChangesNoFile) {
    Start();
    Quit();
    const auto before = DataFiles();
    {
        const FullDisk full;
        Launch();
        WaitFor([] { return Current<BasicDialog>() != nullptr; });
        EXPECT_THAT(log->Lines(LogLevel::Error), testing::Contains(Mentions("Cannot write " + SaveFile().string())));
        log->Clear();
        AllowError(ErrorCode::ENGINE_ERROR_NON_FATAL);
        Quit();
    }
    EXPECT_TRUE(DataFiles() == before);
    Start();
}

TEST(FullDiskRecovery, PreferencesAndAnalyticsAreWrittenWholeOnceThereIsRoom) {
    AnalyticsFile analytics;
    analytics.Grant(std::string(100, 'x'), 1);
    // A hundred characters cannot fit into the 64 bytes allowed below.
    Preferences::SetString("name", std::string(100, 'x'));
    {
        const FullDisk full;
        analytics.Send();
        Preferences::Save();
    }
    analytics.Send();
    EXPECT_TRUE(nlohmann::json::accept(Files::Read(AnalyticsFile::Path()).value()));
    Application::Shutdown();
    EXPECT_TRUE(Preferences::HasKey("name"));
}

TEST_F(Journey, AFullDiskIsReportedAndLeavesTheLastSaveWhole) {
    Start();
    WaitForSave();
    // Taken after a finished save, so the later comparison shows whether a failed save touched the
    // good file.
    const std::optional<std::string> before = Files::Read(SaveFile());
    {
        const FullDisk full;
        profile().AddResource(ResourceTypes::Premium, 5);
        WaitFor([] { return GameManager::lastErrorCode() != nullptr; }, 60);
        EXPECT_THAT(log->Lines(LogLevel::Error), testing::Contains(Mentions("Cannot write " + SaveFile().string())));
        log->Clear();
        Kill();
    }
    EXPECT_EQ(Files::Read(SaveFile()), before);
    Start();
}

}  // namespace

}  // namespace bramble
