#pragma once

#include "foundation/DateTime.h"

namespace bramble {

class UserProfile;

/// Asks the server to close the player's league once its time is up. The enrolment itself is in the profile.
class ActiveLeague {
public:
    explicit ActiveLeague(const UserProfile& owner) : profile(owner) {}

    bool CanNudge() const;
    void NudgeServerToFinishLeagueIfRequired();

private:
    const UserProfile& profile;
    /// On the device's clock.
    DateTime lastNudgedRewardTime;
};

}  // namespace bramble
