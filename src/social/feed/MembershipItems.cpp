/*
 * Carries membership news into the player's profile and clan. A change for the player joins or
 * leaves a clan or prepares a toast, while one for somebody else only refreshes the clan.
 * Applications are registered in `ClanFeedState`, where a later result looks them up by
 * `RequestId` and passes its decision on. Results and role changes are not kept once they have
 * been applied.
 */
#include "social/feed/MembershipItems.h"

#include "app/AppPresenter.h"
#include "clans/ClanHandler.h"
#include "config/Lang.h"
#include "foundation/Logger.h"
#include "foundation/Presenter.h"
#include "profile/UserProfile.h"
#include "social/feed/ClanFeedState.h"

namespace bramble {
namespace {

// A request or a refusal leaves the members as they were, so neither calls for a refresh.
bool ChangesMemberList(MembershipStatus status) {
    return status == MembershipStatus::Approved || status == MembershipStatus::Cancelled ||
           status == MembershipStatus::Kicked;
}

}  // namespace

void MembershipChange::Apply(UserProfile* profile) {
    Logger::DebugCh("clans", "membership updated", membership.clide.Text(), membership.clanName.Text(),
                    membership.status);
    if (!profile) return;
    // Worked out before the switch, while the profile still has the clan it had when the news
    // came.
    const bool isOurClan = profile->GetClan() && profile->GetClanId() == membership.clanId;
    if (membership.clide != profile->clide) {
        if (isOurClan) profile->RefreshClan();
        return;
    }

    const Replacements clanName = {{"clanname", membership.clanName}};
    switch (membership.status) {
        case MembershipStatus::Approved: ClanHandler::GetInstance().JoinClan(membership.clanId); break;
        // Setting the text is enough to get a toast: the store asks `ShouldQueueForCanvasDialog`
        // after `Process`, and that looks only at whether the text is empty.
        case MembershipStatus::Declined: toasterMessage = Lang::GetString("ClanMembershipRejected", clanName); break;
        case MembershipStatus::Kicked:
            toasterMessage = Lang::GetString("VotedOutOfClanAlert", clanName);
            // Old news of a kick must not take the player out of the clan that came after.
            if (isOurClan || membership.clanId.empty()) profile->LeaveClan();
            break;
        default: break;
    }
}

void MembershipChange::ShowToast() const { Presenter<AppPresenter>().ShowToast(toasterMessage); }

bool FeedMembershipChange::Process(bool) {
    Apply(Profile.Get());
    return true;
}

bool FeedMembershipChangeV2::Process(bool) {
    // Applied before the claim starts, so the change and its toast text are already in place by
    // then.
    Apply(Profile.Get());
    StartClaim();
    return true;
}

ClanJoinRequestResultItem::ClanJoinRequestResultItem(const NotificationTO& notification) {
    const ClanMembershipRequestResultTO& result = *notification.processedMembershipRequest;
    RequestId = result.membershipID;
    Approved = result.approved;
    status = result.status;
    actorName = result.actionName;
    actorClide = result.actionClide;
}

bool ClanJoinRequestResultItem::Process(bool isHistoric) {
    if (!Profile) return false;
    // Finds the application only if it was registered earlier. If it was not, the decision is just
    // logged, but the member list below is still refreshed.
    if (const auto request = Profile->ClanFeedState()->GetClanRequestWithId(RequestId)) {
        request->ReceiveResult(*this);
    } else {
        Logger::Debug("Received clan join request feed item where original feed could not be found. RequestId:" +
                      RequestId);
    }
    // Only live news calls for a refresh; a page of history would otherwise ask for one with each
    // old decision.
    if (!isHistoric && ChangesMemberList(status)) Profile->RefreshClan();
    return false;
}

FeedClanJoinRequestItem::FeedClanJoinRequestItem(const NotificationTO& notification) {
    const ClanMembershipRequestTO& request = *notification.membershipRequest;
    RequestId = request.membershipID;
    SenderName = request.senderName;
    SenderClide = request.senderClide;
    status = request.status;
    // A withdrawn application counts as settled too, although nobody decided on it.
    ResultExists = status != MembershipStatus::Requested;
}

bool FeedClanJoinRequestItem::Process(bool isHistoric) {
    if (!Profile) return true;
    // Registered from history as well, so that a result arriving later can find the application.
    Profile->ClanFeedState()->RegisterClanRequest(SharedAs<FeedClanJoinRequestItem>());
    if (!isHistoric && ChangesMemberList(status)) Profile->RefreshClan();
    return true;
}

SideBarEntry FeedClanJoinRequestItem::GetSideBarEntry() {
    const bool needsApproval = PlayersClan() && PlayersClan()->GetClanType() == ClanTypeTO::ApprovalOnlyClan;
    // In a clan of another type the empty entry gives the item no view of its own, though it stays
    // in the store.
    return needsApproval ? EntryIn("ClanJoinRequestFeedItemView") : SideBarEntry();
}

void FeedClanJoinRequestItem::ReceiveResult(const ClanJoinRequestResultItem& result) {
    // Goes by the `Approved` flag, not by the result's own status: false becomes `Declined`.
    Decide(result.Approved ? MembershipStatus::Approved : MembershipStatus::Declined, result.actorClide,
           result.actorName);
}

void FeedClanJoinRequestItem::Decide(MembershipStatus decision, const std::string& clide, const std::string& name) {
    ResultExists = true;
    status = decision;
    actorClide = clide;
    actorName = name;
    // Raised after the fields are set, so that a listener reads the final status and who decided.
    OnJoinRequestResult.Raise();
}

bool ClanRoleChangedItem::Process(bool) {
    if (Clan* clan = PlayersClan()) clan->UpdateClanRole(roleTO);
    // The player's role is kept in the profile as well as in the clan, and both must change
    // together.
    if (Profile && roleTO.clide == Profile->clide) Profile->SetClanRole(roleTO.clanRole);
    return false;
}

}  // namespace bramble
