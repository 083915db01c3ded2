#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "proto/content/GameConfig.pb.h"
#include "proto/state/Notifications.pb.h"
#include "proto/state/PlayerState.pb.h"

namespace bramble::sandbox {

/// All that the stand-in knows: the content, the one player, the authored rivals, and whatever records the answers
/// keep. The player and the records are saved together, in one file, before any answer leaves.
class Realm {
public:
    /// Reads the built-in resources, so it must be made on the main thread. A save that cannot be read is set aside,
    /// and the player starts afresh.
    explicit Realm(std::filesystem::path saveFile);

    /// Unix milliseconds. It never runs backwards, whatever happens to the machine's date.
    std::int64_t Now();
    /// The content with its events moved into the present.
    GameConfigTo CurrentContent();
    /// The player or a rival; null for anybody else.
    const PlayerStateTO* FindPlayer(const std::string& clide) const;

    // Records under names of the answers' choosing, such as "raid/ongoing".
    template <class Record>
    std::optional<Record> Load(const std::string& name) const {
        const auto found = records.find(name);
        return found == records.end() ? std::nullopt : std::optional(Decode<Record>(found->second));
    }
    template <class Record>
    void Store(const std::string& name, const Record& record) {
        records[name] = Encode(record);
    }
    void Erase(const std::string& name) { records.erase(name); }
    /// 1, 2, 3... over the life of the save.
    std::int64_t Count(const std::string& counter);

    /// Fills in a missing time and identity.
    void Stamp(NotificationTO& notification);
    /// It is stamped, and rides on the next answer to an audit batch or a sync.
    void Notify(NotificationTO notification);
    NotificationsTO TakeNotifications() { return std::exchange(outbox, {}); }

    /// Throws when the file cannot be written, which leaves the last save whole.
    void Save();

    /// As authored.
    GameConfigTo content;
    PlayerStateTO player;
    std::vector<PlayerStateTO> rivals;

private:
    bool ReadSave(const std::string& bytes);
    std::int64_t Number(const std::string& name) const;
    void SetNumber(const std::string& name, std::int64_t value) { records[name] = std::to_string(value); }

    std::filesystem::path saveFile;
    std::map<std::string, std::string> records;
    NotificationsTO outbox;
};

}  // namespace bramble::sandbox
