/*
 * Declares the audit commands that report hero changes to the server, each made for one action and
 * run with execute. They keep references to the building or hero, so that object must outlive the
 * command. Those that charge the player share a base that holds the hero and a price fixed at
 * construction.
 */
#pragma once

#include "economy/Cost.h"
#include "net/AuditChangeCommand.h"

#include <string>

namespace bramble {

class HeroBuildingComponent;
class OwnedHero;
class TileEntity;

class SelectHeroCommand : public AuditChangeCommand {
public:
    SelectHeroCommand(const TileEntity& building, std::string heroId) : building(building), heroId(std::move(heroId)) {}

protected:
    void executeAndPopulateAuditForRemote(BaseAuditChange& change) override;

private:
    const TileEntity& building;
    std::string heroId;
};

class SetHeroDefenceEnabledCommand : public AuditChangeCommand {
public:
    SetHeroDefenceEnabledCommand(const HeroBuildingComponent& building, bool enabled)
        : building(building), enabled(enabled) {}

protected:
    void executeAndPopulateAuditForRemote(BaseAuditChange& change) override;

private:
    const HeroBuildingComponent& building;
    bool enabled;
};

class FinishUpgradingHeroCommand : public AuditChangeCommand {
public:
    explicit FinishUpgradingHeroCommand(const OwnedHero& hero) : hero(hero) {}

protected:
    void executeAndPopulateAuditForRemote(BaseAuditChange& change) override;

private:
    // Const because this command only reports the end of the upgrade; OwnedHero raises the level
    // itself once execute has returned.
    const OwnedHero& hero;
};

class PaidHeroCommand : public AuditChangeCommand {
public:
    PaidHeroCommand(OwnedHero& hero, Cost cost) : hero(hero), cost(cost) {}

protected:
    void Pay() const;
    void Track(const char* eventName, const char* category) const;

    OwnedHero& hero;
    // Worked out once by the caller, so that the sum spent and the sum recorded are one figure
    // even though the time left keeps shrinking.
    Cost cost;
};

class StartUpgradingHeroCommand : public PaidHeroCommand {
public:
    using PaidHeroCommand::PaidHeroCommand;

protected:
    void executeAndPopulateAuditForRemote(BaseAuditChange& change) override;
};

class SkipUpgradingHeroCommand : public PaidHeroCommand {
public:
    using PaidHeroCommand::PaidHeroCommand;

protected:
    void executeAndPopulateAuditForRemote(BaseAuditChange& change) override;
    // The hero changes here and not while the record is being filled.
    void afterExecute() override;
};

class SkipHeroRechargeCommand : public PaidHeroCommand {
public:
    using PaidHeroCommand::PaidHeroCommand;

protected:
    void executeAndPopulateAuditForRemote(BaseAuditChange& change) override;
    void afterExecute() override;
};

}  // namespace bramble
