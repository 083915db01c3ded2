/*
 * Answers which homelands a player may see, use or unlock by filtering the content's list anew on
 * each call. The list queries share one scan and differ in the test that they hand to it. Being
 * visible and being eligible are separate questions: a homeland can be on show while the token
 * that unlocks it is still to be bought.
 */
#include "economy/shop/HomelandConfigHelper.h"

#include "app/GameManager.h"
#include "config/GameConfig.h"
#include "economy/requirements/ProgressReasons.h"
#include "economy/requirements/RequirementChecker.h"
#include "foundation/Containers.h"
#include "profile/UserProfile.h"

namespace bramble {
namespace {

// The result points at the config's own templates and does not copy them, so it must not be kept
// beyond the life of that config.
template <class Predicate>
HomelandConfigHelper::Homelands HomelandsWhere(Predicate matches) {
    HomelandConfigHelper::Homelands found;
    for (const HomelandTemplate& homeland : GameManager::gameConfig()->homelands()) {
        if (matches(homeland)) found.push_back(&homeland);
    }
    return found;
}

}  // namespace

bool HomelandConfigHelper::IsVisibleInShop(const HomelandTemplate& homeland) { return homeland.hideInShop <= 0; }

bool HomelandConfigHelper::IsVisibleBecauseHasPurchasableUnlockToken(const RequirementResult& result) {
    // Null when the refusal has some other reason, so a homeland that is blocked by more than a
    // token on sale does not pass.
    const auto* missingToken = result.ReasonAs<NoUnlockTokenReason>();
    return result.success || (missingToken && missingToken->IsTokenPurchasable());
}

bool HomelandConfigHelper::IsEligible(const HomelandTemplate& homeland, UserProfile& profile) {
    return CanSwitchToHomeland(RequirementChecker::CanSwitchToHomeland(profile, homeland));
}

HomelandConfigHelper::Homelands HomelandConfigHelper::GetVisibleHomelands(UserProfile& profile) {
    return HomelandsWhere([&](const HomelandTemplate& homeland) {
        if (RequirementChecker::debugSkipCheck()) return true;
        if (!IsVisibleInShop(homeland)) return false;
        // Only homelands with this tag depend on the requirement check; the others are listed even
        // if the player cannot switch to them yet.
        return !Contains(homeland.tags, "hideIfNotEligible") ||
               IsVisibleBecauseHasPurchasableUnlockToken(RequirementChecker::CanSwitchToHomeland(profile, homeland));
    });
}

// Counts what the player can switch to now. A homeland whose token is merely for sale is left out
// here, though GetVisibleHomelands lists it.
int HomelandConfigHelper::FindNumberOfEligibleHomelands(UserProfile& profile) {
    const auto eligible = [&](const auto& homeland) {
        return homeland.hideInShop == 0 && IsEligible(homeland, profile);
    };
    return static_cast<int>(HomelandsWhere(eligible).size());
}

const HomelandTemplate* HomelandConfigHelper::FindCurrentHomeland(const UserProfile& profile) {
    const HomelandTemplate* chosen = GameManager::gameConfig()->FindHomelandById(profile.Homeland);
    // Still null if the content has no homeland with this id.
    return chosen ? chosen : GameManager::gameConfig()->FindHomelandById("default");
}

bool HomelandConfigHelper::RewardTokenUnlocksHomeland(const std::string& tokenId) {
    return !HomelandsUnlockedByToken(tokenId).empty();
}

HomelandConfigHelper::Homelands HomelandConfigHelper::HomelandsUnlockedByToken(const std::string& tokenId) {
    return HomelandsWhere([&](const auto& homeland) { return Contains(homeland.tokensRequired, tokenId); });
}

std::vector<const RewardTokenTemplate*> HomelandConfigHelper::GetPurchasableTokensNotOwnedForHomeland(
    const HomelandTemplate& homeland, const UserProfile& profile) {
    std::vector<const RewardTokenTemplate*> forSale;
    for (const std::string& id : homeland.tokensRequired) {
        if (profile.HasRewardToken(id)) continue;
        const RewardTokenTemplate* token = GameManager::gameConfig()->FindRewardTokenById(id);
        // Unknown ids and tokens without a positive price are dropped, so an empty result does not
        // prove that the player owns all the required tokens.
        if (token && token->purchasePrice > 0) forSale.push_back(token);
    }
    return forSale;
}

}  // namespace bramble
