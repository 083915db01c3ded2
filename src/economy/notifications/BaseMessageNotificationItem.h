#pragma once

#include "social/feed/InGameNotification.h"

namespace bramble {

/// A notification that grants nothing, and only has to be acknowledged once.
class BaseMessageNotificationItem : public InGameNotification {
public:
    /// At each profile sync.
    static void ClearClaimedNotificationList();

    /// Sends nothing for a notification that has been acknowledged since the last sync.
    void StartClaim();
    void processLocally(ProcessQueuedNotificationAuditChange&) override {}
};

}  // namespace bramble
