/*
 * Builds mails from the stored log lines and opens them through Links. A full report starts with
 * the failures and a few lines after each, followed by the whole log, while the analytics mail
 * holds only that channel's lines. Building the failure section also sets the subject, so it has
 * to happen before the mail is opened.
 */
#include "telemetry/console/LogMail.h"

#include <fmt/format.h>

#include "app/GameManager.h"
#include "config/EnvConfig.h"
#include "foundation/Console.h"
#include "foundation/LogChannels.h"
#include "services/Links.h"

namespace bramble {
namespace {

constexpr int kContextLines = 2;

void Open(const std::string& recipient, const std::string& subject, const std::string& body) {
    Console::Log("Subject:\n" + subject + "\n\nEmail:\n" + body);
    Links::OpenMail(recipient, subject, body);
}

}  // namespace

std::string LogMail::DefaultFormatter(const ConsoleLog& log) {
    // The line break belongs to the entry, since the mails join entries without a separator.
    return fmt::format("{} - {} {} {}\n", log.TwelveHourTime(), log.channel, EnumName(log.level), log.message);
}

void LogMail::SendToDevelopers() { Send(GameManager::safeEnvConfig()->bugReportMailbox, ""); }

void LogMail::SendAnalyticsEmail() const {
    std::string body;
    for (const ConsoleLog& log : DvLogger::instance().Logs()) {
        if (log.channel == LogChannels::Analytics) body += Formatter(log);
    }
    Open(To, "Analytics", body);
}

void LogMail::Send(const std::string& recipient, const std::string& preamble) {
    // One copy serves both sections, so they describe the same set of lines.
    const auto logs = DvLogger::instance().Logs();
    std::string body = ErrorsSection(logs) + "\n\n Full Log: \n\n";
    for (const ConsoleLog& log : logs) body += Formatter(log);
    // PostFormatter sees the body without the preamble, which is put in front afterwards.
    Open(recipient, Subject, preamble + (PostFormatter ? PostFormatter(body) : body));
}

std::string LogMail::ErrorsSection(const std::deque<ConsoleLog>& logs) {
    std::string text;
    int contextLeft = 0;
    for (const ConsoleLog& log : logs) {
        // The text is empty only until the first failure, so that one gives the subject its error
        // code. Without a failure, Subject keeps its earlier value.
        if (log.IsFailure() && text.empty()) {
            Subject = fmt::format("[{}] Info: ", log.errorCode);
            text = "Errors: \n";
        }
        // A failure resets the count to 2 and the next lines bring it to 1, 0 and -1, so two lines
        // follow it and the third is left out. Another failure in between starts the count again.
        contextLeft = log.IsFailure() ? kContextLines : contextLeft - 1;
        if (contextLeft >= 0) text += Formatter(log);
    }
    return text;
}

}  // namespace bramble
