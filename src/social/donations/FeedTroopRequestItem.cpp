/*
 * Keeps a clan mate's troop request together with its donations, and answers how full it is and
 * who may still give. Process registers the request with the clan's feed state and marks the
 * requester's older ones in the store. Afterwards donations arrive singly through ReceiveDonation
 * or as a server list through ReceiveDonationUpdate. Both change the list that the cached total is
 * derived from, so both must reset that cache.
 */
#include "social/donations/FeedTroopRequestItem.h"

#include "app/GameManager.h"
#include "config/GameConfig.h"
#include "foundation/Logger.h"
#include "foundation/ServerTime.h"
#include "profile/UserProfile.h"
#include "social/feed/ClanFeedState.h"
#include "social/feed/FeedCollection.h"

#include <algorithm>

namespace bramble {

FeedTroopRequestItem::FeedTroopRequestItem(const NotificationTO& notification)
    : Requester(notification.troopRequest->requesterName),
      RequesterClide(notification.troopRequest->requesterClide),
      cap(notification.troopRequest->cap),
      donations(TroopDonation::CreateFromList(notification.troopRequest->donations)) {}

bool FeedTroopRequestItem::Process(bool) {
    if (Profile) Profile->ClanFeedState()->RegisterTroopRequest(SharedAs<FeedTroopRequestItem>());
    // The store holds items of many kinds, so the cast picks out the requests. Meeting this item
    // itself would do no harm, since a request is not older than itself.
    for (const FeedItemPtr& item : Feeds->FeedItems) {
        if (auto* earlier = dynamic_cast<FeedTroopRequestItem*>(item.get())) earlier->checkIfSuperceeded(*this);
    }
    return true;
}

// A full request gives an empty entry, which means no line in the side bar.
SideBarEntry FeedTroopRequestItem::GetSideBarEntry() {
    return IsFull() ? SideBarEntry() : EntryIn("RequestTroopFeedItemView");
}

int FeedTroopRequestItem::TotalDonationsSize() const {
    if (totalDonationsSize) return *totalDonationsSize;
    int total = 0;
    for (const TroopDonation& donation : donations) {
        if (const TroopTemplate* troop = GameManager::gameConfig()->getTroopTemplate(donation.troopID)) {
            total += troop->spaceUsed();
        } else {
            // An unknown troop takes no space in the total. As the result is cached, the error is
            // logged once per change of the list and not once per call.
            Logger::Error(ErrorCode::GAMELOGIC_ERROR, "Couldnt find troop ref: " + donation.troopID);
        }
    }
    totalDonationsSize = total;
    return total;
}

DateTime FeedTroopRequestItem::expireTime() const {
    return Timestamp().AddMinutes(GameManager::gameConfig()->globalSettings().troopRequestFeedExpiryMinutes);
}

bool FeedTroopRequestItem::isExpired() const { return ServerTime::Now() > expireTime(); }

bool FeedTroopRequestItem::CanAddUnitSize(int size, const std::string& clide) const {
    // With a cap of 20 and 18 filled, a troop of size 2 still fits and one of size 3 does not.
    // Expiry is not looked at here; isExpired answers that.
    if (clide == RequesterClide || superceeded || TotalDonationsSize() + size > cap) return false;
    // The limit for each donor counts heads, not space.
    return FindTotalDonationCountFromClide(clide) < GameManager::gameConfig()->globalSettings().maxTroopDonation;
}

int FeedTroopRequestItem::FindTotalDonationCountFromClide(const std::string& clide) const {
    return static_cast<int>(std::count_if(donations.begin(), donations.end(),
                                          [&](const TroopDonation& each) { return each.DonatorClide == clide; }));
}

std::vector<TroopDonation> FeedTroopRequestItem::FindDonatedTroopsFromClide(const std::string& clide) const {
    std::vector<TroopDonation> given = donations;
    std::erase_if(given, [&](const TroopDonation& each) { return each.DonatorClide != clide; });
    return given;
}

void FeedTroopRequestItem::ReceiveDonation(TroopDonation donation) {
    donations.push_back(std::move(donation));
    // The total must be dropped before the event, or a listener that asks for it would get the old
    // sum.
    totalDonationsSize.reset();
    OnUpdated.Raise();
}

// Swaps out every entry except those of the ignored donor, on both sides. If we hold [me, A] and
// the server sends [me, A, B], A is erased and A and B are appended, giving [me, A, B] with our
// own entry counted once. An empty id ignores nobody, so the whole list is replaced.
void FeedTroopRequestItem::ReceiveDonationUpdate(const std::vector<TroopDonation>& update,
                                                 const std::string& ignoredDonerClide) {
    const auto isTheServers = [&](const TroopDonation& donation) {
        return ignoredDonerClide.empty() || donation.DonatorClide != ignoredDonerClide;
    };
    const std::size_t countBefore = donations.size();
    std::erase_if(donations, isTheServers);
    std::copy_if(update.begin(), update.end(), std::back_inserter(donations), isTheServers);
    totalDonationsSize.reset();
    // Compares counts only: an update that swaps one donation for another refreshes the list
    // without raising the event.
    if (donations.size() != countBefore) OnUpdated.Raise();
}

void FeedTroopRequestItem::checkIfSuperceeded(const FeedTroopRequestItem& other) {
    // The comparison is strict, so requests with equal times leave each other open. The flag is
    // only ever set, never cleared.
    if (other.RequesterClide == RequesterClide && TimestampMs < other.TimestampMs) superceeded = true;
}

// A request from history already lists its donations.
bool FeedTroopDonationUpdateItem::Process(bool isHistoric) {
    if (!isHistoric && Profile) Profile->ClanFeedState()->ReceiveTroopDonationUpdate(*this);
    return false;
}

}  // namespace bramble
