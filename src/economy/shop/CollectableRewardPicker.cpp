/*
 * Chooses the collectable that a raid puts at stake and decides afterwards whether the attacker
 * gets it. The pick is made before the battle from the ids that the attacker lacks, with a
 * weighted draw over all content as the fallback. The caller keeps the pick and passes it back
 * once the battle has an outcome; nothing here adds it to a profile.
 */
#include "economy/shop/CollectableRewardPicker.h"

#include "app/GameManager.h"
#include "battle/BattleOutcome.h"
#include "config/GameConfig.h"
#include "economy/shop/UserCollectables.h"
#include "foundation/Logger.h"
#include "foundation/NonBattleRandomGenerator.h"
#include "profile/UserProfile.h"

namespace bramble {

RewardedCollectable CollectableRewardPicker::PickCollectablePreBattle(UserProfile& attacker, UserProfile& defender,
                                                                      const std::string& forcedGroupId) {
    const GameConfig& config = *GameManager::gameConfig();
    std::vector<std::string> wanted;
    if (forcedGroupId.empty()) {
        wanted = attacker.Collectables().FilterNotOwnedCollectableIdsUsing(defender.Collectables());
    } else if (const CollectableGroup* group = config.GetCollectableGroupById(forcedGroupId)) {
        wanted = attacker.Collectables().FilterNotOwnedCollectableIdsUsing(group->collectables);
    }
    // Reached when the attacker lacks nothing on offer, and also when the forced group id is
    // unknown, as wanted then stays empty. This draw may give a collectable that the attacker
    // already owns, or null.
    if (wanted.empty()) return {GetRandom(config.GetAllCollectables()), false};

    const std::string id = NonBattleRandomGenerator::GetInstance().ChooseRandomFromArray(wanted);
    const Collectable* collectable = config.FindCollectableById(id);
    if (!collectable)
        Logger::ErrorCh(LogChannels::Config, ErrorCode::CMS_ERROR,
                        fmt::format("Couldn't find collectable with id {}", id));
    // A forced pick comes from the group's list rather than the defender's, so it does not count
    // as stolen.
    return {collectable, forcedGroupId.empty()};
}

const Collectable* CollectableRewardPicker::GetRandom(const std::vector<const Collectable*>& collectables) {
    struct Weighted {
        float Probability() const { return collectable->probability; }
        const Collectable* collectable;
    };
    std::vector<Weighted> table;
    for (const Collectable* collectable : collectables) table.push_back({collectable});
    const Weighted* picked = ProbabilityUtils::GetRandom(table);
    return picked ? picked->collectable : nullptr;
}

std::optional<RewardedCollectable> CollectableRewardPicker::AwardCollectablePostBattle(
    const BattleOutcome& outcome, const std::optional<RewardedCollectable>& atStake) {
    return outcome.castleDestroyed ? atStake : std::nullopt;
}

}  // namespace bramble
