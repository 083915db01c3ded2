#pragma once

#include "proto/state/Contests.pb.h"

namespace bramble {

/// The order of a tournament or league room.
inline bool RanksBefore(const PlayerTournamentTO& a, const PlayerTournamentTO& b) {
    return a.score != b.score ? a.score > b.score : a.tiebreaker.compare(b.tiebreaker) < 0;
}

}  // namespace bramble
