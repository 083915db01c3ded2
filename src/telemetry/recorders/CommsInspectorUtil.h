#pragma once

#include "foundation/DateTime.h"
#include "net/RpcCommand.h"

namespace bramble {

// Each pair has a one-line text form that ends with its local time.

struct RpcResponsePair {
    std::string ToString() const;

    std::shared_ptr<const RpcCommand> command;
    std::optional<BaseResp> resp;
    DateTime time;
};

struct AuditChangePair {
    std::string ToString() const;

    BaseAuditChange audit;
    DateTime time;
};

struct NotificationPair {
    std::string ToString() const;

    NotificationsTO batch;
    DateTime time;
};

/// Keeps all the traffic that it is handed, for a developer to look at. It only grows, so the game hands it nothing.
struct CommsInspectorUtil {
    static CommsInspectorUtil& Get();
    static void RecordResponse(std::shared_ptr<const RpcCommand> command, const BaseResp* response);
    static void RecordAuditChange(const BaseAuditChange& audit);

    std::vector<RpcResponsePair> responses;
    std::vector<AuditChangePair> audits;
    std::vector<NotificationPair> notifications;
};

}  // namespace bramble
