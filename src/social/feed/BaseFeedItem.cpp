/*
 * Gives feed items their shared identity, ordering and links to the profile and store. InitBase
 * and PopulateBaseNotification fill the fields that the other methods read, so duplicate checks,
 * sort keys and ages mean something only after them.
 */
#include "social/feed/BaseFeedItem.h"

#include "app/GameManager.h"
#include "foundation/DateUtils.h"
#include "foundation/ServerTime.h"
#include "foundation/Utf16.h"
#include "profile/UserProfile.h"
#include "social/feed/FeedCollection.h"

namespace bramble {

void BaseFeedItem::InitBase(UserProfile* profile, FeedCollection* feeds) {
    Profile = profile;
    Feeds = feeds;
}

void BaseFeedItem::PopulateBaseNotification(const NotificationTO& notification) {
    sequencedTimestamp = notification.sequencedTimestamp;
    // Replaces any type that the item's constructor has set.
    notificationType = notification.notificationType;
    TimestampMs = notification.timestamp;
}

// Items without a sequenced timestamp, such as those made on the client, are never duplicates,
// even of each other.
bool BaseFeedItem::isDuplicate(const BaseFeedItem& other) const {
    return notificationType == other.notificationType && sequencedTimestamp && !sequencedTimestamp->empty() &&
           sequencedTimestamp == other.sequencedTimestamp;
}

std::string BaseFeedItem::sortableString() const {
    return sequencedTimestamp ? *sequencedTimestamp : std::to_string(TimestampMs);
}

std::u16string BaseFeedItem::reverseSortableString() const {
    std::u16string key = Utf16::FromUtf8(sortableString());
    // Mirrors each digit, 0 to 9 and 1 to 8, so "170" becomes "829" and the later "171" becomes
    // "828", which sorts before it.
    for (char16_t& unit : key) unit = static_cast<char16_t>(u'0' + u'9' - unit);
    return key;
}

std::string BaseFeedItem::CreateTimeAgoString() const {
    const TimeSpan age = ServerTime::Now() - Timestamp();
    // An age of one minute or less, or a time ahead of the server's clock, gives a single space.
    return age.TotalMinutes() > 1 ? DateUtils::CreateTimeAgoString(age) : " ";
}

SideBarEntry BaseFeedItem::EntryIn(const std::string& viewName) {
    // Needs a shared_ptr that already owns the item, so it cannot be called from a constructor.
    return {"UI/sidebar/FeedItems/" + viewName, shared_from_this()};
}

Clan* BaseFeedItem::PlayersClan() const { return Profile ? Profile->GetClan() : nullptr; }

bool BaseFeedItem::IsPlayer(const std::string& clide) {
    return GameManager::HasInstance() && clide == GameManager::instance().clide;
}

bool BaseFeedItem::IsNewsToPlayer(bool isHistoric) const {
    // An old item counts if it is as recent as the last activity or newer. Without a profile, no
    // historic item does.
    return !isHistoric || (Profile && TimestampMs >= Profile->lastActiveTime);
}

}  // namespace bramble
