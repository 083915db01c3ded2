#pragma once

#include "foundation/EnumNames.h"

namespace bramble {

/// How the player came to ask for a clan, for analytics.
BRAMBLE_NAMED_ENUM(ClanJoinType, Recruiting, Recommended, Created, Friend, Search, Leaderboard, ClanWarLeaderboard,
                   Contest, Unknown, Profile);

}  // namespace bramble
