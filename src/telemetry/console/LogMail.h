#pragma once

#include <functional>

#include "telemetry/logs/DvLogger.h"

namespace bramble {

/// Mails the log store to a developer.
struct LogMail {
    static std::string DefaultFormatter(const ConsoleLog& log);

    void SendEmail() { Send(To, "Insert Bug Description Here \n\n"); }
    /// To the environment's mailbox for bug reports, with no room for a description.
    void SendToDevelopers();
    void SendAnalyticsEmail() const;

    std::string To;
    /// An error in the log replaces it.
    std::string Subject = "Console Log";
    std::function<std::string(const ConsoleLog&)> Formatter = DefaultFormatter;
    std::function<std::string(const std::string& body)> PostFormatter;

private:
    void Send(const std::string& recipient, const std::string& preamble);
    std::string ErrorsSection(const std::deque<ConsoleLog>& logs);
};

}  // namespace bramble
