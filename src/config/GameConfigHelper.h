#pragma once

#include <optional>
#include <string>
#include <vector>

#include "config/GameConfig.h"
#include "world/TilePosition.h"

namespace bramble {

/// Questions about single content records.
class GameConfigHelper {
public:
    // Each of these parses a comma list once and keeps the result in the record.
    static const std::vector<StateContext>& GetContexts(TriggerTemplate& trigger);
    static const std::vector<std::string>& GetRequiredFlags(TriggerTemplate& trigger);
    static const std::vector<std::string>& GetNotFlags(TriggerTemplate& trigger);
    static const std::vector<int>& GetAbGroups(TriggerTemplate& trigger);
    static const std::vector<std::string>& GetRequiredFlags(ButtonFlag& button);

    /// A trigger that names no group is for all of them.
    static bool MatchesAbGroup(TriggerTemplate& trigger, int group);

    static ClanPerkType GetPerkType(ClanLevel& level);
    static ClanPerkType GetPerkTypeFromName(const std::string& name);

    static std::string GetLocalName(const InAppPurchaseTemplate& iap);
    static std::string GetLocalDescription(const InAppPurchaseTemplate& iap);
    static std::string GetLocalName(const Collectable* collectable);
    static std::string GetLocalName(const CollectableGroup& group);

    static const Collectable* FindCollectableById(const CollectableGroup& group, const std::string& id);
    static bool CanClaimRewardByProfile(const CollectableGroup& group, const UserProfile& profile);
    /// The reward with the highest honour threshold that the player meets.
    static const CollectableGroupReward* GetRewardForProfile(const CollectableGroup& group, const UserProfile& profile);

    static Cost GetCostForVariation(const EntityVariationTemplateWrapper& variation);

    // A building with a duration of zero never expires. An empty `collectableGroupId` means no group.
    static TimeSpan GetTicksForDays(float timerDays);
    static TimeSpan GetTimeThatBuildingLasts(const std::string& buildingId, float timerDays);
    /// Places a reward building near the middle of the screen, in place of the group's earlier one. Null without room.
    static TileEntity* AddTimedBuildingAutoPlace(UserProfile& profile, const std::string& buildingId, float timerDays,
                                                 const std::string& collectableGroupId = {});
    static TileEntity* AddTimedBuilding(UserProfile& profile, const BuildingTemplate& building, TilePosition position,
                                        const std::string& collectableGroupId, TimeSpan duration);
};

}  // namespace bramble
