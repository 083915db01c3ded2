#pragma once

#include <functional>
#include <optional>

#include "sandbox/Realm.h"

// Raids on the player, which a rival fights while the player is away. The stand-in applies no game rules, so the
// client's own battle fights them, before the login that brings the news.
namespace bramble::sandbox {

/// A rival's canned army, against the village as the player left it.
struct DueRaid {
    PlayerStateTO attacker;
    /// The player's village, with what each side stands to win or lose.
    PlayerRivalTO defender;
    std::vector<BattleInputTO> inputs;
    std::int64_t attackTime = 0;
};

struct FoughtRaid {
    BattleResultTO result;
    BattleReplayTO replay;
};

using RaidFighter = std::function<std::optional<FoughtRaid>(const DueRaid&)>;

/// At most one raid for each absence long enough, and only on a player who raids too.
std::optional<DueRaid> RaidDueOnPlayer(Realm& realm);
/// Into the log, with its replay, its loot taken from the player and its honour given or taken.
void RecordRaidOnPlayer(Realm& realm, const DueRaid& raid, FoughtRaid fought);

}  // namespace bramble::sandbox
