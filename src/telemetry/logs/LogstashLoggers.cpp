/*
 * Two sinks that turn log calls and support cases into JSON records for a log collector. In both,
 * DoReportLog and ReportSupportCase gather the details and end in ReportLog, which adds the
 * snapshot's fields and a stack trace if the hub exists, then serializes the record and hands it
 * to Send. The newer sink ends its payload with a newline, while the older one reduces it to ASCII
 * and builds a list of tags. SwapToOldLogstash exchanges one for the other among Logger's sinks.
 */
#include "telemetry/logs/LogstashLoggers.h"

#include <nlohmann/json.hpp>

#include "app/GameManager.h"
#include "config/EnvConfig.h"
#include "foundation/CallStack.h"
#include "foundation/JsonWrapper.h"
#include "foundation/ServerTime.h"
#include "foundation/Utf16.h"

namespace bramble {
namespace {

constexpr char kSupportCase[] = "CS Report: ";

// A name that occurs twice keeps its last value, so the order in which fields are gathered decides
// which one wins. Starting from an explicit object makes an empty list {} and not null.
Json ToObject(const CollectorFields& fields) {
    Json object = Json::object();
    for (const auto& [name, value] : fields) object[name] = value;
    return object;
}

void AddOrigin(CollectorFields& fields, const CollectorFields& origin, const std::optional<std::string>& fullLog) {
    if (fullLog) fields.emplace_back("fullLog", *fullLog);
    fields.insert(fields.end(), origin.begin(), origin.end());
}

// Cuts the ISO text at its point and writes the fraction again with seven digits: 1250000 ticks
// past the second end in ".1250000Z". The Z is added without any conversion, so the time must be
// UTC.
std::string RoundTripText(DateTime time) {
    const std::string iso = time.ToIso8601();
    return fmt::format("{}.{:07}Z", iso.substr(0, iso.find('.')), time.Ticks() % TimeSpan::TicksPerSecond);
}

// Works on UTF-16 units, so an accented letter becomes one question mark and an emoji outside the
// basic plane becomes two.
std::string ToAscii(const std::string& text) {
    std::string ascii;
    for (const char16_t unit : Utf16::FromUtf8(text)) ascii.push_back(unit < 0x80 ? static_cast<char>(unit) : '?');
    return ascii;
}

}  // namespace

LogstashLoggerNew::LogstashLoggerNew() : LogstashLoggerNew(GameManager::safeEnvConfig()->logCollector) {}

LogstashLoggerNew::LogstashLoggerNew(const std::string& address)
    : CollectorSink(address, "Failed to do send Logstash event: ") {}

void LogstashLoggerNew::DoReportLog(const std::string& channel, const std::string& message, const std::string& severity,
                                    const LogCall& call) {
    CollectorFields fields;
    AddErrorFields(fields, call.error);
    // These follow the error fields and so win over them on an equal name; what ReportLog appends
    // later wins over both.
    fields.insert(fields.end(), {{"channel", channel}, {"severity", severity}});
    ReportLog(message, std::move(fields));
}

void LogstashLoggerNew::ReportLog(const std::string& message, CollectorFields fields,
                                  const std::optional<std::string>& fullLog) {
    // Without the hub the record carries just the fields that the caller passed.
    if (const Snapshot snapshot = CurrentSnapshot(); snapshot.hubExists) {
        AddOrigin(fields, snapshot.origin, fullLog);
        AddStandardFields(fields, snapshot);
        fields.emplace_back("Stacktrace", CallStack::Capture().ToString());
    }
    // nlohmann reads a braced list of pairs that each start with a string as an object, not as an
    // array.
    const std::string json = JsonWrapper::Serialize(Json{{"@message", message}, {"@fields", ToObject(fields)}});
    Send(json, json + "\n");
}

void LogstashLoggerNew::ReportSupportCase(const std::string& identifier, const std::string& fullLog) {
    ReportLog(
        kSupportCase + identifier,
        {{"errorCode", "123"}, {"errorCodeName", "CS_REPORT"}, {"channel", "CS_REPORT"}, {"severity", "CS_REPORT"}},
        fullLog);
}

LogstashLogger::LogstashLogger() : LogstashLogger(GameManager::safeEnvConfig()->legacyLogCollector) {}

LogstashLogger::LogstashLogger(const std::string& address)
    : CollectorSink(address, "failed to send Logstash event: ") {}

// The last newer sink anywhere in the list gives way, whatever comes after it.
void LogstashLogger::SwapToOldLogstash() {
    // Holding a shared pointer keeps the old sink alive while Swap works with the raw one. If no
    // newer sink is found, nothing is created or changed.
    std::shared_ptr<LogstashLoggerNew> newer;
    for (const auto& sink : Logger::CurrentSinks()) {
        if (auto found = std::dynamic_pointer_cast<LogstashLoggerNew>(sink)) newer = std::move(found);
    }
    if (newer) Logger::Swap(newer.get(), std::make_shared<LogstashLogger>());
}

void LogstashLogger::DoReportLog(const std::string& channel, const std::string& message, const std::string& severity,
                                 const LogCall& call) {
    // The record only borrows the error's details, so it must not outlive the call.
    LogstashLog log{channel, message, severity, call.error};
    for (const LogValue& value : call.values) {
        if (value.parameter) log.addField(value.parameter->name, value.parameter->value);
    }
    ReportLog(log);
}

void LogstashLogger::ReportLog(const LogstashLog& log) {
    // The order is fixed: "client", channel, severity, then the error's text if its code is not 0,
    // then the identifier if there is one.
    std::vector<std::string> tags{"client", log.channel, log.severity};
    if (log.details && log.details->code != 0) tags.push_back(log.details->ToString());
    if (log.identifier) tags.push_back(*log.identifier);

    CollectorFields fields;
    if (const Snapshot snapshot = CurrentSnapshot(); snapshot.hubExists) {
        AddOrigin(fields, snapshot.origin, log.fullLog);
        fields.emplace_back("logLevel", log.severity);
        if (!log.channel.empty()) fields.emplace_back("channel", log.channel);
        AddStandardFields(fields, snapshot);
        AddErrorFields(fields, log.details);
        fields.emplace_back("Stacktrace", CallStack::Capture().ToString());
        // Added last, so a log parameter named "channel" replaces the field of that name set
        // above.
        fields.insert(fields.end(), log.extraFields.begin(), log.extraFields.end());
    }
    const Json record{{"@timestamp", RoundTripText(ServerTime::Now())},
                      {"@tags", tags},
                      {"@type", "client"},
                      {"@source", "client"},
                      {"@fields", ToObject(fields)},
                      {"@message", log.message}};
    const std::string json = JsonWrapper::Serialize(record, {}, false);
    // Replacing characters after serializing cannot break the record, because JSON's own syntax is
    // plain ASCII.
    Send(json, ToAscii(json));
}

void LogstashLogger::ReportSupportCase(const std::string& identifier, const std::string& fullLog) {
    // Needs a variable, since the record holds only a pointer to it, which must stay valid until
    // ReportLog returns.
    const ErrorCodeDetails code = ErrorCode::CS_REPORT;
    ReportLog({"ErrorReport", kSupportCase + identifier, "log", &code, identifier, fullLog});
}

}  // namespace bramble
