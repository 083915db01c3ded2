/*
 * Fills in the messages of two onboarding commands, one that records a whole player state as an
 * audit change and one that asks the server to store a name.
 */
#include "triggers/OnboardingCommands.h"

#include "proto/messages/BaseAuditChange.pb.h"
#include "proto/messages/BaseReq.pb.h"
#include "proto/messages/BaseResp.pb.h"

namespace bramble {

void SaveProgress::executeAndPopulateAuditForRemote(BaseAuditChange& change) {
    change.type = AuditChangeType::SaveProgressType;
    change.saveProgress.Ensure().playerState = playerState;
}

BaseReq SaveFullnameCommand::buildReq() {
    BaseReq request;
    request.type = ReqRepType::SaveFullName;
    request.reqSaveFullName.Ensure().name = fullname;
    return request;
}

// Plays the server's part: an OK envelope with a fresh name answer goes through the same success
// handler, with no refusal set here.
void SaveFullnameCommand::HandleMocked() {
    BaseResp envelope;
    envelope.status = ReqRepStatus::OK;
    envelope.respSaveFullName.Ensure();
    onResponseSuccess(envelope);
}

}  // namespace bramble
