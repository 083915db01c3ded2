/*
 * Declares the feed items for war news, each bound through PayloadFeedItem to its payload type and
 * to the NotificationTO member that carries it. Process applies the news and returns whether the
 * item is listed, GetSideBarEntry supplies the card, and the items for the start and end of a war
 * also offer a dialog.
 */
#pragma once

#include <optional>

#include "social/feed/PayloadFeedItem.h"

// The server's news of the clan's war. An item of the login leaves the model alone, since the login's own state is
// newer.
namespace bramble {

// A class added below also needs a line in this function, or no notification type leads to it.
void RegisterWarFeedItems(FeedCollection& feeds);

class FeedClanWarDeclaredItem : public PayloadFeedItem<ClanWarDeclaredTO, &NotificationTO::warDeclared> {
public:
    using PayloadFeedItem::PayloadFeedItem;
    bool Process(bool isHistoric) override;
    SideBarEntry GetSideBarEntry() override;
    // The other classes here keep the base's answer.
    bool CountsTowardsRooster() const override { return true; }
};

class FeedClanWarStartedItem : public PayloadFeedItem<ClanWarTO, &NotificationTO::warStarted> {
public:
    using PayloadFeedItem::PayloadFeedItem;
    bool Process(bool isHistoric) override;
    SideBarEntry GetSideBarEntry() override;
    // Doesn't look at the end of the war; ShowCanvasDialog does that.
    bool ShouldQueueForCanvasDialog(bool isHistoric) const override { return !isHistoric && PlayersClan(); }
    void ShowCanvasDialog() override;
};

class FeedClanWarFinishedItem : public PayloadFeedItem<ClanWarFinishedTO, &NotificationTO::warFinished> {
public:
    using PayloadFeedItem::PayloadFeedItem;
    bool Process(bool isHistoric) override;
    SideBarEntry GetSideBarEntry() override;
    bool ShouldQueueForCanvasDialog(bool isHistoric) const override;
    void ShowCanvasDialog() override;
};

// Changes the model only: Process returns false, so no card is needed.
class FeedClanWarFlagChange
    : public PayloadFeedItem<ClanWarFlagChangeNotificationTO, &NotificationTO::clanWarFlagChange> {
public:
    using PayloadFeedItem::PayloadFeedItem;
    bool Process(bool isHistoric) override;
};

// Replaces the clan's chest with the one in the message and is never listed.
class FeedWarChestChange : public PayloadFeedItem<WarChestTO, &NotificationTO::warchestUpdate> {
public:
    using PayloadFeedItem::PayloadFeedItem;
    bool Process(bool isHistoric) override;
};

// Updates one node's clan, points and ownership, and is never listed.
class FeedTerritoryNodeChange
    : public PayloadFeedItem<TerritoryNodeClanChangeNotificationTO, &NotificationTO::territoryNodeClanChange> {
public:
    using PayloadFeedItem::PayloadFeedItem;
    bool Process(bool isHistoric) override;
};

/// Listed only when it brings a new weapon, and without a text when that weapon is another clan's secret.
class FeedTerritoryWeaponChange
    : public PayloadFeedItem<TerritoryNodeWeaponChangeNotificationTO, &NotificationTO::territoryNodeWeaponChange> {
public:
    using PayloadFeedItem::PayloadFeedItem;
    bool Process(bool isHistoric) override;
    SideBarEntry GetSideBarEntry() override;

private:
    // Set by Process and read by GetSideBarEntry; empty when the message brought nothing new.
    std::optional<ActiveWarWeaponTO> changedWeapon;
};

// Unlike the classic start, this one also hands out the starter energy.
class FeedTerritoryWarStartedItem
    : public PayloadFeedItem<TerritoryWarStartNotificationTO, &NotificationTO::territoryWarStarted> {
public:
    using PayloadFeedItem::PayloadFeedItem;
    bool Process(bool isHistoric) override;
    SideBarEntry GetSideBarEntry() override;
    bool ShouldQueueForCanvasDialog(bool isHistoric) const override;
    void ShowCanvasDialog() override;
};

class FeedTerritoryWarFinishedItem
    : public PayloadFeedItem<TerritoryWarFinishedNotificationTO, &NotificationTO::territoryWarFinished> {
public:
    using PayloadFeedItem::PayloadFeedItem;
    bool Process(bool isHistoric) override;
    SideBarEntry GetSideBarEntry() override;
    bool ShouldQueueForCanvasDialog(bool isHistoric) const override;
    void ShowCanvasDialog() override;
};

}  // namespace bramble
