#pragma once

#include "proto/state/Identity.pb.h"

#include <string>
#include <vector>

namespace bramble {

/// A player in a list of friends.
struct CombinedProfile {
    CombinedProfile() = default;
    explicit CombinedProfile(const FriendProfileTO& to)
        : clide(to.clide), lastNode(to.lastActiveNodeId), honour(to.trophy), clanName(to.clanName), level(to.level) {}

    std::string clide;
    /// The campaign node that the player was last active on.
    std::string lastNode;
    int honour = 0;
    std::string clanName;
    int level = 0;
};

struct CombinedProfileList {
    std::vector<CombinedProfile> profiles;
};

}  // namespace bramble
