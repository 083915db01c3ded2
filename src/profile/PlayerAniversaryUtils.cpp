/*
 * Tests whether an account is old enough for a coloured name and, if so, puts the name into a
 * colour format.
 */
#include "profile/PlayerAniversaryUtils.h"

#include "app/GameManager.h"
#include "config/GameConfig.h"
#include "config/Lang.h"
#include "foundation/ServerTime.h"
#include "foundation/StringUtils.h"
#include "profile/UserProfile.h"

namespace bramble {

// Exactly 730 days is not enough, and with the feature switched off the answer is false for any
// age.
bool PlayerAniversaryUtils::HasSecondYearAniversary(DateTime creationTime) {
    return GameManager::gameConfig()->FeatureEnabled(FeatureFlags::TwoYearAniversaryNameColour) &&
           ServerTime::Now() - creationTime > TimeSpan::FromDays(730);
}

std::string PlayerAniversaryUtils::GetUserNameWithAniversaryColours(const UserProfile& profile) {
    std::string name = profile.HasUsername() ? profile.username() : std::string();
    if (profile.ProfileType == UserProfileType::BattleNode || !HasSecondYearAniversary(profile.creationTime))
        return name;
    // A name "Player1" in the fallback format becomes "[FFBA00]Player1[-]".
    const std::string format =
        Lang::GetString("two_year_aniversary_color_format_do_not_translate", std::string("[FFBA00]{0}[-]"));
    return StringUtils::ReplaceAll(format, "{0}", name);
}

}  // namespace bramble
