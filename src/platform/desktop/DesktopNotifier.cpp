/*
 * Shows a notification by starting the gdbus tool, which calls the desktop's notification service.
 * CommandFor builds the argument list, with the texts escaped for each reader they pass through,
 * and Show starts the program with that list and leaves a thread to collect it.
 */
#include "platform/desktop/DesktopNotifier.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <thread>

#include "foundation/Logger.h"
#include "foundation/StringUtils.h"

namespace bramble {
namespace {

// The tool reads each argument as a value in its own notation, so a text must be a string of that notation.
std::string Quoted(const std::string& text) {
    // Backslashes are doubled first; the other way round, those added before the quotes would be
    // doubled too. The text a"b becomes "a\"b".
    return '"' + StringUtils::ReplaceAll(StringUtils::ReplaceAll(text, "\\", "\\\\"), "\"", "\\\"") + '"';
}

// A notification's body may hold links and pictures.
std::string WithoutTags(const std::string& text) {
    // The ampersand goes first, or the one in a fresh &lt; would be escaped again. "<b>" becomes
    // "&lt;b>" and shows as typed.
    return StringUtils::ReplaceAll(StringUtils::ReplaceAll(text, "&", "&amp;"), "<", "&lt;");
}

}  // namespace

std::vector<std::string> DesktopNotifier::CommandFor(const std::string& title, const std::string& body) {
    const std::string service = "org.freedesktop.Notifications";
    // The order is that of the Notify call: program, id to replace (0 for none), icon, title,
    // body, actions, hints and timeout, where -1 leaves the time to the service. The body is
    // stripped of markup before it is quoted, since the tool undoes the quoting first.
    return {"gdbus",
            "call",
            "--session",
            "--dest=" + service,
            "--object-path=/org/freedesktop/Notifications",
            "--method=" + service + ".Notify",
            Quoted("Bramble"),
            "uint32 0",
            Quoted("bramble"),
            Quoted(title),
            Quoted(WithoutTags(body)),
            "@as []",
            "@a{sv} {}",
            "int32 -1"};
}

void DesktopNotifier::Show(const std::string& title, const std::string& body) {
    std::vector<std::string> command = CommandFor(title, body);
    std::vector<char*> arguments;
    // These pointers lead into command's strings, so command must stay unchanged until the program
    // has started.
    for (std::string& word : command) arguments.push_back(word.data());
    arguments.push_back(nullptr);

    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    for (const int stream : {STDOUT_FILENO, STDERR_FILENO})
        posix_spawn_file_actions_addopen(&quiet, stream, "/dev/null", O_WRONLY, 0);
    pid_t child = 0;
    const int failure = posix_spawnp(&child, arguments[0], &quiet, nullptr, arguments.data(), environ);
    posix_spawn_file_actions_destroy(&quiet);
    // This tells only whether the tool could be started; how it ended is not looked at.
    if (failure != 0)
        return Logger::InfoCh(LogChannels::DeviceNotifications, "There is no way to show a notification.");
    // An ended child stays in the process table until it is waited for. The thread does that, so
    // the caller need not block.
    std::thread([child] { waitpid(child, nullptr, 0); }).detach();
}

}  // namespace bramble
