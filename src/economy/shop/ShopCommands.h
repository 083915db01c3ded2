#pragma once

#include "economy/Cost.h"
#include "net/AuditChangeCommand.h"

#include <string>

namespace bramble {

class BuildingTemplate;
class TileEntity;
struct CanvasSizeTemplate;
struct CollectableGroup;
struct RewardTokenTemplate;
struct ShieldTemplate;

// The purchases of the shop. None checks its price again: the requirement checks of the callers come first.

// Via a placeholder it swaps that for the real building; otherwise the building has already been placed and started.
class BuyBuildingCommand : public AuditChangeCommand {
public:
    BuyBuildingCommand(UserProfile& profile, const BuildingTemplate& building, TileEntity& entity, bool viaPlaceholder)
        : profile(profile), building(building), theEntity(&entity), placeholder(viaPlaceholder) {}

    void execute() override;

    // The building that took the placeholder's place.
    TileEntity* BoughtEntity = nullptr;

protected:
    void executeAndPopulateAuditForRemote(BaseAuditChange& change) override;

private:
    void ReplacePlaceholder();

    UserProfile& profile;
    const BuildingTemplate& building;
    TileEntity* theEntity;
    bool placeholder;
};

class BuyShieldCommand : public AuditChangeCommand {
public:
    BuyShieldCommand(UserProfile& profile, const ShieldTemplate& shieldTemplate, Cost shieldCost)
        : profile(profile), shieldTemplate(shieldTemplate), shieldCost(shieldCost) {}

protected:
    void executeAndPopulateAuditForRemote(BaseAuditChange& change) override;

private:
    UserProfile& profile;
    const ShieldTemplate& shieldTemplate;
    Cost shieldCost;
};

class BuyTokenCommand : public AuditChangeCommand {
public:
    BuyTokenCommand(UserProfile& profile, const RewardTokenTemplate& tokenTemplate, Cost tokenCost)
        : profile(profile), tokenTemplate(tokenTemplate), tokenCost(tokenCost) {}

    static Cost PriceOf(const RewardTokenTemplate& token);

protected:
    void executeAndPopulateAuditForRemote(BaseAuditChange& change) override;

private:
    UserProfile& profile;
    const RewardTokenTemplate& tokenTemplate;
    Cost tokenCost;
};

class UpgradeCanvasSizeCommand : public AuditChangeCommand {
public:
    explicit UpgradeCanvasSizeCommand(const CanvasSizeTemplate& canvasSizeTemplate)
        : canvasSizeTemplate(canvasSizeTemplate) {}

protected:
    void executeAndPopulateAuditForRemote(BaseAuditChange& change) override;

private:
    const CanvasSizeTemplate& canvasSizeTemplate;
};

// Only records: the confirmation panel has already set the profile's homeland.
class ChangeHomelandCommand : public AuditChangeCommand {
public:
    explicit ChangeHomelandCommand(std::string homeland) : homeland(std::move(homeland)) {}

protected:
    void executeAndPopulateAuditForRemote(BaseAuditChange& change) override;

private:
    std::string homeland;
};

// Gives up a complete group for its reward, which the caller has already placed.
class ClaimCollectableGroupRewardCommand : public AuditChangeCommand {
public:
    ClaimCollectableGroupRewardCommand(UserProfile& profile, const CollectableGroup& group, TileEntity& building)
        : profile(profile), group(group), building(building) {}

protected:
    void executeAndPopulateAuditForRemote(BaseAuditChange& change) override;

private:
    UserProfile& profile;
    const CollectableGroup& group;
    TileEntity& building;
};

}  // namespace bramble
