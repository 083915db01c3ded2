#pragma once

#include "social/TroopDonation.h"
#include "social/feed/BaseFeedItem.h"

#include <vector>

namespace bramble {

/// A clan mate's request for troops, with what has been given so far. Sizes are in housing space.
class FeedTroopRequestItem : public BaseFeedItem {
public:
    explicit FeedTroopRequestItem(const NotificationTO& notification);
    bool Process(bool isHistoric) override;
    SideBarEntry GetSideBarEntry() override;
    bool CountsTowardsRooster() const override { return !IsPlayer(RequesterClide); }

    const std::vector<TroopDonation>& Donations() const { return donations; }
    /// Cached, because the views ask every frame.
    int TotalDonationsSize() const;
    bool IsFull() const { return TotalDonationsSize() >= cap; }
    float FractionFilled() const {
        return cap > 0 ? static_cast<float>(TotalDonationsSize()) / static_cast<float>(cap) : 1;
    }
    bool IsSuperceeded() const { return superceeded; }
    DateTime expireTime() const;
    bool isExpired() const;
    bool CanAddUnitSize(int size, const std::string& clide) const;
    int FindTotalDonationCountFromClide(const std::string& clide) const;
    std::vector<TroopDonation> FindDonatedTroopsFromClide(const std::string& clide) const;

    void ReceiveDonation(TroopDonation donation);
    /// Takes the server's list, except for the donations of one player: ours were added as they were made.
    void ReceiveDonationUpdate(const std::vector<TroopDonation>& update, const std::string& ignoredDonerClide);
    void checkIfSuperceeded(const FeedTroopRequestItem& other);

    std::string Requester;
    std::string RequesterClide;
    int cap = 0;
    /// The number of donations has changed.
    Event<> OnUpdated;

private:
    std::vector<TroopDonation> donations;
    mutable std::optional<int> totalDonationsSize;
    bool superceeded = false;
};

/// The present donations to open requests. It updates their items and is not kept.
class FeedTroopDonationUpdateItem : public BaseFeedItem {
public:
    explicit FeedTroopDonationUpdateItem(const NotificationTO& notification)
        : donations(notification.troopDonation->troopDonations) {}
    bool Process(bool isHistoric) override;

    std::vector<TroopDonationTO> donations;
};

}  // namespace bramble
