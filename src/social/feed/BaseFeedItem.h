#pragma once

#include "foundation/DateTime.h"
#include "foundation/Event.h"
#include "foundation/Ref.h"
#include "foundation/Tracked.h"
#include "proto/state/Notifications.pb.h"

#include <memory>
#include <optional>
#include <string>

namespace bramble {

class BaseFeedItem;
class Clan;
class FeedCollection;
class UserProfile;

using FeedItemPtr = std::shared_ptr<BaseFeedItem>;

/// An item's line in a side-bar list: which view to make, and the item to hand it. No view asset means no line.
struct SideBarEntry {
    explicit operator bool() const { return !viewAsset.empty(); }

    std::string viewAsset;
    FeedItemPtr item;
};

/// One notification of the server, as the client keeps it. Always held by shared_ptr.
///
/// A kind is made by a factory that FeedRegistry.cpp lists. Identity and time are set only after the factory returns.
class BaseFeedItem : public Tracked, public std::enable_shared_from_this<BaseFeedItem> {
public:
    virtual ~BaseFeedItem() = default;

    /// Applies the notification to the model. True keeps the item in the store.
    virtual bool Process(bool /*isHistoric*/) { return true; }
    virtual SideBarEntry GetSideBarEntry() { return {}; }
    /// Whether it has a dialog to show once the home screen is free.
    virtual bool ShouldQueueForCanvasDialog(bool /*isHistoric*/) const { return false; }
    virtual void ShowCanvasDialog() {}
    /// Whether it adds to the unread badge.
    virtual bool CountsTowardsRooster() const { return false; }

    void InitBase(UserProfile* profile, FeedCollection* feeds);
    void PopulateBaseNotification(const NotificationTO& notification);
    bool isDuplicate(const BaseFeedItem& other) const;

    DateTime Timestamp() const { return DateTime::FromUnixMs(TimestampMs); }
    void SetTimestamp(DateTime time) { TimestampMs = time.ToUnixMs(); }
    /// The sequenced timestamp, or "" for an item that was made on the client.
    std::string Key() const { return sequencedTimestamp.value_or(std::string()); }
    /// What the profile remembers of a notification whose grant has been made.
    std::string Receipt() const { return EnumText(notificationType) + ":" + Key(); }
    std::string sortableString() const;
    /// Sorts the other way round, so that a list ordered by it has the newest item first.
    std::u16string reverseSortableString() const;
    std::string CreateTimeAgoString() const;
    void FireOnRemoved() const { OnItemRemoved.Raise(); }

    NotificationType notificationType = NotificationType::UnknownNotificationType;
    std::optional<std::string> sequencedTimestamp;
    std::int64_t TimestampMs = 0;
    /// Set when the item is handed to the store.
    Ref<UserProfile> Profile;
    Ref<FeedCollection> Feeds;
    bool IsLoginPhase = false;
    Event<> OnItemRemoved;

protected:
    /// This item in the view "UI/sidebar/FeedItems/<viewName>".
    SideBarEntry EntryIn(const std::string& viewName);
    /// Null without a profile or a clan.
    Clan* PlayersClan() const;
    static bool IsPlayer(const std::string& clide);
    /// Live, or sent while the player was away.
    bool IsNewsToPlayer(bool isHistoric) const;

    template <class Item>
    std::shared_ptr<Item> SharedAs() {
        return std::static_pointer_cast<Item>(shared_from_this());
    }
};

}  // namespace bramble
