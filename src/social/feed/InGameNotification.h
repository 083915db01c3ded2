#pragma once

#include "net/AuditChangeCommand.h"
#include "proto/RecordsFwd.h"
#include "social/feed/BaseFeedItem.h"

namespace bramble {

/// A notification that the server keeps sending until the client acknowledges it.
class QueuedNotification {
public:
    virtual ~QueuedNotification() = default;

    virtual std::string getSequencedTimestamp() const = 0;
    virtual AuditChangeType getAuditChangeType() const = 0;
    /// Applies the notification's effect. What it writes into `record` reaches the server.
    virtual void processLocally(ProcessQueuedNotificationAuditChange& record) = 0;
};

class ProcessQueuedNotificationCommand : public AuditChangeCommand {
public:
    explicit ProcessQueuedNotificationCommand(QueuedNotification& notification) : notification(notification) {}

private:
    void executeAndPopulateAuditForRemote(BaseAuditChange& change) override;

    QueuedNotification& notification;
};

/// A feed item that is acknowledged as soon as it is processed, from history too.
class InGameNotification : public BaseFeedItem, public QueuedNotification {
public:
    bool Process(bool isHistoric) override;
    std::string getSequencedTimestamp() const override { return Key(); }
    AuditChangeType getAuditChangeType() const override;

protected:
    /// Applies the notification and tells the server; the store then refuses any repeat of it.
    void Acknowledge();
};

}  // namespace bramble
