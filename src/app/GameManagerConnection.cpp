/*
 * Opens, replaces and closes the server connection, and sends two kinds of traffic over it: calls
 * that expect an answer and records of player actions. The request manager and the audit manager
 * are made and dropped as a pair, and a call first pushes out the queued records. sendRpcRequest
 * and the audit methods take a local share of a manager before using it, because an error on the
 * way may close the connection beneath them.
 */
#include "app/GameManager.h"
#include "config/EnvConfig.h"
#include "config/VersionInfo.h"
#include "foundation/Logger.h"
#include "foundation/ServerTime.h"
#include "net/AuditChangeManager.h"
#include "net/MessageHubs.h"
#include "net/RequestManager.h"
#include "net/transport/NetworkErrors.h"
#include "proto/messages/BaseReq.pb.h"
#include "proto/messages/BaseResp.pb.h"

namespace bramble {

RequestManager* GameManager::getRequestManager() {
    if (mockedComms) return nullptr;
    if (!requestManager) {
        // An aliasing share: it points at the socket settings but keeps all of envConfig alive,
        // and values that ApplyCommsCmsConfig writes later land in the same object.
        const std::shared_ptr<const SocketConfiguration> settings(envConfig, &envConfig->socket);
        Logger::DebugCh(LogChannels::Comms_HiResolution, fmt::format("Creating new request manager for socket '{}:{}'.",
                                                                     settings->host, settings->port));
        setRequestManager(std::make_shared<RequestManager>(settings, versionInfo->version.value_or("")));
    }
    return requestManager.get();
}

// The old pair is closed first, and manager must not be null, as its transport is used at once.
// The settings are applied before the audit manager is built from them.
void GameManager::setRequestManager(std::shared_ptr<RequestManager> manager) {
    CloseConnection();
    requestManager = std::move(manager);

    AuditChangeConfiguration auditConfig;
    ApplyCommsCmsConfig(auditConfig);
    auditChangeManager =
        std::make_shared<bramble::AuditChangeManager>(requestManager->Transport(), auditConfig, *notificationsManager);
    auditChangeManager->OnAuditError = [this](const BaseResp& response) { OnAuditError(response); };
    auditChangeManager->onBeforeFlush = [this] { OnBeforeAuditFlush.Raise(); };
}

// Whoever is still inside one of these holds a share of it until it returns.
void GameManager::CloseConnection() {
    // Moving into locals empties the members first, so a nested CloseConnection, set off by
    // stopping or disposing, finds nothing left to do.
    if (const auto audits = std::move(auditChangeManager)) audits->StopPolling();
    if (const auto requests = std::move(requestManager)) {
        Logger::DebugCh(LogChannels::Comms_HiResolution, "Destroying request manager.");
        requests->Dispose();
    }
}

std::shared_ptr<INetworkCall> GameManager::sendRpcRequest(BaseReq& rpcReq, std::shared_ptr<ServerCommand> listener) {
    if (!getRequestManager()) return nullptr;
    const auto requests = requestManager;
    if (requests->hasFatalNetworkError()) {
        Logger::DebugCh(LogChannels::Comms, "SendRpcRequest while network has fatal error, swallowed request.");
        return nullptr;
    }
    rpcReq.authenticationTicket = requests->getAuthenticationToken();
    // Only stored here; Update() reads it later and acts on a forced upgrade.
    if (listener) listener->onNewVersion = [this](const VersionInfoTO& info) { setRemoteVersionInfo(info); };

    // The server must know what the player has done before it is asked anything that depends on it.
    SendCachedAuditChanges();
    try {
        return requests->send(rpcReq, std::move(listener));
    } catch (const NotConnectedException& error) {
        // The threaded transport can fail between our check and the call.
        Logger::DebugCh(LogChannels::Comms, error);
        return nullptr;
    }
}

bool GameManager::sendAuditChange(BaseAuditChange change) {
    if (mockedComms) return false;
    const auto audits = auditChangeManager;
    if (!audits) {
        RestartDueToError("Audit changes not available", false, ErrorCode::AUDITS_OFFLINE);
        return false;
    }
    change.auditChangeTime = ServerTime::NowMs();
    // Raised after the time is stamped and before the record is moved away. A record that a
    // listener sends from here is queued ahead of this one.
    OnAuditChangeQueued.Raise(change);
    audits->addAuditChange(std::move(change));
    return true;
}

void GameManager::SendCachedAuditChanges() {
    if (const auto audits = auditChangeManager) audits->SendCachedAuditChanges();
}

void GameManager::FlushAuditsAndWait() {
    if (const auto audits = auditChangeManager) audits->FlushAndBlockUntilAuditsComplete();
}

void GameManager::OnAuditError(const BaseResp& response) {
    RestartDueToError("Audit change error: " + response.errorMessage, true, ErrorCodeDetails(response.errorCode));
}

void GameManager::updateAuthenticationToken(const std::string& token) {
    if (RequestManager* requests = getRequestManager()) requests->setAuthenticationToken(token);
}

void GameManager::CheckLastGlobalChatId(const std::string& chatId) {
    // Ids compare as text, character by character: after "0041", "0042" is stored, while "0040" or
    // a repeat is ignored.
    if (lastGlobalChatId >= chatId) return;
    Logger::InfoCh(LogChannels::Comms,
                   fmt::format("Setting last global chat id from {} to {}", lastGlobalChatId, chatId));
    lastGlobalChatId = chatId;
}

bool GameManager::LoggedIntoGame() const { return playerProfile && (requestManager || mockedComms); }

bool GameManager::IsNetworkSettled() const { return !requestManager || requestManager->Transport()->IsSettled(); }

}  // namespace bramble
