/*
 * Shows one request for troops in the feed, either as a send button or as a count with a bar, and
 * takes the line away when it has run its course. Fill draws the request and subscribes to its
 * updates, and each update goes through UpdateCounts, which chooses between button and progress.
 * FrameStep polls for what ends the line: a full or superseded request, or a change of clan that
 * leaves the requester outside it.
 */
#include "social/screens/donations/RequestTroopFeedItemView.h"

#include "app/GameManager.h"
#include "clans/screens/ClanScreenSupport.h"
#include "platform/widgets/SliderWidget.h"
#include "social/donations/FeedTroopRequestItem.h"
#include "social/screens/UserContextPopupHandle.h"
#include "social/screens/donations/DonateTroopsPanel.h"
#include "ui/Ui.h"

namespace bramble {

BRAMBLE_COMPONENT(RequestTroopFeedItemView);

void RequestTroopFeedItemView::Describe(ComponentType<RequestTroopFeedItemView>& type) {
    type.Field("countsLabel", &RequestTroopFeedItemView::countsLabel);
    type.Field("donationProgressBar", &RequestTroopFeedItemView::donationProgressBar);
    type.Field("sendTroopsButton", &RequestTroopFeedItemView::sendTroopsButton);
    type.Handler("OnSendTroopsClicked", &RequestTroopFeedItemView::OnSendTroopsClicked);
}

FeedTroopRequestItem* RequestTroopFeedItemView::Request() const { return ItemAs<FeedTroopRequestItem>(); }

void RequestTroopFeedItemView::Fill() {
    FeedTroopRequestItem* request = Request();
    if (!request) return;
    UIUtils::SetKey(Label, "TroopDonationRequest", {{"requesterName", request->Requester}});
    UpdateCounts();
    request->OnUpdated.Add(this, [this] { UpdateCounts(); });
    PointAt(popupHandle.Get(), request->RequesterClide, request->Requester);
    if (popupHandle) popupHandle->selectedClan = PlayersClan();
}

void RequestTroopFeedItemView::FrameStep() {
    BaseFeedItemView::FrameStep();
    const FeedTroopRequestItem* request = Request();
    if (!request) return;
    if (request->IsSuperceeded() || request->IsFull()) return RemoveFromFeed();
    // Membership is looked up here only when the player's clan differs from the one last seen. The
    // field starts as null, so the first frame in a clan counts as a change, while a player
    // without a clan keeps the line.
    if (clan == PlayersClan()) return;
    clan = PlayersClan();
    if (clan && !IsMemberValid()) RemoveFromFeed();
}

bool RequestTroopFeedItemView::IsMemberValid() const {
    const ClanPtr own = PlayersClan();
    return own && own->FindMember(Request()->RequesterClide);
}

void RequestTroopFeedItemView::UpdateCounts() {
    const FeedTroopRequestItem& request = *Request();
    UIUtils::SetText(countsLabel, std::to_string(request.TotalDonationsSize()) + " / " + std::to_string(request.cap));
    donationProgressBar->SetValue(request.FractionFilled());
    // Room for one more unit from this player is enough to offer the button.
    ShowSendButton(IsMemberValid() && request.CanAddUnitSize(1, GameManager::instance().clide));
}

// Button and progress take each other's place. A layout without a button leaves the count and the
// bar as they are.
void RequestTroopFeedItemView::ShowSendButton(bool shown) {
    if (!sendTroopsButton) return;
    sendTroopsButton->SetActive(shown);
    UIUtils::SetActiveIfExists(donationProgressBar, !shown);
    UIUtils::SetActiveIfExists(countsLabel, !shown);
}

void RequestTroopFeedItemView::OnSendTroopsClicked() {
    // The requester may have left since UpdateCounts last ran, so a tap checks again and falls
    // back to the progress.
    if (!IsMemberValid()) return ShowSendButton(false);
    if (auto* panel = RootUI::Open<DonateTroopsPanel>("UI/DonateTroopsPanel"))
        panel->SetRequestDonationFeed(std::static_pointer_cast<FeedTroopRequestItem>(FeedItem));
}

}  // namespace bramble
