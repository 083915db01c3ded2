#pragma once

#include "economy/requirements/RequirementResult.h"

#include <vector>

namespace bramble {

class UserProfile;
struct HomelandTemplate;
struct RewardTokenTemplate;

// Which looks of the village the player may see and use. Lists are in content order.
class HomelandConfigHelper {
public:
    using Homelands = std::vector<const HomelandTemplate*>;

    HomelandConfigHelper() = delete;

    static bool IsVisibleInShop(const HomelandTemplate& homeland);
    static bool IsVisibleBecauseHasPurchasableUnlockToken(const RequirementResult& result);
    static bool CanSwitchToHomeland(const RequirementResult& result) { return result.success; }
    static bool IsEligible(const HomelandTemplate& homeland, UserProfile& profile);

    static Homelands GetVisibleHomelands(UserProfile& profile);
    static int FindNumberOfEligibleHomelands(UserProfile& profile);
    // The profile's homeland, or the default one when it names none that the content has.
    static const HomelandTemplate* FindCurrentHomeland(const UserProfile& profile);

    static bool RewardTokenUnlocksHomeland(const std::string& tokenId);
    static Homelands HomelandsUnlockedByToken(const std::string& tokenId);
    static std::vector<const RewardTokenTemplate*> GetPurchasableTokensNotOwnedForHomeland(
        const HomelandTemplate& homeland, const UserProfile& profile);
};

}  // namespace bramble
