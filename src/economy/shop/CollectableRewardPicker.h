#pragma once

#include <optional>
#include <string>
#include <vector>

namespace bramble {

class BattleOutcome;
class UserProfile;
struct Collectable;

// The collectable at stake in one raid.
struct RewardedCollectable {
    const Collectable* collectable = nullptr;
    bool stolen = false;  // picked from the defender's own collection
};

// Draws from the everyday generator, never the battle's: the pick is recorded, not replayed.
class CollectableRewardPicker {
public:
    CollectableRewardPicker() = delete;

    // forcedGroupId is empty unless the player searched for a battle for one group.
    static RewardedCollectable PickCollectablePreBattle(UserProfile& attacker, UserProfile& defender,
                                                        const std::string& forcedGroupId);
    // By weight. What the weights lack of 1 is the chance of nothing.
    static const Collectable* GetRandom(const std::vector<const Collectable*>& collectables);
    // Only destroying the castle wins it.
    static std::optional<RewardedCollectable> AwardCollectablePostBattle(
        const BattleOutcome& outcome, const std::optional<RewardedCollectable>& atStake);
};

}  // namespace bramble
