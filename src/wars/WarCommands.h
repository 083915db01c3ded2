#pragma once

#include "net/AuditChangeCommand.h"
#include "net/RpcCommand.h"
#include "proto/State.h"

namespace bramble {

/// For a clan member; the caller has checked role, status and cool-down.
class DeclareWarCommand : public AuditChangeCommand {
public:
    explicit DeclareWarCommand(DeclareTypeTO declareType) : dType(declareType) {}

private:
    void executeAndPopulateAuditForRemote(BaseAuditChange& change) override;

    DeclareTypeTO dType;
};

/// Asks the server to settle a war whose time is up.
class ValidateEndOfWarCommand : public AuditChangeCommand {
    void executeAndPopulateAuditForRemote(BaseAuditChange& change) override;
};

/// Asks the server to give a node to the clan that has enough points on it.
class FinaliseTerritoryNodeOwnershipCommand : public AuditChangeCommand {
public:
    FinaliseTerritoryNodeOwnershipCommand(std::string node, std::string war)
        : nodeId(std::move(node)), warId(std::move(war)) {}

private:
    void executeAndPopulateAuditForRemote(BaseAuditChange& change) override;

    std::string nodeId;
    std::string warId;
};

class PlaceWarWeaponCommand : public RpcCommand {
public:
    PlaceWarWeaponCommand(std::string weapon, std::string node, std::string war)
        : weaponId(std::move(weapon)), territoryNodeId(std::move(node)), territoryWarId(std::move(war)) {}
    BaseReq buildReq() override;

private:
    std::string weaponId;
    std::string territoryNodeId;
    std::string territoryWarId;
};

}  // namespace bramble
