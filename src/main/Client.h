#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace bramble {

/// The command line of the game.
struct ClientOptions {
    /// Throws std::invalid_argument, with a text for the user.
    static ClientOptions Parse(const std::vector<std::string>& arguments);

    bool help = false;
    bool version = false;
    std::optional<std::filesystem::path> dataFolder;
    /// Read as "envconfig.local", ahead of the built-in environment.
    std::optional<std::filesystem::path> environmentFile;
    std::string launchLink;
};

/// Gives the rules their screens and asks for the start scene. The back ends must be in place, and the caller runs the
/// frames.
void StartClient();

/// A whole program: reads the command line, opens the window and plays until it is closed. `prepare` runs before the
/// window opens, once the data folder and the environment are known; what it throws is told to the user.
int RunClient(int argc, char** argv, const std::function<void()>& prepare = {});

}  // namespace bramble
