#pragma once

#include "clans/AllianceSettings.h"
#include "net/AuditChangeCommand.h"
#include "proto/messages/Clans.pb.h"

#include <string>

// The recorded clan actions. The server's verdict comes later, through the feed.
namespace bramble {

class Clan;

/// Applies the settings to the clan. When nothing differs, nothing is recorded.
class UpdateClanSettingsCommand : public AuditChangeCommand {
public:
    UpdateClanSettingsCommand(Clan& clan, AllianceSettings targetSettings)
        : clan(clan), targetSettings(std::move(targetSettings)) {}
    void execute() override;

private:
    void executeAndPopulateAuditForRemote(BaseAuditChange& change) override;

    Clan& clan;
    AllianceSettings targetSettings;
    ClanSettingsChangeTO record;
};

class StartRecruitmentCommand : public AuditChangeCommand {
public:
    StartRecruitmentCommand(std::string message, int minHonor) : message(std::move(message)), minHonor(minHonor) {}

private:
    void executeAndPopulateAuditForRemote(BaseAuditChange& change) override;

    std::string message;
    int minHonor;
};

class RallyClanCommand : public AuditChangeCommand {
    void executeAndPopulateAuditForRemote(BaseAuditChange& change) override;
};

/// Takes the player out of the present clan at once, whatever the other one answers.
class RequestJoinClanCommand : public AuditChangeCommand {
public:
    explicit RequestJoinClanCommand(std::string clanId) : clanId(std::move(clanId)) {}

private:
    void executeAndPopulateAuditForRemote(BaseAuditChange& change) override;

    std::string clanId;
};

/// An action on another player. None of these changes anything here; ClanHandler and the feed do.
class ClanTargetCommand : public AuditChangeCommand {
public:
    explicit ClanTargetCommand(std::string targetClide) : targetClide(std::move(targetClide)) {}

protected:
    std::string targetClide;
};

class ApproveJoinClanCommand : public ClanTargetCommand {
    using ClanTargetCommand::ClanTargetCommand;
    void executeAndPopulateAuditForRemote(BaseAuditChange& change) override;
};

class DeclineJoinClanCommand : public ClanTargetCommand {
    using ClanTargetCommand::ClanTargetCommand;
    void executeAndPopulateAuditForRemote(BaseAuditChange& change) override;
};

class KickFromClanCommand : public ClanTargetCommand {
    using ClanTargetCommand::ClanTargetCommand;
    void executeAndPopulateAuditForRemote(BaseAuditChange& change) override;
};

class InviteToJoinClanCommand : public ClanTargetCommand {
    using ClanTargetCommand::ClanTargetCommand;
    void executeAndPopulateAuditForRemote(BaseAuditChange& change) override;
};

class DemoteFromElderCommand : public ClanTargetCommand {
    using ClanTargetCommand::ClanTargetCommand;
    void executeAndPopulateAuditForRemote(BaseAuditChange& change) override;
};

class ChangeClanRoleCommand : public ClanTargetCommand {
public:
    ChangeClanRoleCommand(std::string clide, ClanRoleTO targetRole)
        : ClanTargetCommand(std::move(clide)), targetRole(targetRole) {}

private:
    void executeAndPopulateAuditForRemote(BaseAuditChange& change) override;

    ClanRoleTO targetRole;
};

}  // namespace bramble
