#pragma once

#include <string>

#include "foundation/DateTime.h"

namespace bramble {

class UserProfile;

/// Players of more than two years' standing have their name shown in gold.
struct PlayerAniversaryUtils {
    static bool HasSecondYearAniversary(DateTime creationTime);
    /// With label markup. Empty for a player who has no name yet.
    static std::string GetUserNameWithAniversaryColours(const UserProfile& profile);
};

}  // namespace bramble
