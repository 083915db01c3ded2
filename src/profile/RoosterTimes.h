#pragma once

#include <string>
#include "foundation/DateTime.h"

namespace bramble {

class BuildingTemplate;
class UserProfile;

/// The numbers end up in preference keys.
enum class RoosterType { BattleLog = 1, Chat = 2, GlobalChat = 3 };

/// What the unread badges ("roosters") count from: when the player last looked at a list, and how many buildings of a
/// type the shop has already offered. All of it is kept in the preferences of this device.
class RoosterTimes {
public:
    static std::string GetPrefString(RoosterType type);
    static std::string GetCountPrefString(const std::string& type);

    static void SetRoosterTimeToNow(RoosterType type);
    static void SetRoosterTime(RoosterType type, DateTime time);
    /// The maximum date for a list that was never opened, so that nothing counts as newer.
    static DateTime GetRoosterTime(RoosterType type);
    static bool HasRoosterTime(RoosterType type);

    static void SetRoosterCount(const std::string& type, int count);
    static int GetRoosterCount(const std::string& type);
    static bool HasRoosterCount(const std::string& type) { return GetRoosterCount(type) > 0; }

    /// How many more the castle allows than when the player last saw the item.
    static int GetRoosterCountForBuildingTemplate(const BuildingTemplate& building, UserProfile& profile);
    static int GetRoosterCountForBuildingCategory(const std::string& category, UserProfile& profile);
    static void SetSeenBuildingTemplate(const BuildingTemplate& building, UserProfile& profile);
    static void SetSeenBuildingCategory(const std::string& category, UserProfile& profile);
};

}  // namespace bramble
