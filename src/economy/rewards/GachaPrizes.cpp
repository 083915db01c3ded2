/*
 * Stores a drawn prize in the profile, looks it up in the config and tracks it as an economy
 * event.
 */
#include "economy/rewards/GachaPrizes.h"

#include "app/GameManager.h"
#include "config/GameConfig.h"
#include "economy/EconomyEvent.h"
#include "foundation/Containers.h"
#include "profile/UserProfile.h"

namespace bramble {

const GachaRewardTemplate* RecordGachaPrize(const std::string& gachaId, const std::string& prizeId,
                                            const std::string& analyticsEvent) {
    // Done before the lookup, so the profile is told even of a prize that the config does not
    // list.
    if (UserProfile* profile = GameManager::profile()) profile->UpdateGachaClaimPrize(gachaId, prizeId);
    const GachaRewardTemplate* prize = FindIf(GameManager::gameConfig()->gachaRewards(), [&](const auto& reward) {
        return reward.gachaId == gachaId && reward.id == prizeId;
    });
    // The item name joins chest and reward: chest "c1" with reward object "gem" is tracked as
    // "c1_gem".
    if (prize)
        EconomyEvent(analyticsEvent).Item(gachaId + "_" + prize->rewardObject).Quantity(prize->rewardQuantity).Track();
    return prize;
}

}  // namespace bramble
