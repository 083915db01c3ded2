/*
 * Applies a queued notification through an audit command, which carries both its key and whatever
 * its effect records to the server.
 */
#include "social/feed/InGameNotification.h"

#include "profile/UserProfile.h"
#include "proto/messages/BaseAuditChange.pb.h"

namespace bramble {

void ProcessQueuedNotificationCommand::executeAndPopulateAuditForRemote(BaseAuditChange& change) {
    change.type = notification.getAuditChangeType();
    // Creates the record that `processLocally` fills in below.
    change.processQueuedNotification.Ensure().sequencedTimestamp = notification.getSequencedTimestamp();
    notification.processLocally(*change.processQueuedNotification);
}

bool InGameNotification::Process(bool) {
    Acknowledge();
    return true;
}

AuditChangeType InGameNotification::getAuditChangeType() const {
    return AuditChangeType::ProcessQueuedNotificationType;
}

void InGameNotification::Acknowledge() {
    if (Profile && !Key().empty()) {
        // A receipt already on the profile stops a second application. Without a profile or a key
        // there is no such check, and the command runs each time.
        if (Profile->HasProcessedNotification(Receipt())) return;
        Profile->RecordProcessedNotification(Receipt());
    }
    ProcessQueuedNotificationCommand(*this).execute();
}

}  // namespace bramble
