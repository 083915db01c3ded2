/*
 * Checks that preferences, files and resources keep stored data intact when something goes wrong,
 * using real files in a data or temporary folder.
 */
#include "platform/system/Files.h"
#include "platform/system/FrameScheduler.h"
#include "platform/system/Preferences.h"
#include "platform/system/Resources.h"
#include "tests/support/TemporaryFolder.h"

namespace bramble {
namespace {

TEST(Preferences, SurviveARestart) {
    Preferences::SetInt("volume", 3);
    Preferences::SetString("name", "Wren");
    // Changes reach the file when the frame runs. The key deleted afterwards has seen no frame, so
    // the shutdown has to save that change itself.
    FrameScheduler::RunFrame();
    EXPECT_TRUE(Files::Exists(Files::DataFolder() / "preferences.json"));
    Preferences::DeleteKey("name");

    Application::Shutdown();
    EXPECT_EQ(Preferences::GetInt("volume"), 3);
    // The key exists but holds a number, and a value of the wrong kind gives the fallback.
    EXPECT_EQ(Preferences::GetString("volume", "not a text"), "not a text");
    EXPECT_FALSE(Preferences::HasKey("name"));
}

TEST(Preferences, ADamagedFileIsSetAside) {
    Files::Write(Files::DataFolder() / "preferences.json", "{\"volume\": ");
    EXPECT_EQ(Preferences::GetInt("volume", 7), 7);
    EXPECT_EQ(Files::Read(Files::DataFolder() / "preferences.json.damaged"), "{\"volume\": ");
}

TEST(Files, AFailedWriteLeavesTheOldFile) {
    const TemporaryFolder folder;
    Files::Write(folder.path / "save", "old");
    // Writing to this device fails as if the disk were full. The link catches the temporary file
    // that Write fills before it replaces the old one.
    std::filesystem::create_symlink("/dev/full", folder.path / "save.tmp");
    EXPECT_THROW(Files::Write(folder.path / "save", "new"), std::system_error);
    EXPECT_EQ(Files::Read(folder.path / "save"), "old");
}

TEST(Resources, AKeyNeverLeavesTheRoot) {
    const TemporaryFolder folder;
    Files::Write(folder.path / "secret.txt", "outside");
    Files::Write(folder.path / "root/villages/a.txt", "inside");
    Resources::SetRoot(folder.path / "root");
    Resources::Provide("villages/b", ".txt", "from memory");

    EXPECT_EQ(Resources::LoadData("villages/a"), "inside");
    EXPECT_THAT(Resources::List("villages", ".txt"), testing::ElementsAre("villages/a", "villages/b"));
    // From root/villages, two steps up lead to the folder with secret.txt, so the file exists and
    // must be refused. An absolute key would replace the root when the paths are joined.
    EXPECT_FALSE(Resources::LoadData("villages/../../secret"));
    EXPECT_FALSE(Resources::LoadData((folder.path / "secret").string()));
    EXPECT_THAT(Resources::List("..", ".txt"), testing::IsEmpty());
}

}  // namespace
}  // namespace bramble
