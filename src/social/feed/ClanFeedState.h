#pragma once

#include <map>
#include <memory>
#include <string>

namespace bramble {

class FeedClanJoinRequestItem;
class FeedClanSettingsUpdated;
class FeedTroopDonationUpdateItem;
class FeedTroopRequestItem;

/// Ties later feed items to the earlier ones that they answer. The profile drops it with its clan.
class ClanFeedState {
public:
    /// Keeps the newest request of each player.
    void RegisterTroopRequest(const std::shared_ptr<FeedTroopRequestItem>& request);
    void ReceiveTroopDonationUpdate(const FeedTroopDonationUpdateItem& update);

    void RegisterClanRequest(const std::shared_ptr<FeedClanJoinRequestItem>& request);
    std::shared_ptr<FeedClanJoinRequestItem> GetClanRequestWithId(const std::string& requestId) const;

    /// Takes the earlier message of the day out of the feed.
    void RegisterMoD(std::shared_ptr<FeedClanSettingsUpdated> item);
    void RemoveClanMoD();

    std::shared_ptr<FeedClanSettingsUpdated> LastMessageOfTheDay;

private:
    /// By the requester's id.
    std::map<std::string, std::shared_ptr<FeedTroopRequestItem>> troopRequestIdsToTroopRequestItem;
    std::map<std::string, std::shared_ptr<FeedClanJoinRequestItem>> clanJoinRequestIdsToRequestItem;
};

}  // namespace bramble
