/*
 * Collects the records of player actions and sends them in batches. addAuditChange fills the cache
 * and SendCachedAuditChanges empties it, whether called for a full cache, by the timer in Update
 * or by the blocking flush. A send sets waitingForResponse and the answer handlers clear it; until
 * then the timer sends nothing further. When the cache stays empty for long enough, Update runs a
 * heartbeat command instead, which produces a record as other actions do.
 */
#include "net/AuditChangeManager.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "app/GameManager.h"
#include "config/GameConfig.h"
#include "foundation/Clock.h"
#include "foundation/Containers.h"
#include "foundation/Logger.h"
#include "foundation/NonBattleRandomGenerator.h"
#include "foundation/Time.h"
#include "net/MessageHubs.h"
#include "proto/messages/BaseReq.pb.h"
#include "proto/messages/BaseResp.pb.h"
#include "services/notifications/Notifications.h"

namespace bramble {
namespace {

// The longest wait when the transport is stepped on this thread, but the full length of the sleep
// when it is not.
constexpr std::chrono::seconds kFlushLimit{5};

// Actions that start, end or shorten a timer which the device may have scheduled a reminder for.
constexpr AuditChangeType kTimerChanges[] = {
    AuditChangeType::SaveBattleType,
    AuditChangeType::BuyBuildingType,
    AuditChangeType::UpgradeBuilding,
    AuditChangeType::PayToSkipBuilding,
    AuditChangeType::FinishUpgradeBuildingType,
    AuditChangeType::FinishUpgradeTroopType,
    AuditChangeType::FinishTrainingTroopType,
    AuditChangeType::DonateTroopType,
    AuditChangeType::RemoveItemFromProductionQueueType,
    AuditChangeType::SellBuildingType,
    AuditChangeType::SwitchBuildingVariantType,
    AuditChangeType::SwitchTroopVariantType,
};

}  // namespace

// The notifications manager is kept by reference and must outlive this object.
AuditChangeManager::AuditChangeManager(std::shared_ptr<INetwork> transport, AuditChangeConfiguration config,
                                       NotificationsManager& notificationsManager)
    : Config(config), transport(std::move(transport)), notificationsManager(notificationsManager) {}

// Defined here because destroying the cached records needs their complete type, which the header
// only forward-declares.
AuditChangeManager::~AuditChangeManager() = default;

bool AuditChangeManager::InvalidatesLocalNotifications(const BaseAuditChange& change) {
    return Contains(kTimerChanges, change.type);
}

void AuditChangeManager::addAuditChange(BaseAuditChange change) {
    cachedAuditChanges.push_back(std::move(change));
    const int maxAuditCount = GameManager::gameConfig()->globalSettings().maxAuditCount;
    // Zero switches the limit off. With a limit of 3, the third record sends the batch at once,
    // even when polling is stopped or an earlier batch is still unanswered.
    if (maxAuditCount != 0 && std::ssize(cachedAuditChanges) >= maxAuditCount) SendCachedAuditChanges();
}

bool AuditChangeManager::SendCachedAuditChanges(RpcCommand::onSuccessDelegate successCallback,
                                                RpcCommand::onErrorDelegate errorCallback) {
    // With nothing to send, neither callback is kept or called; the caller learns it from the
    // result alone.
    if (cachedAuditChanges.empty()) return false;
    // Looks at the records while they are still in the cache; one timer change among them is
    // enough. The reminders are then brought up to date after the send.
    if (std::any_of(cachedAuditChanges.begin(), cachedAuditChanges.end(), &InvalidatesLocalNotifications)) {
        Notifications::Invalidate();
    }
    // Emptied first: sending any request, this one included, flushes the cache again.
    const auto batch =
        std::make_shared<SendAuditChangeBatchCommand>(std::exchange(cachedAuditChanges, {}), Config.auditChangeTimeout);
    // A weak pointer lets an answer that outlives the manager be dropped. It works only if a
    // shared_ptr owns the manager: otherwise the lock fails and waitingForResponse is never
    // cleared.
    batch->onSuccess = [weak = weak_from_this()](const BaseResp& response) {
        if (const auto self = weak.lock()) self->OnSendAuditChangeSuccess(response);
    };
    batch->onError = [weak = weak_from_this()](const BaseResp& response) {
        if (const auto self = weak.lock()) self->OnSendAuditChangeError(response);
    };
    // Set before Send, because an answer may arrive within that call. Setting it afterwards would
    // overwrite the handler's reset and hold up the timer for good.
    waitingForResponse = true;
    batch->Send(std::move(successCallback), std::move(errorCallback));
    // A player who leaves right after starting an upgrade is still told when it is done.
    Notifications::Update();
    return true;
}

void AuditChangeManager::Update() {
    // Time also adds up while polling is off or a batch is unanswered, so a send can be due on the
    // first frame after that.
    secondsSinceLastSend += Time::Delta();
    if (!startPolling || secondsSinceLastSend < Config.auditTimeFrameSecs || waitingForResponse) return;

    if (!cachedAuditChanges.empty()) {
        // Runs while the cache is still in place, so records added by the hook can join this
        // batch.
        if (onBeforeFlush) onBeforeFlush();
        SendCachedAuditChanges();
        // The only place that restarts the timer: batches sent for the size limit or by the
        // blocking flush leave it running.
        secondsSinceLastSend = 0;
    } else if (secondsSinceLastSend >= Config.updateActivityFrameSeconds + updateJitter) {
        // Spread out, so that players who logged in together do not all call together.
        updateJitter = NonBattleRandomGenerator::GetInstance().Range(-Config.updateJitter, Config.updateJitter);
        // The timer is not restarted here, so once the heartbeat's record is in the cache, the
        // next Update can send it without a new wait. With the default settings a heartbeat falls
        // due after 5 seconds the first time, and then after 3 to 7, as the jitter lies between -2
        // and 2.
        QueueUpdateActivityAuditChange();
    }
}

void AuditChangeManager::QueueUpdateActivityAuditChange() {
    // Records already waiting will reach the server anyway, so a heartbeat would add nothing.
    // Update comes here only with an empty cache; the test serves other callers.
    if (cachedAuditChanges.empty()) UpdateActiveTimeCommand().execute();
}

void AuditChangeManager::FlushAndBlockUntilAuditsComplete() {
    if (onBeforeFlush) onBeforeFlush();
    const auto logCompletion = [](const BaseResp&) { Logger::DebugCh(LogChannels::Comms, "Callback complete"); };
    const bool sent = SendCachedAuditChanges(logCompletion, logCompletion);
    // The default transport sends only when stepped, so an earlier batch may not have left either.
    const bool mustStep = transport->RunsOnMainThread() && waitingForResponse;
    // When the transport runs on this thread, an unanswered earlier batch is reason enough to
    // wait, even if the cache was empty. Otherwise only a batch sent just now is waited for.
    if (!sent && !mustStep) return;

    Logger::DebugCh(LogChannels::Comms, "waiting for audit changes to complete");
    if (transport->RunsOnMainThread()) {
        transport->FlushCallsBlocking(static_cast<float>(kFlushLimit.count()), true);
    } else {
        // Its answer is handled on this very thread, so nothing can cut the wait short.
        std::this_thread::sleep_for(kFlushLimit);
    }
    Logger::DebugCh(LogChannels::Comms, "Changes sent");
}

void AuditChangeManager::OnSendAuditChangeSuccess(const BaseResp& response) {
    // Cleared before the notifications are handled, so that the timer is free again whatever their
    // handling does.
    waitingForResponse = false;
    notificationsManager.ProcessNotifications(response.notifications.Get());
}

void AuditChangeManager::OnSendAuditChangeError(const BaseResp& response) {
    // Lets the timer send again. The records of the failed batch are not put back into the cache;
    // reacting to the loss is up to OnAuditError.
    waitingForResponse = false;
    // The log tells the server's codes from our own by their sign.
    const int serverCode = response.errorCode > 0 ? -response.errorCode : response.errorCode;
    // Both 1203 and -1203 are looked up as -1203, while 0 falls back to AUDIT_ERROR. The message
    // and the parameter below carry the code as it was received.
    const auto details = serverCode != 0 ? ErrorCodeDetails(serverCode) : ErrorCodeDetails(ErrorCode::AUDIT_ERROR);
    Logger::ErrorCh(LogChannels::Comms, details,
                    fmt::format("OnSendAuditChangeError: status: {},  message: {}, errorCode:{}",
                                EnumText(response.status), response.errorMessage, response.errorCode),
                    NamedErrorParameter{NamedErrorParameter::SERVER_ERROR_CODE, std::to_string(response.errorCode)});
    if (OnAuditError) OnAuditError(response);
}

SendAuditChangeBatchCommand::SendAuditChangeBatchCommand(std::vector<BaseAuditChange> auditChanges, int timeout)
    : auditChanges(std::move(auditChanges)), timeout(timeout) {}

SendAuditChangeBatchCommand::~SendAuditChangeBatchCommand() = default;

BaseReq SendAuditChangeBatchCommand::buildReq() {
    BaseReq request;
    request.type = ReqRepType::AuditChange;
    // Copied and not moved, so the command keeps its records: the request can be built again and
    // ToString still gives the right count.
    request.reqAuditChange.Ensure().auditChanges = auditChanges;
    return request;
}

// Counted from the moment of the call, in milliseconds: the default of 20000 gives 20 seconds.
DateTime SendAuditChangeBatchCommand::calculateExpiryAt() const { return Clock::LocalNow().AddMilliseconds(timeout); }

std::string SendAuditChangeBatchCommand::ToString() const {
    return ClassName() + " (" + std::to_string(auditChanges.size()) + ")";
}

// Reports success with an empty response, which therefore carries no notifications.
void SendAuditChangeBatchCommand::HandleMocked() { onResponseSuccess(BaseResp()); }

void UpdateActiveTimeCommand::executeAndPopulateAuditForRemote(BaseAuditChange& change) {
    change.type = AuditChangeType::UpdateActiveTime;
    // Creates the payload although there is no field to fill in.
    change.updateActiveTime.Ensure();
}

}  // namespace bramble
