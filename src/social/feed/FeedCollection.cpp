/*
 * Holds the feed's items and the queue of dialogs that they want to show. A batch is turned into
 * items by the registered factories, sorted by key, and passed one by one to `Add`. There an item
 * gets its profile, is checked against what is already known, and applies itself through
 * `Process`; only then is it stored and announced. The list and the dialog queue are separate, so
 * an item can leave one and remain in the other.
 */
#include "social/feed/FeedCollection.h"

#include "app/GameManager.h"
#include "config/GameConfig.h"
#include "foundation/Containers.h"
#include "foundation/Logger.h"
#include "profile/UserProfile.h"

#include <algorithm>

namespace bramble {
namespace {

// The global chat is no part of the clan's feed: it is neither cleared with it nor sent again with its pages.
bool OutlivesClanFeed(NotificationType type) { return type == NotificationType::GlobalChat; }

}  // namespace

void FeedCollection::RegisterNotificationType(NotificationType type, PopulateFromTOType factory) {
    // A second registration of the same type replaces the first.
    notificationTypesMap[type] = std::move(factory);
}

// Returns null when the type is not registered, when the factory declines, and when the factory
// throws. `AddFeeds` skips the notification in each case.
FeedItemPtr FeedCollection::CreateItemFromNotification(const NotificationTO& notification) const {
    const PopulateFromTOType* factory = FindValue(notificationTypesMap, notification.notificationType);
    if (!factory) {
        Logger::WarnCh(LogChannels::Notifications,
                       "Failed to create notification for type " + EnumText(notification.notificationType));
        return nullptr;
    }
    FeedItemPtr item;
    try {
        item = (*factory)(notification);
    } catch (const std::exception& error) {
        // Typically a missing payload. It must not cost the player the rest of the batch.
        Logger::WarnCh(LogChannels::Notifications, "Failed to read notification of type " +
                                                       EnumText(notification.notificationType) + ": " + error.what());
    }
    // The common fields are filled in only after the factory has run, so an item's constructor
    // cannot rely on them.
    if (item) item->PopulateBaseNotification(notification);
    return item;
}

void FeedCollection::AddFeeds(const NotificationsTO& batch, bool isHistoric, bool isLoginPhase) {
    // History that comes with the login is not such a page, and so may bring in the global chat.
    const bool isPageOfClanFeed = isHistoric && !isLoginPhase;
    std::vector<FeedItemPtr> items;
    for (const NotificationTO& notification : batch.notifications) {
        if (isPageOfClanFeed && OutlivesClanFeed(notification.notificationType)) continue;
        if (FeedItemPtr item = CreateItemFromNotification(notification)) {
            item->IsLoginPhase = isLoginPhase;
            items.push_back(std::move(item));
        }
    }
    // As text, not as numbers: the server makes its keys so that they sort this way.
    std::stable_sort(items.begin(), items.end(), [](const FeedItemPtr& a, const FeedItemPtr& b) {
        return a->sortableString() < b->sortableString();
    });
    // Adding in key order matters because items change shared state: of two settings updates, the
    // one with the later key must be applied last.
    for (FeedItemPtr& item : items) Add(std::move(item), isHistoric);
}

void FeedCollection::Add(FeedItemPtr item, bool isHistoric) {
    if (!isHistoric) {
        Logger::DebugCh(LogChannels::Notifications, "FeedCollection.Add sequencedTimestamp=" + item->Key() +
                                                        " type=" + EnumText(item->notificationType));
    }
    // Must come first, as both the check for repeats and `Process` read the item's profile.
    item->InitBase(GameManager::profile(), this);
    // The check has to precede `Process`, which may record the item's receipt. Checked afterwards,
    // the item would look like a repeat of itself.
    if (IsAlreadyKnown(*item) || !item->Process(isHistoric)) return;

    FeedItems.push_back(item);
    OnNewFeedItem.Raise(item);
    if (item->ShouldQueueForCanvasDialog(isHistoric)) queuedCanvasDialogFeeds.push_back(item);
    const int maxQueued = GameManager::gameConfig()->globalSettings().maxNotifications;
    // A limit below 1 means no limit. With a limit of 3, a fourth dialog pushes out the oldest,
    // whose item still stays in the feed.
    if (maxQueued >= 1 && std::ssize(queuedCanvasDialogFeeds) > maxQueued) queuedCanvasDialogFeeds.pop_front();
    OnChanged.Raise(item);
}

bool FeedCollection::IsAlreadyKnown(const BaseFeedItem& item) const {
    // Without a key there is nothing to recognise a repeat by, so the item counts as new.
    if (item.Key().empty()) return false;
    if (FindIf(FeedItems, [&](const FeedItemPtr& kept) { return item.isDuplicate(*kept); })) return true;
    if (!item.Profile) return false;
    // A reward must not pay again just because a change of clan has emptied the store since it was claimed.
    return item.Profile->unclaimedRewards.contains(item.Key()) ||
           item.Profile->HasProcessedNotification(item.Receipt());
}

// Taken by value, which keeps the item alive for the event after the list has let go of it.
void FeedCollection::Remove(FeedItemPtr item) {
    RemoveFirst(FeedItems, item);
    item->FireOnRemoved();
}

void FeedCollection::PopQueuedCanvasDialog() {
    if (queuedCanvasDialogFeeds.empty()) return;
    // The local pointer keeps the item alive once it is off the queue. It is taken off first, so
    // the queue has already moved on when the dialog opens.
    const FeedItemPtr item = std::move(queuedCanvasDialogFeeds.front());
    queuedCanvasDialogFeeds.pop_front();
    item->ShowCanvasDialog();
}

// With a start of 1000 and an end of 2000, items stamped 1000 and 1999 go and one stamped 2000
// stays.
void FeedCollection::ClearRange(std::int64_t start, std::int64_t end) {
    const auto isInRange = [&](const FeedItemPtr& item) {
        return !OutlivesClanFeed(item->notificationType) && start <= item->TimestampMs && item->TimestampMs < end;
    };
    std::erase_if(queuedCanvasDialogFeeds, isInRange);
    std::erase_if(FeedItems, isInRange);
}

// Leaves the dialog queue alone, so dialogs of removed items can still be shown.
void FeedCollection::ClearFeeds() {
    std::erase_if(FeedItems, [](const FeedItemPtr& item) { return !OutlivesClanFeed(item->notificationType); });
}

void FeedCollection::ClearClan() {
    queuedCanvasDialogFeeds.clear();
    ClearFeeds();
}

void FeedCollection::Clear() {
    ClearClan();
    // `IsAlreadyKnown` consults these, so once they are gone an unclaimed reward can be taken in
    // again.
    if (UserProfile* profile = GameManager::profile()) profile->unclaimedRewards.clear();
}

}  // namespace bramble
