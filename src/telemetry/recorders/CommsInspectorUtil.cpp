/*
 * Collects responses, audit changes and notifications with the local time at which they were
 * recorded, and gives each a one-line text. The static Record methods append to lists on one
 * application-wide instance. The lists have no lock, so recording and reading belong on one
 * thread.
 */
#include "telemetry/recorders/CommsInspectorUtil.h"

#include <fmt/format.h>

#include "foundation/AppWide.h"
#include "foundation/Clock.h"
#include "net/Externalizer.h"

namespace bramble {
namespace {

std::string At(DateTime time) {
    return fmt::format(" at {}:{}:{}.{}", time.Hour(), time.Minute(), time.Second(), time.Millisecond());
}

}  // namespace

std::string RpcResponsePair::ToString() const {
    // The command must not be null; a pair without a response reads " Sent".
    return command->ToString() + (resp ? " Response: " + EnumText(resp->status) : " Sent") + At(time);
}

std::string AuditChangePair::ToString() const { return EnumText(audit.type) + At(time); }

std::string NotificationPair::ToString() const {
    return "Notifications " + Externalizer::OfType(1).GetBytes(batch) + At(time);
}

CommsInspectorUtil& CommsInspectorUtil::Get() { return AppWide<CommsInspectorUtil>::Get(); }

void CommsInspectorUtil::RecordResponse(std::shared_ptr<const RpcCommand> command, const BaseResp* response) {
    Get().responses.push_back(
        {std::move(command), response ? std::optional(*response) : std::nullopt, Clock::LocalNow()});
    // Notifications are listed on their own as well as inside the response's copy, but an empty
    // batch adds no entry.
    if (response && !response->notifications.OrDefault().notifications.empty())
        Get().notifications.push_back({*response->notifications, Clock::LocalNow()});
}

void CommsInspectorUtil::RecordAuditChange(const BaseAuditChange& audit) {
    Get().audits.push_back({audit, Clock::LocalNow()});
}

}  // namespace bramble
