/*
 * Tells the player that the wait between troop requests is still running and offers to pay it off.
 * The price is fixed on construction, while the remaining time is read afresh whenever the texts
 * are built. A click checks the price, asks for confirmation, and then skips the wait and makes
 * the request.
 */
#include "social/donations/RequestedTroopRecentlyReason.h"

#include "app/GameManager.h"
#include "economy/EconomyPresenter.h"
#include "economy/requirements/RequirementChecker.h"
#include "foundation/Guarded.h"
#include "foundation/Presenter.h"
#include "profile/UserProfile.h"
#include "social/donations/DonationCommands.h"

namespace bramble {

RequestedTroopRecentlyReason::RequestedTroopRecentlyReason(UserProfile& profile)
    : RequirementFailedReason({.prefix = "RequestedTroopsRecently",
                               .viewAsset = ReasonTraits::kWithCost,
                               .overwritesButtonText = false,
                               .costRelated = true}),
      profile(&profile),
      cost(SkipTroopRequestAlgorithm::GetCostToSkipCurrentTroopRequestTime(profile), ResourceTypes::Premium) {}

Replacements RequestedTroopRecentlyReason::GetReplacements() const {
    return {{"cost", cost.GetLocalString()}, {"time", profile ? profile->GetTimeStringUntilCanRequestTroops() : ""}};
}

ButtonOutcome RequestedTroopRecentlyReason::OnButtonClicked(int) {
    UserProfile* player = profile.Get();
    if (!player) return {};
    // The price is captured by value and the dialog's own object not at all, so the callback does
    // not depend on this reason still existing when the player confirms.
    const auto skipAndRequest = Guarded(player, [player, price = cost] {
        // The skip must come first: it clears the request time that the new request then sets. The
        // other way round, the new wait would be wiped out.
        SkipTroopRequestCommand(*player, price).execute();
        RequestTroopsCommand().execute();
        GameManager::instance().SendCachedAuditChanges();
    });
    RequirementFlow::TryOperation(
        RequirementChecker::PriceCheck(*player, cost, PurchaseAnalyticContext::SkipRequestTroops),
        [amount = cost.amount, skipAndRequest] {
            Presenter<EconomyPresenter>().ConfirmPremiumSpend(amount, skipAndRequest);
        });
    return {};
}

}  // namespace bramble
