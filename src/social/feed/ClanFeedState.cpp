/*
 * Remembers troop requests, join requests and the message of the day so that later feed items can
 * find them. Troop requests register themselves by requester, and a donation update is then split
 * by requester and passed on to the matching requests. When the player's own request changes this
 * way, the donated troops in the profile are rebuilt from it.
 */
#include "social/feed/ClanFeedState.h"

#include "app/GameManager.h"
#include "foundation/Containers.h"
#include "foundation/Logger.h"
#include "profile/UserProfile.h"
#include "social/donations/FeedTroopRequestItem.h"
#include "social/feed/ClanStatusItems.h"
#include "social/feed/FeedCollection.h"
#include "social/feed/MembershipItems.h"

#include <tsl/ordered_map.h>

namespace bramble {
namespace {

// The player's own request lists everything that the clan has given, so it replaces what the profile holds.
void TakeDonations(const FeedTroopRequestItem& request) {
    UserProfile* profile = GameManager::profile();
    if (!profile) return;
    profile->ClearTroopDonations();
    for (const TroopDonation& donation : request.Donations()) {
        // Used troops stay listed in the request but must not return to the profile.
        if (!donation.used) profile->ReceiveTroopDonation(donation);
    }
    profile->EnsureVisualDonatedTroopParity();
}

}  // namespace

void ClanFeedState::RegisterTroopRequest(const std::shared_ptr<FeedTroopRequestItem>& request) {
    // Indexing creates a null slot for a new requester, which the first test below fills at once.
    auto& latest = troopRequestIdsToTroopRequestItem[request->RequesterClide];
    // The same request, fetched again with a page of history, takes the place of the copy that left the store.
    if (!latest || latest->TimestampMs < request->TimestampMs || latest->isDuplicate(*request)) latest = request;
}

void ClanFeedState::ReceiveTroopDonationUpdate(const FeedTroopDonationUpdateItem& update) {
    // Groups the records first, because ReceiveDonationUpdate replaces a request's list and must
    // get all of its donations in one call. Requesters are handled in the order they first appear.
    tsl::ordered_map<std::string, std::vector<TroopDonationTO>> byRequester;
    for (const TroopDonationTO& donation : update.donations) byRequester[donation.requesterClide].push_back(donation);

    GameManager& game = GameManager::instance();
    for (const auto& [requester, records] : byRequester) {
        const auto* found = FindValue(troopRequestIdsToTroopRequestItem, requester);
        if (!found) {
            Logger::Warn(
                ErrorCode::FEED_ERROR,
                "Received donation feed item where original feed could not be found. RequesterClide:" + requester);
            continue;
        }
        // Holds its own reference, so the request outlives the calls below even if a listener
        // changes the map.
        const std::shared_ptr<FeedTroopRequestItem> request = *found;
        // An update no newer than the request belongs to an earlier one: a request made at 5000
        // ignores an update from 4000.
        if (request->TimestampMs >= update.TimestampMs) continue;
        // The player's own clide is the donor to ignore, since Give has already added those
        // entries.
        request->ReceiveDonationUpdate(TroopDonation::CreateFromList(records), game.clide);
        // Must follow the update, as it copies the request's donations into the profile.
        if (requester == game.clide) TakeDonations(*request);
    }
}

void ClanFeedState::RegisterClanRequest(const std::shared_ptr<FeedClanJoinRequestItem>& request) {
    clanJoinRequestIdsToRequestItem[request->RequestId] = request;
}

std::shared_ptr<FeedClanJoinRequestItem> ClanFeedState::GetClanRequestWithId(const std::string& requestId) const {
    const auto* found = FindValue(clanJoinRequestIdsToRequestItem, requestId);
    return found ? *found : nullptr;
}

void ClanFeedState::RegisterMoD(std::shared_ptr<FeedClanSettingsUpdated> item) {
    // The old message has to go before the new one is stored, or the new one would be removed
    // instead.
    RemoveClanMoD();
    LastMessageOfTheDay = std::move(item);
}

void ClanFeedState::RemoveClanMoD() {
    // Empties the field before the removal, so anything that reacts to it finds no message set,
    // while the local pointer keeps the item alive. Without a message nothing happens.
    if (const auto item = std::exchange(LastMessageOfTheDay, nullptr)) GameManager::FeedCollection()->Remove(item);
}

}  // namespace bramble
