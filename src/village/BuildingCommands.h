#pragma once

#include "net/AuditChangeCommand.h"

#include <cstdint>
#include <string>

namespace bramble {

class EntityVariationTemplateWrapper;
class TileEntity;
class UserProfile;
enum class UpgradeType : std::int32_t;

// The recorded actions on a standing building. They trust their caller to have run the requirement checks.
class BuildingCommand : public AuditChangeCommand {
public:
    explicit BuildingCommand(TileEntity& entity) : entity(entity) {}

protected:
    TileEntity& entity;
};

class ProfileBuildingCommand : public BuildingCommand {
public:
    ProfileBuildingCommand(UserProfile& profile, TileEntity& entity) : BuildingCommand(entity), profile(profile) {}

protected:
    UserProfile& profile;
};

// Starts work on the next level, a variation (named by targetRefId) or the other mode.
class UpgradeBuildingCommand : public ProfileBuildingCommand {
public:
    UpgradeBuildingCommand(UserProfile& profile, TileEntity& entity, UpgradeType type, std::string targetRefId = {})
        : ProfileBuildingCommand(profile, entity), type(type), targetRefId(std::move(targetRefId)) {}

protected:
    void executeAndPopulateAuditForRemote(BaseAuditChange& change) override;
    void afterExecute() override;

private:
    UpgradeType type;
    std::string targetRefId;
};

// Finishing an upgrade puts a new entity in the old one's place.
class FinishBuildingCommand : public BuildingCommand {
public:
    using BuildingCommand::BuildingCommand;

protected:
    void executeAndPopulateAuditForRemote(BaseAuditChange& change) override;
};

class PayToSkipBuildingCommand : public BuildingCommand {
public:
    using BuildingCommand::BuildingCommand;
    // Does nothing if the work ended while the player was making up their mind.
    void execute() override;

protected:
    void executeAndPopulateAuditForRemote(BaseAuditChange& change) override;
};

class BuildingBoostCommand : public ProfileBuildingCommand {
public:
    using ProfileBuildingCommand::ProfileBuildingCommand;

protected:
    void executeAndPopulateAuditForRemote(BaseAuditChange& change) override;
};

class RefillTrapCommand : public ProfileBuildingCommand {
public:
    using ProfileBuildingCommand::ProfileBuildingCommand;

protected:
    void executeAndPopulateAuditForRemote(BaseAuditChange& change) override;
};

class SellBuildingCommand : public ProfileBuildingCommand {
public:
    using ProfileBuildingCommand::ProfileBuildingCommand;

protected:
    void executeAndPopulateAuditForRemote(BaseAuditChange& change) override;
};

// For a temporary building whose time is up.
class DestroyBuildingCommand : public BuildingCommand {
public:
    using BuildingCommand::BuildingCommand;

protected:
    void executeAndPopulateAuditForRemote(BaseAuditChange& change) override;
};

class StartRemovingObstacleCommand : public BuildingCommand {
public:
    using BuildingCommand::BuildingCommand;

protected:
    void executeAndPopulateAuditForRemote(BaseAuditChange& change) override;
};

class RemoveObstacleCommand : public BuildingCommand {
public:
    using BuildingCommand::BuildingCommand;

protected:
    void executeAndPopulateAuditForRemote(BaseAuditChange& change) override;
};

// Only records: the structure has already changed its look. Null is the base look.
class SwitchBuildingVariantCommand : public BuildingCommand {
public:
    SwitchBuildingVariantCommand(TileEntity& entity, const EntityVariationTemplateWrapper* variantTemplate)
        : BuildingCommand(entity), variantTemplate(variantTemplate) {}

protected:
    void executeAndPopulateAuditForRemote(BaseAuditChange& change) override;

private:
    const EntityVariationTemplateWrapper* variantTemplate;
};

}  // namespace bramble
