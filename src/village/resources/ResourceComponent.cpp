/*
 * Keeps the loot account of a building during a battle. OfferAsLoot fixes what can be stolen,
 * after which hits and the final remainder draw on that figure through amountStolen, leaving the
 * resource amount itself unchanged.
 */
#include "village/resources/ResourceComponent.h"

#include "foundation/Logger.h"
#include "foundation/Rounding.h"

namespace bramble {

void ResourceComponent::CalculateStealableAmount(float, float) {
    Logger::ErrorCh(LogChannels::Battle, ErrorCode::UNIMPLEMENTED_FEATURE,
                    "Trying to set resource ratio on building that doesn't handle it");
}

void ResourceComponent::OfferAsLoot(float ratio) {
    battleCap = TruncateToInt(static_cast<float>(GetResourceCap()) * ratio);
    stealableAmount = TruncateToInt(static_cast<float>(GetResourceAmount()) * ratio);
    battleMode = true;
}

// The fraction is carried from hit to hit, or many weak hits would steal nothing.
int ResourceComponent::StealForDamage(float damage) {
    // With 10 stealable and hits of 0.25, the first is due 2.5, steals 2 and carries 0.5; the
    // second is due 3.0 and steals 3.
    const float due = stealRounding + static_cast<float>(stealableAmount) * damage;
    int stolen = TruncateToInt(due);
    stealRounding = due - static_cast<float>(stolen);
    // Once the loot runs out, the leftover fraction is dropped too.
    if (const int left = stealableAmount - amountStolen; stolen > left) {
        stolen = left;
        stealRounding = 0.0f;
    }
    amountStolen += stolen;
    return stolen;
}

// Marks everything as stolen, so a second call returns 0.
int ResourceComponent::StealRemainder() {
    const int left = stealableAmount - amountStolen;
    amountStolen = stealableAmount;
    return left;
}

int ResourceComponent::GetResourceAmountForDisplay() const {
    return battleMode ? stealableAmount - amountStolen : GetResourceAmount();
}

int ResourceComponent::GetResourceCapForDisplay() const { return battleMode ? battleCap : GetResourceCap(); }

}  // namespace bramble
