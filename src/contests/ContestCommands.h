/*
 * Declares the commands that enrol a clan or a player in a contest, and the audit changes that
 * enrol in a league or ask for an ended event to be settled. The enrolment commands are built from
 * a helper, while the audit changes name no contest.
 */
#pragma once

#include "net/AuditChangeCommand.h"
#include "net/RpcCommand.h"

namespace bramble {

class ContestHelper;

class EnrollAllianceContestCommand : public RpcCommand {
public:
    explicit EnrollAllianceContestCommand(const ContestHelper& helper);
    BaseReq buildReq() override;

private:
    // A copy, not a reference into the template, which may go away with the content before the
    // request is built.
    std::string contestId;
};

class EnrollPersonalTournamentCommand : public RpcCommand {
public:
    explicit EnrollPersonalTournamentCommand(const ContestHelper& helper);
    BaseReq buildReq() override;

protected:
    void HandleMocked() override;

private:
    std::string contestId;
};

// These four change nothing here. The last three ask the server to settle what our clock says is over.

class EnrollLeagueCommand : public AuditChangeCommand {
    void executeAndPopulateAuditForRemote(BaseAuditChange& change) override;
};

class ValidateEndOfContestCommand : public AuditChangeCommand {
    void executeAndPopulateAuditForRemote(BaseAuditChange& change) override;
};

class ValidateEndOfTournament : public AuditChangeCommand {
    void executeAndPopulateAuditForRemote(BaseAuditChange& change) override;
};

class ValidateEndOfLeague : public AuditChangeCommand {
    void executeAndPopulateAuditForRemote(BaseAuditChange& change) override;
};

}  // namespace bramble
