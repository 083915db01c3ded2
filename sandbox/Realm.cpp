/*
 * Loads the built-in content and rivals, then takes the player from the save file or, failing
 * that, from the starter. Beside the player it keeps a map from names to bytes, in which the
 * clock, the event epoch and the counters lie as decimal text. Save puts the player into that map
 * and writes it whole, while the content, the rivals and the waiting notifications stay out of the
 * file.
 */
#include "sandbox/Realm.h"

#include <protozero/pbf_reader.hpp>
#include <protozero/pbf_writer.hpp>

#include <fmt/format.h>

#include "config/GameConfigRepository.h"
#include "foundation/Clock.h"
#include "foundation/Compression.h"
#include "platform/system/Files.h"
#include "platform/system/Resources.h"
#include "sandbox/EventCalendar.h"

namespace bramble::sandbox {
namespace {

constexpr char kPlayer[] = "player";
constexpr char kLatestTime[] = "clock/latest";
constexpr char kEpoch[] = "clock/epoch";

template <class Record>
Record BuiltIn(const std::string& key) {
    const auto bytes = Resources::Load(key, ".bin");
    if (!bytes) throw std::runtime_error("the built-in resource " + key + " is missing");
    return Decode<Record>(*bytes);
}

using Records = std::map<std::string, std::string>;

// Names and records take turns, as the fields 1 and 2 of a message.
std::string Pack(const Records& records) {
    std::string bytes;
    protozero::pbf_writer writer(bytes);
    for (const auto& record : records) {
        writer.add_string(1, record.first);
        writer.add_bytes(2, record.second);
    }
    return bytes;
}

Records Unpack(const std::string& bytes) {
    Records records;
    std::string name;
    for (protozero::pbf_reader reader(bytes); reader.next();) {
        if (reader.wire_type() != protozero::pbf_wire_type::length_delimited) throw std::runtime_error("not a save");
        // Any field but 1 is the record of the latest name: 1 "clock/epoch" and then 2 "5000"
        // gives records["clock/epoch"] = "5000".
        std::string& field = reader.tag() == 1 ? name : records[name];
        field = reader.get_bytes();
    }
    return records;
}

}  // namespace

Realm::Realm(std::filesystem::path file)
    : content(BuiltIn<GameConfigTo>(LiveLocalFilePath::RES_CONFIG_FILE_PATH)), saveFile(std::move(file)) {
    for (const std::string& key : Resources::List("sandbox/rivals", ".bin"))
        rivals.push_back(BuiltIn<PlayerStateTO>(key));

    if (Files::Exists(saveFile)) {
        if (ReadSave(Files::Read(saveFile).value_or(""))) return;
        if (!Files::SetAside(saveFile)) throw std::runtime_error("cannot read or set aside " + saveFile.string());
        fmt::print(stderr, "The save {} cannot be read. It has been set aside.\n", saveFile.string());
    }
    player = BuiltIn<PlayerStateTO>("sandbox/starter");
    player.profile->createdTime = Now();
}

// Gzip's checksum is what tells a damaged file from a good one.
bool Realm::ReadSave(const std::string& bytes) {
    try {
        Records saved = Unpack(Compression::Decompress(bytes));
        player = Decode<PlayerStateTO>(saved.at(kPlayer));
        if (!player.profile || !player.world) return false;
        // Moved in only after the checks, so a refused save leaves the map empty; the player it
        // may have filled is replaced by the starter.
        records = std::move(saved);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

void Realm::Save() {
    // The player enters the map only here; between saves the member is current and the record may
    // be older.
    Store(kPlayer, player);
    Files::Write(saveFile, Compression::Compress(Pack(records)));
}

// A missing name counts as 0, so counters begin at 1, and an epoch of 0 means that none has been
// set.
std::int64_t Realm::Number(const std::string& name) const {
    const auto found = records.find(name);
    return found == records.end() ? 0 : std::stoll(found->second);
}

std::int64_t Realm::Count(const std::string& counter) {
    SetNumber(counter, Number(counter) + 1);
    return Number(counter);
}

std::int64_t Realm::Now() {
    // With 5000 stored and the machine at 4000 this gives 5000, so several calls in a row can
    // return the same time.
    const std::int64_t now = std::max(Clock::UtcNow().ToUnixMs(), Number(kLatestTime));
    SetNumber(kLatestTime, now);
    return now;
}

GameConfigTo Realm::CurrentContent() {
    GameConfigTo current = content;
    EventCalendar calendar(current);
    // The calendar starts again once it has run its length: with an epoch of 1000 and a length of
    // 500, 1499 keeps the epoch and 1500 becomes the new one.
    if (Number(kEpoch) == 0 || Now() >= Number(kEpoch) + calendar.Length()) SetNumber(kEpoch, Now());
    calendar.BeginAt(Number(kEpoch));
    return current;
}

const PlayerStateTO* Realm::FindPlayer(const std::string& clide) const {
    if (player.profile->clide == clide) return &player;
    const auto rival = std::ranges::find_if(rivals, [&](const auto& state) { return state.profile->clide == clide; });
    return rival == rivals.end() ? nullptr : &*rival;
}

void Realm::Stamp(NotificationTO& notification) {
    if (notification.timestamp == 0) notification.timestamp = Now();
    // The client sorts these as plain text.
    if (notification.sequencedTimestamp.empty())
        notification.sequencedTimestamp = fmt::format("{:013}-{:08}", notification.timestamp, Count("notifications"));
}

void Realm::Notify(NotificationTO notification) {
    Stamp(notification);
    outbox.notifications.push_back(std::move(notification));
}

}  // namespace bramble::sandbox
