/*
 * Turns a command line into a running game. RunClient parses the arguments, answers help and
 * version itself and otherwise calls Play, which applies the options, runs the caller's hook and
 * opens the window. The callback given to the window sets the launch link and the notification
 * handler before StartClient loads the first scene. Errors travel as exceptions up to RunClient,
 * which turns them into a message and an exit code.
 */
#include "main/Client.h"

#include <fmt/format.h>

#include "config/VersionInfo.h"
#include "foundation/Application.h"
#include "main/Features.h"
#include "platform/desktop/Desktop.h"
#include "platform/desktop/DesktopNotifier.h"
#include "platform/system/Device.h"
#include "platform/system/Files.h"
#include "platform/system/Resources.h"
#include "platform/system/Scenes.h"
#include "services/notifications/LocalNotifier.h"

namespace bramble {
namespace {

// Differs from the usual EXIT_FAILURE, so a calling script can tell a mistyped command line from a
// failed run.
constexpr int kUsageError = 2;
// A format string: the first braces take the program name, so a literal brace added to this text
// must be doubled.
constexpr char kUsage[] = R"(usage: {} [OPTION...] [LINK]

  --data-dir DIR  keep saves, caches and preferences in DIR
  --env FILE      read the environment (servers, keys) from the JSON file FILE
  --version       print the version
  --help          print this text
  LINK            start as if the game had been opened with this link
)";

void Apply(const ClientOptions& options) {
    // Made absolute at once, so that a later change of the working directory cannot move the
    // saves.
    if (options.dataFolder) Files::SetDataFolder(std::filesystem::absolute(*options.dataFolder));
    if (!options.environmentFile) return;
    auto environment = Files::Read(*options.environmentFile);
    // Stops the start, rather than letting the game go on with an environment other than the one
    // asked for.
    if (!environment) throw std::runtime_error("cannot read " + options.environmentFile->string());
    Resources::Provide("envconfig.local", ".json", std::move(environment));
}

int Play(const ClientOptions& options, const std::function<void()>& prepare) {
    Apply(options);
    if (prepare) prepare();
    // The callback holds options by reference, so they must live until RunInWindow is done with
    // it; RunClient keeps them on its stack for that long.
    return RunInWindow("Bramble", [&options] {
        Device::Get().launchAddress = options.launchLink;
        LocalNotifier::Get().onDue.AddUnowned(
            [](const LocalNotifier::Entry& due) { DesktopNotifier::Show(due.title, due.body); });
        StartClient();
    });
}

}  // namespace

ClientOptions ClientOptions::Parse(const std::vector<std::string>& arguments) {
    ClientOptions options;
    for (auto argument = arguments.begin(); argument != arguments.end(); ++argument) {
        const std::string& word = *argument;
        // Moves the loop's own iterator on, so the value is not parsed again as an argument.
        // `word` still refers to the option itself: a final `--env` gives "--env needs a value".
        const auto value = [&] {
            if (++argument == arguments.end() || argument->empty())
                throw std::invalid_argument(word + " needs a value");
            return *argument;
        };
        if (word == "--help" || word == "-h") {
            options.help = true;
        } else if (word == "--version") {
            options.version = true;
        } else if (word == "--data-dir") {
            options.dataFolder = value();
        } else if (word == "--env") {
            options.environmentFile = value();
        } else if (word.starts_with('-') || !options.launchLink.empty()) {
            // Reached by an unknown option and also by a second link: for `a b`, `a` becomes the
            // link and `b` is refused.
            throw std::invalid_argument("unknown argument " + word);
        } else {
            options.launchLink = word;
        }
    }
    return options;
}

void StartClient() {
    InstallFeatures();
    Scenes::Get().Load("Login");
}

int RunClient(int argc, char** argv, const std::function<void()>& prepare) {
    const std::string program = std::filesystem::path(argv[0]).filename().string();
    const Application application;
    try {
        const ClientOptions options = ClientOptions::Parse({argv + 1, argv + argc});
        // Parsing has finished by now, so a bad argument is an error even beside --help. When both
        // flags are given, help wins over version.
        if (options.help) {
            fmt::print(kUsage, program);
        } else if (options.version) {
            fmt::print("Bramble {}\n", LoadVersionConfigCommand::LoadLocalVersionInfo().version.value_or("unknown"));
        } else {
            return Play(options, prepare);
        }
        return EXIT_SUCCESS;
    } catch (const std::invalid_argument& error) {
        // This handler has to stand before the one for std::exception, which is a base class and
        // would catch usage errors too.
        fmt::print(stderr, "{0}: {1}; try {0} --help\n", program, error.what());
        return kUsageError;
    } catch (const std::exception& error) {
        fmt::print(stderr, "{}: {}\n", program, error.what());
        return EXIT_FAILURE;
    }
}

}  // namespace bramble
