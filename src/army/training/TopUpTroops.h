#pragma once

#include "army/troops/OwnedTroop.h"
#include "economy/Cost.h"
#include "net/AuditChangeCommand.h"

#include <vector>

namespace bramble {

class TopUpTroopsAlgorithm {
public:
    TopUpTroopsAlgorithm() = delete;

    // The premium price of the troops' training time and of their resources.
    static Cost GetCostToTrainTroops(const std::vector<OwnedTroop>& troops);
};

// Fills the army for premium just before a raid.
class TopUpTroopsCommand : public AuditChangeCommand {
public:
    TopUpTroopsCommand(UserProfile& profile, std::vector<OwnedTroop> troopsToBuy)
        : profile(profile), troopsToBuy(std::move(troopsToBuy)) {}

protected:
    void executeAndPopulateAuditForRemote(BaseAuditChange& change) override;

private:
    UserProfile& profile;
    std::vector<OwnedTroop> troopsToBuy;
};

}  // namespace bramble
