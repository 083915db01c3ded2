#pragma once

#include <memory>

#include "social/feed/BaseFeedItem.h"

namespace bramble {

/// Base of an item that is made from one member of its notification. Register it with `MakeFeedItem<Item>`.
template <class Record, Box<Record> NotificationTO::*Member, class Base = BaseFeedItem>
class PayloadFeedItem : public Base {
public:
    explicit PayloadFeedItem(const NotificationTO& notification) : payload(notification.*Member) {}

    /// Absent when the server left it out.
    const Box<Record> payload;
};

template <class Item>
FeedItemPtr MakeFeedItem(const NotificationTO& notification) {
    return std::make_shared<Item>(notification);
}

}  // namespace bramble
