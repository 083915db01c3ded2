#pragma once

#include "net/ServerCommand.h"

#include <vector>

namespace bramble {

class UserProfile;
struct BaseAuditChange;
struct ResourceTO;

// A player action. It changes the local model at once and leaves a record, with the player's balances before and after,
// that travels in the next batch for the server to check. A concrete command is one function:
//
//     void
//     ChangeHomelandCommand::executeAndPopulateAuditForRemote(BaseAuditChange&
//     change) {
//         change.type = AuditChangeType::ChangeHomeland;
//         change.changeHomeland.Ensure().homeland = homeland;
//     }
//
// Nothing refers to the command afterwards, so it can be a temporary: `ChangeHomelandCommand(id).execute();`
class AuditChangeCommand : public ServerCommand {
public:
    void execute() override;
    static std::vector<ResourceTO> RecordResources(const UserProfile& profile);

protected:
    virtual void executeAndPopulateAuditForRemote(BaseAuditChange& baseAuditChange) = 0;
    virtual bool ShouldLog() const { return true; }
    // Runs once the record is queued.
    virtual void afterExecute() {}
    virtual bool HasBasicValidation() const { return true; }
    virtual bool HasTroopValidation() const { return false; }
};

}  // namespace bramble
