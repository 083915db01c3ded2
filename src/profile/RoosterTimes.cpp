/*
 * Keeps badge state in the preferences: one time for each kind of list and one count for each
 * building type. A shop badge is the current cap less the stored count, and marking an item as
 * seen stores the cap, which brings the badge to 0 until the cap rises. Both steps apply the same
 * test of what is on offer.
 */
#include "profile/RoosterTimes.h"

#include "config/BuildingTemplate.h"
#include "config/GameConfig.h"
#include "economy/requirements/RequirementChecker.h"
#include "economy/requirements/RequirementFailedReason.h"
#include "foundation/DateUtils.h"
#include "foundation/ServerTime.h"
#include "platform/system/Preferences.h"
#include "profile/UserProfile.h"

namespace bramble {
namespace {

// A building that fails only on its cost still counts as on offer. A failed result must carry a
// reason, since it is read without a test.
bool IsOnOffer(const BuildingTemplate& building, UserProfile& profile) {
    const RequirementResult result = RequirementChecker::CanBuyBuilding(profile, building);
    return result.success || result.reason->IsCostRelated();
}

int CapOf(const BuildingTemplate& building, const UserProfile& profile) {
    return profile.config().GetCapOfTemplateTypeByComamndCenterLevel(building.type, profile.GetCommandCenterLevel());
}

// Counting and marking both use this list, so seeing a category clears the same items that its
// badge adds up.
std::vector<const BuildingTemplate*> ShopItemsIn(const std::string& category, const UserProfile& profile) {
    return profile.config().FindAllBuildingTemplesWithLevel(1, category, true);
}

}  // namespace

// `Chat` gives "pref.rooster2". Renumbering the enum would make a list read another one's time.
std::string RoosterTimes::GetPrefString(RoosterType type) {
    return "pref.rooster" + std::to_string(static_cast<int>(type));
}

std::string RoosterTimes::GetCountPrefString(const std::string& type) { return "pref.roosterC" + type; }

void RoosterTimes::SetRoosterTimeToNow(RoosterType type) { SetRoosterTime(type, ServerTime::Now()); }

void RoosterTimes::SetRoosterTime(RoosterType type, DateTime time) {
    Preferences::SetInt(GetPrefString(type), DateUtils::DateTimeToUnixMSTimestampSeconds(time));
}

DateTime RoosterTimes::GetRoosterTime(RoosterType type) {
    const int seconds = Preferences::GetInt(GetPrefString(type));
    // A missing value and a stored 0 both mean that no time was set.
    return seconds > 0 ? DateUtils::UnixTimeStampSecondsToDateTime(seconds) : DateTime::MaxValue();
}

bool RoosterTimes::HasRoosterTime(RoosterType type) { return Preferences::GetInt(GetPrefString(type)) > 0; }

void RoosterTimes::SetRoosterCount(const std::string& type, int count) {
    Preferences::SetInt(GetCountPrefString(type), count);
}

int RoosterTimes::GetRoosterCount(const std::string& type) { return Preferences::GetInt(GetCountPrefString(type)); }

int RoosterTimes::GetRoosterCountForBuildingTemplate(const BuildingTemplate& building, UserProfile& profile) {
    // A cap of 5 with 3 stored gives 2. If the cap has dropped to 2, the difference of -1 becomes
    // 0.
    return IsOnOffer(building, profile) ? std::max(0, CapOf(building, profile) - GetRoosterCount(building.type)) : 0;
}

int RoosterTimes::GetRoosterCountForBuildingCategory(const std::string& category, UserProfile& profile) {
    int count = 0;
    for (const BuildingTemplate* building : ShopItemsIn(category, profile)) {
        count += GetRoosterCountForBuildingTemplate(*building, profile);
    }
    return count;
}

void RoosterTimes::SetSeenBuildingTemplate(const BuildingTemplate& building, UserProfile& profile) {
    // A building not on offer keeps its old count, so its badge can still appear once it is
    // unlocked.
    if (IsOnOffer(building, profile)) SetRoosterCount(building.type, CapOf(building, profile));
}

void RoosterTimes::SetSeenBuildingCategory(const std::string& category, UserProfile& profile) {
    for (const BuildingTemplate* building : ShopItemsIn(category, profile)) SetSeenBuildingTemplate(*building, profile);
}

}  // namespace bramble
