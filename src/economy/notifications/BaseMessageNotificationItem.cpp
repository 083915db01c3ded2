/*
 * Remembers app-wide which keys were claimed since the last clearing; only the first claim of a
 * key is acknowledged, as inserting it again fails.
 */
#include "economy/notifications/BaseMessageNotificationItem.h"

#include <set>

#include "foundation/AppWide.h"

namespace bramble {
namespace {

struct ClaimedMessages {
    std::set<std::string> keys;
};

}  // namespace

void BaseMessageNotificationItem::ClearClaimedNotificationList() { AppWide<ClaimedMessages>::Get().keys.clear(); }

void BaseMessageNotificationItem::StartClaim() {
    if (AppWide<ClaimedMessages>::Get().keys.insert(Key()).second) Acknowledge();
}

}  // namespace bramble
