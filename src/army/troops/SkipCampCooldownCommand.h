/*
 * Declares the command that skips a camp's cool-down; it refers to the building without owning it,
 * so the building must outlive it.
 */
#pragma once

#include "economy/Cost.h"
#include "net/AuditChangeCommand.h"

namespace bramble {

class TileEntity;

class SkipCampCooldownCommand : public AuditChangeCommand {
public:
    SkipCampCooldownCommand(TileEntity& entity, Cost cost) : entity(entity), cost(cost) {}

protected:
    void executeAndPopulateAuditForRemote(BaseAuditChange& change) override;

private:
    TileEntity& entity;
    Cost cost;
};

}  // namespace bramble
