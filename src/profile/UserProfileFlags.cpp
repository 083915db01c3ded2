/*
 * Keeps the onboarding flags, which are strings that have to read as whole numbers, and answers
 * permission questions from a bit mask. AddOnboardingFlags skips known and unreadable flags,
 * stores the rest and then informs triggers, analytics and listeners, with the number's sign
 * deciding whether a save follows.
 */
#include <charconv>

#include "app/GameManager.h"
#include "config/GameConfig.h"
#include "foundation/Containers.h"
#include "foundation/Logger.h"
#include "profile/ProfileCommands.h"
#include "profile/UserProfile.h"
#include "proto/state/Profile.pb.h"
#include "telemetry/Analytics.h"
#include "triggers/TriggersManager.h"

namespace bramble {
namespace {

// Bits of permissionsFlag, so they combine: a value of 3 makes a user both a logging user and an
// admin.
constexpr int kLoggingUserBit = 1;
constexpr int kAdminBit = 2;

// Flags from 0 up are saved, those down to this one last for one stay in a world, and lower ones until the next login.
constexpr int kLowestSessionFlag = -999;

// The whole text has to be consumed: "12" gives 12, while "12a", an empty string or a number too
// large for int gives nullopt.
std::optional<int> FlagValue(const std::string& flag) {
    int value = 0;
    const char* end = flag.data() + flag.size();
    const auto parsed = std::from_chars(flag.data(), end, value);
    return parsed.ec == std::errc() && parsed.ptr == end ? std::optional(value) : std::nullopt;
}

}  // namespace

void UserProfile::AddOnboardingFlags(const std::vector<std::string>& flags) {
    bool added = false;
    bool needsSave = false;
    // A copy, since a trigger may add flags while we are in the loop.
    for (const std::string& flag : std::vector(flags)) {
        if (HasOnboardingFlag(flag)) continue;
        const auto value = FlagValue(flag);
        if (!value) {
            Logger::ErrorCh(LogChannels::Triggers, ErrorCode::CMS_ERROR, "Onboarding flag is not a number: ", flag);
            continue;
        }
        // Stored before the triggers hear of it, so a nested call with the same flag finds it
        // present and skips it.
        onboardingFlags.push_back(flag);
        GameManager::Triggers()->OnboardingFlagAdded(flag);
        Analytics::TrackEvent("OnboardingFlag", {{"item_id", flag}});
        added = true;
        needsSave = needsSave || *value >= 0;
    }
    // One save covers the whole batch: adding "-5" and "12" saves once, adding only "-5" does not
    // save.
    if (needsSave) SaveOnboardingFlagsCommand(*this).execute();
    if (added) {
        GameManager::Triggers()->ProcessTriggers();
        OnFlagsChanged.Raise();
    }
    // An offer may have been waiting for one of these flags.
    GetActivePackTemplate();
}

bool UserProfile::HasOnboardingFlag(const std::string& flag) const { return Contains(onboardingFlags, flag); }

std::vector<int> UserProfile::GetPersistentOnboardingFlags() const {
    std::vector<int> values;
    for (const std::string& flag : onboardingFlags) {
        if (const auto value = FlagValue(flag); value && *value >= 0) values.push_back(*value);
    }
    return values;
}

// Removes -1 down to -999; -1000 and 0 both stay.
void UserProfile::ClearSessionFlags() {
    std::erase_if(onboardingFlags, [](const std::string& flag) {
        const auto value = FlagValue(flag);
        return value && *value < 0 && *value >= kLowestSessionFlag;
    });
}

bool UserProfile::IsLoggingUser() const { return (permissionsFlag & kLoggingUserBit) != 0; }

bool UserProfile::IsAdmin() const { return (permissionsFlag & kAdminBit) != 0; }

bool UserProfile::IsDebugUser() const { return IsAdmin() || GameManager::instance().debugUser; }

bool UserProfile::IsAdvancedUser() const {
    // Debug users need only the setting. For others, any requirement text except exactly "false"
    // lets them in.
    return settings->advancedMode && (IsDebugUser() || config().globalSettings().advancedPlayerRequirement != "false");
}

}  // namespace bramble
