/*
 * Turns the log store into text for bug reports. Each method takes the logs as they stand when it
 * is called and keeps nothing between calls. Log entries are laid out by `FormatLog`, so they look
 * alike in the attachment and the prepared form. The attachment adds the player and the latest
 * battle when there are any.
 */
#include "telemetry/support/JiraConnectHandler.h"

#include "app/GameManager.h"
#include "battle/BattleManager.h"
#include "config/EnvConfig.h"
#include "foundation/Clock.h"
#include "foundation/Containers.h"
#include "foundation/StringUtils.h"
#include "profile/UserProfile.h"
#include "telemetry/logs/CollectorSink.h"
#include "telemetry/logs/DvConsoleLogger.h"
#include "telemetry/recorders/ReplayLogger.h"

namespace bramble {
namespace {

constexpr int kContextLines = 2;

// Each failure is followed by up to two ordinary lines. For failure, a, b, c the result holds the
// failure, a and b; a new failure starts the count again. The heading is written with the first
// failure, so a log without any gives an empty string.
std::string ErrorsWithContext(const std::deque<ConsoleLog>& logs) {
    std::string text;
    int contextLeft = 0;
    for (const ConsoleLog& log : logs) {
        if (log.IsFailure()) {
            text += fmt::format("{}[{}]\n", text.empty() ? "Errors: \n" : "", log.errorCode);
            contextLeft = kContextLines;
        } else if (contextLeft-- <= 0) {
            continue;
        }
        text += JiraConnectHandler::FormatLog(log);
    }
    return text;
}

}  // namespace

std::string JiraConnectHandler::CreateJiraAttachment() {
    std::string text = "Log at " + Clock::LocalNow().ToString() + "\n\n";
    try {
        // Comes before the copy of the logs, so that what it prints can be part of the dump.
        DvConsoleLogger::PrintProfileInfo();
        // One copy serves both the error section and the full log, so they agree even if something
        // is logged in between.
        const auto logs = DvLogger::instance().Logs();
        if (const UserProfile* profile = GameManager::profile()) {
            text += fmt::format("\n\n\n Clide: {}\n\n Username: {}\n\n\n", profile->clide, profile->username());
        }
        text += ErrorsWithContext(logs);
        if (const auto& outcome = BattleManager::mostRecentOutcome()) {
            text += "\n\n Most Recent Battle:\n\n" + ReplayLogger::GetReplayString(*outcome) + "\n\n";
        }
        text += "\n\n Full Log: \n\n";
        for (const ConsoleLog& log : logs) text += FormatLog(log);
    } catch (const std::exception&) {
        // The dump keeps what it has.
    }
    return text;
}

std::string JiraConnectHandler::CreateJiraPrefix() {
    const auto environment = GameManager::safeEnvConfig();
    const std::string& host = environment->socket.host;
    // A host that names no environment between its first two hyphens gives no prefix at all.
    const bool named = host.empty() || host == environment->productionHost || StringUtils::Split(host, '-').size() >= 3;
    const auto logs = DvLogger::instance().Logs();
    // An error counts whatever its code, but a fatal entry with code 0 is passed over.
    const ConsoleLog* first = FindIf(logs, [](const ConsoleLog& log) {
        return log.level == ConsoleLevel::Error || (log.level == ConsoleLevel::Fatal && log.errorCode != 0);
    });
    const std::string prefix =
        named ? "<" + LoggingEnvironmentHelper::GetEnvironmentFromHost(host, environment->productionHost) + "> " : "";
    // Doubled braces print as one, so code 42 gives "{42} ".
    return prefix + (first ? fmt::format("{{{}}} ", first->errorCode) : "");
}

std::string JiraConnectHandler::CreateJiraPrepop() {
    // Other users get only a prompt, without log lines.
    if (!GameManager::instance().IsDebugUser()) return "Please write your feedback here";
    std::string text = "Insert Info Here\n\n\n";
    for (const ConsoleLog& log : DvLogger::instance().Logs()) {
        if (log.IsFailure()) text += "\n\n" + FormatLog(log) + "\n\n\n";
    }
    return text;
}

std::string JiraConnectHandler::FormatLog(const ConsoleLog& log) {
    return fmt::format("[{}] {{{}}} {} {}\n", log.TwelveHourTime(), log.channel, EnumName(log.level), log.message);
}

}  // namespace bramble
