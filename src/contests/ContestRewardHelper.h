#pragma once

#include <string>
#include <string_view>

#include "contests/PositionRange.h"
#include "foundation/EnumNames.h"
#include "foundation/TimeSpan.h"
#include "proto/RecordsFwd.h"
#include "world/TilePosition.h"

namespace bramble {

class BuildingTemplate;
class UserProfile;

BRAMBLE_NAMED_ENUM(ContestRewardType, Building, Currency, ContestUnlock, Unknown);

/// Classifies and names the rewards of contests. The server grants them; the client only shows them.
struct ContestRewardHelper {
    using Reward = const ContestRewardTemplate&;

    static constexpr char BUILDING[] = "building";
    static constexpr char CURRENCY[] = "currency";
    static constexpr char CONTEST_UNLOCK[] = "contestUnlock";

    static ContestRewardType GetRewardType(std::string_view text);
    static ContestRewardType GetRewardType(Reward reward);
    static bool IsRewardOfType(Reward reward, ContestRewardType type) { return GetRewardType(reward) == type; }
    static bool IsBuilding(Reward reward) { return IsRewardOfType(reward, ContestRewardType::Building); }
    static bool IsCurrency(Reward reward) { return IsRewardOfType(reward, ContestRewardType::Currency); }
    static bool IsContestUnlock(Reward reward) { return IsRewardOfType(reward, ContestRewardType::ContestUnlock); }
    static bool IsRewardHomelandUnlock(Reward reward);
    /// A token that only admits to a further contest is neither shown nor claimed.
    static bool IsVisibleReward(Reward reward) { return !IsContestUnlock(reward) || IsRewardHomelandUnlock(reward); }
    static bool RewardRequiresManualClaim(Reward reward) { return IsVisibleReward(reward); }
    static bool IsPremiumCurrency(Reward reward);
    static bool IsOnyxCurrency(Reward reward);
    static bool IsNonPremiumCurrency(Reward reward) { return IsCurrency(reward) && !IsPremiumCurrency(reward); }

    static PositionRange GetPositionRange(Reward reward);
    static std::string GetRewardName(Reward reward);
    static std::string GetRewardDesc(Reward reward);
    static const BuildingTemplate* GetBuildingForReward(Reward reward);
    static int GetDiamondsForReward(Reward reward);

    /// Places a prize that is taken away again after `duration`.
    static void AddTimedBuilding(UserProfile& profile, const BuildingTemplate& building, TilePosition position,
                                 TimeSpan duration);
};

}  // namespace bramble
