#pragma once

#include <functional>
#include <map>
#include <vector>

#include "proto/messages/BaseReq.pb.h"
#include "proto/messages/BaseResp.pb.h"
#include "sandbox/Realm.h"

namespace bramble::sandbox {

/// What the stand-in says to each kind of request. A feature's answers are one file in answers/ and one line in
/// `Canned`. They run on the gateway's thread: they may use the realm, but nothing of the client.
class Answers {
public:
    /// The response arrives with its type set and the status OK.
    using Answer = std::function<void(Realm&, const BaseReq&, BaseResp&)>;
    using AuditHandler = std::function<void(Realm&, const BaseAuditChange&)>;
    using SyncStep = std::function<void(Realm&, RespSyncProfile&)>;
    using Step = std::function<void(Realm&)>;

    static Answers Canned();

    /// Replaces the answer that there was. A kind without one gets 404.
    void On(ReqRepType type, Answer answer) { answers[type] = std::move(answer); }
    /// Hears of every record of that kind, after those who asked earlier. A kind that nobody wants is ignored.
    void OnAudit(AuditChangeType type, AuditHandler handler) { auditHandlers[type].push_back(std::move(handler)); }
    /// Adds to the answer of the sync, which holds the saved player by then.
    void OnSync(SyncStep step) { syncSteps.push_back(std::move(step)); }
    /// Runs before the waiting notifications go out with an answer: what a server does in its own time goes here.
    void BeforeNotifying(Step step) { notifyingSteps.push_back(std::move(step)); }

    BaseResp Respond(Realm& realm, const BaseReq& request) const;

private:
    void ApplyAudits(Realm& realm, const ReqAuditChange& batch) const;

    std::map<ReqRepType, Answer> answers;
    std::map<AuditChangeType, std::vector<AuditHandler>> auditHandlers;
    std::vector<SyncStep> syncSteps;
    std::vector<Step> notifyingSteps;
};

void AddAccountAnswers(Answers& answers);
void AddClanAnswers(Answers& answers);
void AddContestAnswers(Answers& answers);
void AddFeedAnswers(Answers& answers);
void AddRaidAnswers(Answers& answers);
void AddRewardAnswers(Answers& answers);
void AddWarAnswers(Answers& answers);

}  // namespace bramble::sandbox
