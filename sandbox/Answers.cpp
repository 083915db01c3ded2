/*
 * Answers a request by looking its type up in a table of functions that the features fill, one
 * after another, in Canned. Respond lets the function it finds write the response, then applies
 * the request's audits, runs the sync steps and hands over waiting notifications, in that order,
 * so that each stage sees what the earlier ones did to the realm.
 */
#include "sandbox/Answers.h"

namespace bramble::sandbox {

Answers Answers::Canned() {
    Answers canned;
    AddAccountAnswers(canned);
    AddClanAnswers(canned);
    AddContestAnswers(canned);
    AddFeedAnswers(canned);
    AddRaidAnswers(canned);
    AddRewardAnswers(canned);
    AddWarAnswers(canned);
    return canned;
}

BaseResp Answers::Respond(Realm& realm, const BaseReq& request) const {
    BaseResp response;
    response.id = request.id;
    response.type = request.type;
    const auto answer = answers.find(request.type);
    response.status = answer == answers.end() ? ReqRepStatus::NOT_FOUND : ReqRepStatus::OK;
    if (answer != answers.end()) answer->second(realm, request, response);
    // An answer that sets another status ends here: the request's audits are not applied, and
    // waiting notifications stay in the realm for a later response.
    if (response.status != ReqRepStatus::OK) return response;

    if (request.reqAuditChange) ApplyAudits(realm, *request.reqAuditChange);
    if (response.respSyncProfile) {
        for (const SyncStep& step : syncSteps) step(realm, *response.respSyncProfile);
    }
    // The only two answers in which the client looks for them.
    if (request.reqAuditChange || response.respSyncProfile) {
        for (const Step& step : notifyingSteps) step(realm);
        NotificationsTO waiting = realm.TakeNotifications();
        for (NotificationTO& news : waiting.notifications)
            response.notifications.Ensure().notifications.push_back(std::move(news));
    }
    return response;
}

void Answers::ApplyAudits(Realm& realm, const ReqAuditChange& batch) const {
    for (const BaseAuditChange& change : batch.auditChanges) {
        const auto handlers = auditHandlers.find(change.type);
        if (handlers == auditHandlers.end()) continue;
        for (const AuditHandler& handler : handlers->second) handler(realm, change);
    }
}

}  // namespace bramble::sandbox
