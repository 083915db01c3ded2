#pragma once

#include "net/AuditChangeCommand.h"
#include "world/TilePosition.h"

namespace bramble {

class TileEntity;

// The caller has checked the tile. When an edit is being committed the building already stands on it.
class MoveBuildingCommand : public AuditChangeCommand {
public:
    MoveBuildingCommand(TileEntity& entity, TilePosition targetPosition, bool committingEditMode)
        : entity(entity), targetPosition(targetPosition), skipSetPos(committingEditMode) {}

protected:
    void executeAndPopulateAuditForRemote(BaseAuditChange& change) override;
    bool ShouldLog() const override { return !skipSetPos; }

private:
    TileEntity& entity;
    TilePosition targetPosition;
    bool skipSetPos;
};

}  // namespace bramble
