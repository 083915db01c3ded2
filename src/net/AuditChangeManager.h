#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "net/AuditChangeCommand.h"
#include "net/RpcCommand.h"

namespace bramble {

class NotificationsManager;

struct AuditChangeConfiguration {
    /// The least time between two timed batches.
    float auditTimeFrameSecs = 2;
    /// In milliseconds.
    int auditChangeTimeout = 20000;
    /// The idle time before a heartbeat, give or take the jitter.
    float updateActivityFrameSeconds = 5;
    float updateJitter = 2;
};

/// Gathers the records of player actions and sends them in batches: on a timer, when there are too many, ahead of any
/// other request, and before the game pauses or quits. When the player does nothing it sends heartbeats, whose answers
/// are how notifications reach the game. Main thread only.
class AuditChangeManager : public std::enable_shared_from_this<AuditChangeManager> {
public:
    AuditChangeManager(std::shared_ptr<INetwork> transport, AuditChangeConfiguration config,
                       NotificationsManager& notificationsManager);
    ~AuditChangeManager();

    static bool InvalidatesLocalNotifications(const BaseAuditChange& change);

    void StartPolling() { startPolling = true; }
    void StopPolling() { startPolling = false; }
    bool IsPolling() const { return startPolling; }

    void addAuditChange(BaseAuditChange change);
    /// Tells whether there was anything to send.
    bool SendCachedAuditChanges(RpcCommand::onSuccessDelegate successCallback = {},
                                RpcCommand::onErrorDelegate errorCallback = {});
    void Update();
    void QueueUpdateActivityAuditChange();
    /// Waits for at most five seconds.
    void FlushAndBlockUntilAuditsComplete();

    AuditChangeConfiguration Config;
    RpcCommand::onErrorDelegate OnAuditError;
    /// Runs ahead of a timed batch and of the blocking flush: the two moments that never fall inside an action.
    std::function<void()> onBeforeFlush;

private:
    void OnSendAuditChangeSuccess(const BaseResp& response);
    void OnSendAuditChangeError(const BaseResp& response);

    const std::shared_ptr<INetwork> transport;
    NotificationsManager& notificationsManager;
    std::vector<BaseAuditChange> cachedAuditChanges;
    float secondsSinceLastSend = 0;
    /// The spread drawn for the heartbeat that comes next.
    float updateJitter = 0;
    bool startPolling = false;
    bool waitingForResponse = false;
};

class SendAuditChangeBatchCommand : public RpcCommand {
public:
    SendAuditChangeBatchCommand(std::vector<BaseAuditChange> auditChanges, int timeout);
    ~SendAuditChangeBatchCommand() override;

    BaseReq buildReq() override;
    DateTime calculateExpiryAt() const override;
    std::string ToString() const override;
    bool IsAuditBatch() const override { return true; }

protected:
    void HandleMocked() override;

private:
    std::vector<BaseAuditChange> auditChanges;
    int timeout;
};

/// The heartbeat: it changes nothing and tells the server that the player is still here.
class UpdateActiveTimeCommand : public AuditChangeCommand {
protected:
    void executeAndPopulateAuditForRemote(BaseAuditChange& change) override;
    bool ShouldLog() const override { return false; }
};

}  // namespace bramble
