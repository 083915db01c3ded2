#pragma once

#include "telemetry/logs/CollectorSink.h"

namespace bramble {

/// Reports to the log collector as newline-delimited JSON in UTF-8.
class LogstashLoggerNew : public CollectorSink {
public:
    /// To the collector that the environment names.
    LogstashLoggerNew();
    explicit LogstashLoggerNew(const std::string& address);

    void ReportLog(const std::string& message, CollectorFields fields, const std::optional<std::string>& fullLog = {});
    void ReportSupportCase(const std::string& identifier, const std::string& fullLog) override;

protected:
    void DoReportLog(const std::string& channel, const std::string& message, const std::string& severity,
                     const LogCall& call) override;
};

/// A record of the older collector.
struct LogstashLog {
    std::string channel;
    std::string message;
    std::string severity;
    const ErrorCodeDetails* details = nullptr;
    std::optional<std::string> identifier;
    std::optional<std::string> fullLog;
    CollectorFields extraFields;

    void addField(std::string name, std::string value) { extraFields.emplace_back(std::move(name), std::move(value)); }
};

/// Reports to the older collector, which expects ASCII and nothing between records.
class LogstashLogger : public CollectorSink {
public:
    LogstashLogger();
    explicit LogstashLogger(const std::string& address);

    /// Installs this sink in place of the newer one, if that is installed.
    static void SwapToOldLogstash();

    void ReportLog(const LogstashLog& log);
    void ReportSupportCase(const std::string& identifier, const std::string& fullLog) override;

protected:
    void DoReportLog(const std::string& channel, const std::string& message, const std::string& severity,
                     const LogCall& call) override;
};

}  // namespace bramble
