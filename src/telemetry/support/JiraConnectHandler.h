#pragma once

#include <string>

namespace bramble {

struct ConsoleLog;

/// The texts of bug reports, made from the log store.
struct JiraConnectHandler {
    /// Who is playing, the errors with a little context, the last battle, and then the whole log. Never throws.
    static std::string CreateJiraAttachment();
    /// "<environment> {first error code} ", for a report's title.
    static std::string CreateJiraPrefix();
    /// What a report form starts with.
    static std::string CreateJiraPrepop();
    static std::string FormatLog(const ConsoleLog& log);
};

}  // namespace bramble
