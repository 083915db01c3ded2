#pragma once

#include "foundation/Tracked.h"
#include "proto/state/PlayerState.pb.h"

namespace bramble {
class UserProfile;
}

namespace bramble::sandbox {

/// A real server works the player's state out from the records of their actions. The stand-in cannot, so this sends it
/// the whole state along with every timed batch, and when the game pauses or quits.
class Keeper : public Tracked {
public:
    /// Adds it to the client, for as long as the application runs.
    static void Install();
    /// All that a login must bring back.
    static PlayerStateTO Capture(const UserProfile& player);

    Keeper();

private:
    void FollowHub();
    static void Save();
};

}  // namespace bramble::sandbox
