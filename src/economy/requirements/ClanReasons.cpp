/*
 * Answers a refused attempt to join a clan with a separate prompt; when that closes, the building
 * of the needed type is highlighted.
 */
#include "economy/requirements/ClanReasons.h"

#include "economy/EconomyPresenter.h"
#include "economy/requirements/RequirementsHelper.h"
#include "foundation/Presenter.h"
#include "profile/UserProfile.h"

namespace bramble {

CantJoinAllianceReason::CantJoinAllianceReason(UserProfile& profile, std::string type)
    : RequirementFailedReason({.prefix = "CantJoinAlliance"}), profile(profile), type(std::move(type)) {}

// Nothing keeps this reason while the prompt is up, so the handler takes copies.
bool CantJoinAllianceReason::ShowCustomDialog(const RequirementCallbacks& callbacks) {
    Presenter<EconomyPresenter>().ShowJoinAlliancePrompt(
        [player = profile, needed = type, onBreak = callbacks.breakCallback] {
            OnDialogClose(player.Get(), needed, onBreak);
        });
    return true;
}

void CantJoinAllianceReason::OnDialogClose(UserProfile* profile, const std::string& type,
                                           const std::function<void()>& breakCallback) {
    // A missing profile or building only drops the highlight.
    if (TileEntity* building = profile ? profile->FindEntityOfType(type) : nullptr) {
        RequirementsHelper::HighlightEntity(building);
    }
    // Runs whether or not a building was found, so the caller always learns that the flow was
    // broken off; the callback itself may be empty.
    if (breakCallback) breakCallback();
}

}  // namespace bramble
