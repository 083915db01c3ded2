#pragma once

#include "army/training/BalancedSkipMapResult.h"

namespace bramble {

class UserProfile;

// One troop type across all working halls.
struct SharedProductionStatus {
    int owned = 0;
    int queued = 0;       // waiting or in training
    int productions = 0;  // in training, with room in the army
    int total = 0;
    float percent = 0.0f;
};

// Lets the player treat all training halls as one queue. It stores nothing: the halls' own queues are the truth.
class SharedTroopQueueHelper {
public:
    SharedTroopQueueHelper() = delete;

    // Into the hall that will be free soonest. True when the unit was queued at once.
    static bool Queue(UserProfile& profile, const TroopTemplate& troop, bool skipSound);
    // From the busiest hall that holds the type.
    static void DeQueue(UserProfile& profile, const TroopTemplate& troop);

    static SharedProductionStatus GetProductionStatus(UserProfile& profile, const TroopTemplate& troop);
    static int GetMaxTimeRemaining(UserProfile& profile, bool includeSpells);
    static TroopProductionComponent* FindSpellBuilding(UserProfile& profile);

    static int GetTotalPremiumSkipCost(UserProfile& profile, bool includeSpells);
    // The caller has checked that the player can pay.
    static void PayToSkipAll(UserProfile& profile, bool includeSpells);
    static BalancedSkipMapResult GetBalancedSkipAmountMap(UserProfile& profile);
};

}  // namespace bramble
