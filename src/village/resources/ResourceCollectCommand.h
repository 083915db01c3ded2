#pragma once

#include "net/AuditChangeCommand.h"

namespace bramble {

class GatherResourceComponent;

// Empties a mine into the storages. The mine starts again from nothing even if they could not take it all.
class ResourceCollectCommand : public AuditChangeCommand {
public:
    explicit ResourceCollectCommand(GatherResourceComponent& mine) : mine(mine) {}

    int amountCollected = 0;

protected:
    void executeAndPopulateAuditForRemote(BaseAuditChange& change) override;

private:
    GatherResourceComponent& mine;
};

}  // namespace bramble
