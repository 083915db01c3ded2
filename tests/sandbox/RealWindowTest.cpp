#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <memory>
#include <thread>

#include "app/screens/NewUserGDPR.h"
#include "platform/system/Files.h"
#include "platform/system/Preferences.h"
#include "tests/support/Folders.h"
#include "tests/support/TemporaryFolder.h"
#include "tests/support/screens/Journey.h"
#include "triggers/TriggersManager.h"

namespace bramble {
namespace {

using testing::HasSubstr;

// A child process, with what it prints kept in a file.
class Process {
public:
    Process(std::vector<std::string> command, std::filesystem::path outputFile) : output(std::move(outputFile)) {
        std::vector<char*> arguments;
        for (std::string& word : command) arguments.push_back(word.data());
        arguments.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
        const int failure = posix_spawnp(&id, arguments[0], &actions, nullptr, arguments.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        if (failure) throw std::system_error(failure, std::generic_category(), command[0]);
    }
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;
    ~Process() {
        if (id != 0) End();
    }

    /// Its exit code, or -1 after a signal.
    int Wait() {
        int status = 0;
        waitpid(std::exchange(id, 0), &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    /// To the game this is the same as closing its window, which takes a window manager.
    int End() {
        kill(id, SIGTERM);
        return Wait();
    }
    std::string Output() const { return Files::Read(output).value_or(""); }

private:
    std::filesystem::path output;
    pid_t id = 0;
};

// Here time is real, and a loaded machine may take a lot of it.
bool Eventually(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + 4min;
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(250ms);
    }
    return true;
}

int Acorns(const PlayerStateTO& player) {
    for (const ResourceTO& held : player.profile->resources) {
        if (held.resourceType == ResourceTypeTO::Solid) return held.amount;
    }
    return 0;
}

class RealWindow : public Journey {
protected:
    // A headless run of the same start tells where on the screen things will be. The real clicks begin while the
    // village still flies in, and a press on the ground stops the camera's glide where it is, so the grove is found
    // at the rehearsed point only because the home view's glide is short.
    void Rehearse() {
        Launch();
        WaitFor([] { return Current<NewUserGDPR>(); });
        WaitForPanel();
        consent = PointOf(*Find("continue"));
        WaitForVillage();
        Run(2);
        mine = PointOfTile(Building("solidmine").GetCentrePos());
        Kill();
    }

    void SkipTutorialIn(const std::filesystem::path& folder) {
        Files::SetDataFolder(folder);
        TriggersManager::SetEnabled(false);
        Preferences::Save();
    }

    std::vector<std::string> OnDisplay(std::vector<std::string> command) const {
        command.insert(command.begin(), {"env", "-u", "WAYLAND_DISPLAY", "DISPLAY=:" + display, "SDL_VIDEODRIVER=x11",
                                         "SDL_AUDIODRIVER=dummy"});
        return command;
    }

    /// A virtual screen of that size, such as "1280x720", for the windows that follow.
    void OpenScreen(const std::string& size) {
        screen = std::make_unique<Process>(
            std::vector<std::string>{
                "sh", "-c", "exec Xvfb -displayfd 1 -screen 0 " + size + "x24 -nolisten tcp -noreset 2>/dev/null"},
            scratch.path / "display");
        ASSERT_TRUE(Eventually([&] { return screen->Output().ends_with('\n'); }));
        display = std::to_string(std::stoi(screen->Output()));
    }

    /// What the X server says of the game's window, "WIDTH=960" and the like, once it is there.
    std::string GameWindowGeometry() const {
        std::string geometry;
        Eventually([&] {
            Process look(OnDisplay({"xdotool", "search", "--onlyvisible", "--name", "^Bramble$", "getwindowgeometry",
                                    "--shell"}),
                         scratch.path / "look");
            look.Wait();
            geometry = look.Output();
            return geometry.find("WIDTH=") != std::string::npos;
        });
        return geometry;
    }

    void ClickAt(Vector2 point) const {
        const auto text = [](float pixels) { return std::to_string(std::lround(pixels)); };
        Process(OnDisplay({"xdotool", "mousemove", text(point.x), text(720 - point.y), "click", "1"}),
                scratch.path / "click")
            .Wait();
    }

    TemporaryFolder scratch;
    std::unique_ptr<Process> screen;
    std::string display;
    Vector2 consent, mine;
};

TEST_F(RealWindow, ANewPlayerConsentsCollectsAndLeavesASave) {
    Rehearse();
    const std::filesystem::path folder = scratch.path / "data";
    SkipTutorialIn(folder);
    const auto saved = [&] { return sandbox::Realm(folder / "sandbox.save").player; };

    // The window fills this screen, so its pixels are the screen's.
    OpenScreen("1280x720");

    const auto command = OnDisplay({std::string(kBuildFolder) + "/bin/bramble-sandbox", "--data-dir", folder});
    Process game(command, scratch.path / "game");
    ASSERT_TRUE(Eventually([&] { return saved().profile->lastLoginTime != 0; })) << game.Output();

    Process second(command, scratch.path / "second");
    EXPECT_EQ(second.Wait(), 1);
    EXPECT_THAT(second.Output(), HasSubstr("already running"));

    const bool collected = Eventually([&] {
        ClickAt(consent);
        ClickAt(mine);
        return Acorns(saved()) > Acorns(state);
    });
    EXPECT_TRUE(collected) << game.Output();
    EXPECT_EQ(game.End(), 0) << game.Output();
    EXPECT_GT(Acorns(saved()), Acorns(state));
    EXPECT_FALSE(Files::Exists(folder / "crash.txt"));
}

TEST_F(RealWindow, OnAScreenSmallerThanTheFirstSizeTheWindowOpensWithinIt) {
    const std::filesystem::path folder = scratch.path / "data";
    SkipTutorialIn(folder);
    OpenScreen("960x720");
    Process game(OnDisplay({std::string(kBuildFolder) + "/bin/bramble-sandbox", "--data-dir", folder}),
                 scratch.path / "game");
    // The window is made at the first size and fitted straight after, so a busy machine can show the first size.
    std::string geometry;
    Eventually([&] {
        geometry = GameWindowGeometry();
        return geometry.find("WIDTH=960\n") != std::string::npos;
    });
    EXPECT_THAT(geometry, HasSubstr("WIDTH=960\n")) << game.Output();
    EXPECT_THAT(geometry, HasSubstr("HEIGHT=720\n"));
    EXPECT_EQ(game.End(), 0) << game.Output();
}

}  // namespace
}  // namespace bramble
