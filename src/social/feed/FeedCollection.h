#pragma once

#include "social/feed/BaseFeedItem.h"

#include <deque>
#include <functional>
#include <map>
#include <vector>

namespace bramble {

/// Turns notifications into feed items, lets each apply itself, keeps those that want to stay, and queues the dialogs
/// that they have for the home screen. The hub owns the one collection.
class FeedCollection : public Tracked {
public:
    /// May return null, which skips the notification.
    using PopulateFromTOType = std::function<FeedItemPtr(const NotificationTO&)>;

    FeedCollection() { RegisterAllTypes(); }

    void RegisterNotificationType(NotificationType type, PopulateFromTOType factory);
    FeedItemPtr CreateItemFromNotification(const NotificationTO& notification) const;

    void AddHistoryFeed(const NotificationsTO& batch, bool isLoginPhase) { AddFeeds(batch, true, isLoginPhase); }
    void AddLiveFeed(const NotificationsTO& batch, bool isLoginPhase) { AddFeeds(batch, false, isLoginPhase); }
    void AddFeeds(const NotificationsTO& batch, bool isHistoric, bool isLoginPhase);
    void Add(FeedItemPtr item, bool isHistoric);
    /// Tells the item's views. Its dialog stays queued.
    void Remove(FeedItemPtr item);

    bool HasQueuedCanvasDialog() const { return !queuedCanvasDialogFeeds.empty(); }
    void PopQueuedCanvasDialog();

    // None of these raises an event, and all spare the global chat.

    /// From `start` up to but excluding `end`, in Unix milliseconds.
    void ClearRange(std::int64_t start, std::int64_t end);
    void ClearFeeds();
    /// The items and their dialogs.
    void ClearClan();
    /// Also the profile's unclaimed rewards.
    void Clear();

    /// In the order in which they were kept.
    std::vector<FeedItemPtr> FeedItems;
    Event<const FeedItemPtr&> OnNewFeedItem;
    /// The same, once the item's dialog has been queued.
    Event<const FeedItemPtr&> OnChanged;

private:
    void RegisterAllTypes();
    bool IsAlreadyKnown(const BaseFeedItem& item) const;

    std::map<NotificationType, PopulateFromTOType> notificationTypesMap;
    std::deque<FeedItemPtr> queuedCanvasDialogFeeds;
};

}  // namespace bramble
