#pragma once

#include <string>

#include "net/AuditChangeCommand.h"

namespace bramble {

class CampaignNode;

/// Gives a node's rewards and stores its record. A campaign battle reports through this too, won or lost.
class CompleteNodeCommand : public AuditChangeCommand {
public:
    CompleteNodeCommand(UserProfile& profile, CampaignNode& node) : profile(profile), node(node) {}

protected:
    void executeAndPopulateAuditForRemote(BaseAuditChange& change) override;
    bool HasTroopValidation() const override { return true; }

private:
    UserProfile& profile;
    CampaignNode& node;
};

/// Tells the server that the login has handed over the missing token of a completed node.
class RefreshNodeRewardCommand : public AuditChangeCommand {
public:
    explicit RefreshNodeRewardCommand(std::string nodeId) : nodeId(std::move(nodeId)) {}

protected:
    void executeAndPopulateAuditForRemote(BaseAuditChange& change) override;

private:
    std::string nodeId;
};

}  // namespace bramble
