#pragma once

#include "economy/requirements/RequirementFailedReason.h"
#include "foundation/Ref.h"

namespace bramble {

class UserProfile;

/// The wait between two troop requests is not over. Its button pays to skip the wait, and makes the request.
class RequestedTroopRecentlyReason : public RequirementFailedReason {
public:
    explicit RequestedTroopRecentlyReason(UserProfile& profile);

    Replacements GetReplacements() const override;
    bool ShouldHaveOkButton(int) const override { return true; }
    Cost GetButtonCost(int) const override { return cost; }
    ButtonOutcome OnButtonClicked(int index) override;

private:
    Ref<UserProfile> profile;
    /// The price that was shown holds for as long as the dialog is open.
    Cost cost;
};

}  // namespace bramble
