#pragma once

#include "economy/Cost.h"
#include "net/AuditChangeCommand.h"

#include <cstdint>
#include <string>

namespace bramble {

class EntityVariationTemplateWrapper;
class TroopTemplate;
enum class UpgradeType : std::int32_t;

// Pays for research at the smith: a troop type's next level, or a variation's.
class StartUpgradingTroopCommand : public AuditChangeCommand {
public:
    StartUpgradingTroopCommand(int buildingId, UserProfile& profile, const TroopTemplate& troopTemplate,
                               const TroopTemplate& troopTemplateNext);
    StartUpgradingTroopCommand(int buildingId, UserProfile& profile,
                               const EntityVariationTemplateWrapper& variationNext);

protected:
    void executeAndPopulateAuditForRemote(BaseAuditChange& change) override;

private:
    int buildingId;
    UserProfile& profile;
    UpgradeType upgradeType;
    std::string targetId;
    std::string trackedItemId;
    Cost cost;
};

// A troop's level has already been raised by the smith. A variation is raised here, and put to use at once.
class FinishUpgradingTroopCommand : public AuditChangeCommand {
public:
    FinishUpgradingTroopCommand(std::string troopId, int level, int buildingId)
        : product(std::move(troopId)), level(level), buildingId(buildingId) {}
    FinishUpgradingTroopCommand(std::string variationId, int buildingId)
        : FinishUpgradingTroopCommand(std::move(variationId), 0, buildingId) {}

protected:
    void executeAndPopulateAuditForRemote(BaseAuditChange& change) override;
    void afterExecute() override;

private:
    std::string product;
    int level;
    int buildingId;
};

}  // namespace bramble
