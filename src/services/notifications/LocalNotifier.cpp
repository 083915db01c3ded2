/*
 * Holds the pending entries in memory and mirrors them to a JSON file. The constructor loads the
 * file and hooks Step to the frame; Schedule and Cancel alter the list and set `changed`, and Step
 * raises what is due and then saves, so that many changes within a frame cost one write.
 */
#include "services/notifications/LocalNotifier.h"

#include <nlohmann/json.hpp>

#include "foundation/Clock.h"
#include "foundation/JsonWrapper.h"
#include "platform/system/Files.h"
#include "platform/system/FrameScheduler.h"

namespace bramble {

static void to_json(Json& json, const LocalNotifier::Entry& entry) {
    json = {{"identifier", entry.identifier},
            {"dueAt", entry.dueAt},
            {"title", entry.title},
            {"body", entry.body},
            {"parameters", entry.parameters}};
}

static void from_json(const Json& json, LocalNotifier::Entry& entry) {
    // The order follows the members of Entry, and `at` throws on a missing key, so an entry that
    // lacks a field is not loaded half filled.
    entry = {json.at("identifier"), json.at("dueAt"), json.at("title"), json.at("body"), json.at("parameters")};
}

namespace {

Files::Path PendingFile() { return Files::DataFolder() / "notifications.json"; }

bool IsDue(const LocalNotifier::Entry& entry) { return entry.dueAt <= Clock::UtcNow().ToUnixMs(); }

}  // namespace

LocalNotifier& LocalNotifier::Get() { return AppWide<LocalNotifier>::Get(); }

LocalNotifier::LocalNotifier() {
    if (const auto text = Files::Read(PendingFile()))
        pending = JsonWrapper::Deserialize<std::vector<Entry>>(*text).value_or(pending);
    // What came due while the game was closed is no news to a player who has just opened it.
    changed = std::erase_if(pending, IsDue) > 0;
    FrameScheduler::OnFrame().Add(this, [this] { Step(); });
}

int LocalNotifier::Schedule(int identifier, std::int64_t delayMs, std::string title, std::string body,
                            std::string parameters) {
    pending.push_back(
        {identifier, Clock::UtcNow().ToUnixMs() + delayMs, std::move(title), std::move(body), std::move(parameters)});
    changed = true;
    return identifier;
}

void LocalNotifier::Cancel(int identifier) {
    // A Cancel that finds nothing must not clear the mark of an earlier Schedule, hence `|=`.
    changed |= std::erase_if(pending, [identifier](const Entry& entry) { return entry.identifier == identifier; }) > 0;
}

void LocalNotifier::Step() {
    // Raises one entry a frame at most; others that are due follow on later frames. The entry is
    // moved out and erased before Raise, since a listener that calls Schedule or Cancel would
    // invalidate `due`.
    if (const auto due = std::ranges::find_if(pending, IsDue); due != pending.end()) {
        const Entry entry = std::move(*due);
        pending.erase(due);
        changed = true;
        onDue.Raise(entry);
    }
    if (std::exchange(changed, false)) Save();
}

void LocalNotifier::Save() const {
    try {
        Files::Write(PendingFile(), JsonWrapper::Serialize(pending));
    } catch (const std::system_error& error) {
        Logger::WarnCh(LogChannels::DeviceNotifications, "Failed to save scheduled device notifications ", error);
    }
}

}  // namespace bramble
