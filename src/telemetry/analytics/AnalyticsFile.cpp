/*
 * Turns analytics calls into JSON lines that wait in memory until Send() appends them to a file.
 * The reporting methods go through Record(), which stamps the type and time and bounds the queue.
 * Send() first moves an overgrown file aside, then writes the queue as one batch. The queue is
 * emptied only after a successful write, so a failed batch is tried again by the next Send().
 */
#include "telemetry/analytics/AnalyticsFile.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "foundation/Clock.h"
#include "foundation/Logger.h"
#include "platform/system/Files.h"

namespace bramble {
namespace {

// Nobody collects the file, so neither it nor the queue may grow for ever.
constexpr std::size_t kMaxUnsent = 5000;
// 4 << 20 is 4,194,304 bytes. The size is checked before a write, so the file may pass the limit
// by one batch.
constexpr std::uintmax_t kMaxFileBytes = 4 << 20;

Json ToObject(const AnalyticsSdk::Attributes& attributes) {
    Json object = Json::object();
    // If a key occurs twice, the later value wins.
    for (const auto& [key, value] : attributes) object[key] = value;
    return object;
}

void RotateIfFull(const std::filesystem::path& path) {
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    // A missing file reports an error and is left alone. The rename replaces an earlier .old file,
    // so at most one old generation is kept.
    if (!error && size > kMaxFileBytes) std::filesystem::rename(path, path.string() + ".old", error);
}

// All or nothing: half a line would spoil the next one, and whole ones would be written again.
bool AppendWhole(const std::filesystem::path& path, const std::deque<std::string>& lines) {
    std::error_code ignored;
    std::filesystem::create_directories(path.parent_path(), ignored);
    std::error_code absent;
    // When the file does not exist yet, the returned size is meaningless, so the error code
    // decides below that the length to restore is 0.
    const auto sizeBefore = std::filesystem::file_size(path, absent);
    std::ofstream file(path, std::ios::app);
    for (const std::string& line : lines) file << line << '\n';
    // Closing flushes the buffered lines, so a write error that shows up only then is still seen
    // by the test below.
    file.close();
    if (!file) std::filesystem::resize_file(path, absent ? 0 : sizeBefore, ignored);
    return !file.fail();
}

}  // namespace

std::filesystem::path AnalyticsFile::Path() { return Files::DataFolder() / "analytics.jsonl"; }

void AnalyticsFile::Initialise(const Account& account) {
    // The record carries the account without its applicationKey, which must not reach the disk.
    Record("start",
           {{"application", account.applicationId}, {"version", account.applicationVersion}, {"user", account.userId}});
}

void AnalyticsFile::SwitchUser(const std::string& userId) { Record("user", {{"user", userId}}); }

// Passes an explicit empty object because update() in Record() accepts only objects, not a null
// value.
void AnalyticsFile::StartSession() { Record("session_start", Json::object()); }

void AnalyticsFile::EndSession() { Record("session_end", Json::object()); }

void AnalyticsFile::NamedEvent(const std::string& name, const Attributes& attributes) {
    // The attributes are nested in their own object, so one named "type" or "time" cannot
    // overwrite the record's own field.
    Record("event", {{"name", name}, {"attributes", ToObject(attributes)}});
}

void AnalyticsFile::Purchase(const std::string& item, const std::string& currency, int cost, int quantity) {
    Record("purchase", {{"item", item}, {"currency", currency}, {"cost", cost}, {"quantity", quantity}});
}

void AnalyticsFile::Grant(const std::string& currency, double amount) {
    Record("grant", {{"currency", currency}, {"amount", amount}});
}

void AnalyticsFile::UpdateUser(const Attributes& properties) {
    Record("user_properties", {{"attributes", ToObject(properties)}});
}

void AnalyticsFile::Send() {
    if (unsent.empty()) return;
    RotateIfFull(Path());
    if (AppendWhole(Path(), unsent)) {
        unsent.clear();
    } else {
        Logger::Warn("The analytics were not saved: cannot write ", Path().string());
    }
}

void AnalyticsFile::Record(const char* type, const Json& fields) {
    // The time is taken when the event is recorded, not when it is written, so a delayed Send()
    // does not shift it.
    Json record{{"type", type}, {"time", Clock::UtcNow().ToIso8601()}};
    record.update(fields);
    // Makes room by dropping the oldest line. Testing for equality is enough because lines are
    // added only here, one at a time.
    if (unsent.size() == kMaxUnsent) unsent.pop_front();
    unsent.push_back(JsonWrapper::Serialize(record));
}

}  // namespace bramble
