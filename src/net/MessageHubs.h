#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "foundation/Event.h"

namespace bramble {

struct NotificationsTO;

/// Shows the announcements that the gateway attaches to its answers. It repeats them on every answer, so each text is
/// shown once for as long as it is valid.
class SystemMessageManager {
public:
    /// The expiry is in Unix milliseconds.
    void receiveMessage(const std::string& receivedMessage, std::int64_t expiry);

private:
    std::map<std::string, std::int64_t> receivedMessages;
};

/// Passes on the notifications that ride on the answers to audit batches.
class NotificationsManager {
public:
    void ProcessNotifications(const NotificationsTO* notifications) const {
        if (notifications) OnFeeds.Raise(*notifications);
    }

    Event<const NotificationsTO&> OnFeeds;
};

}  // namespace bramble
