/*
 * Declares the audited commands for the training queues. Each is built with the facts of one
 * player action, and its work happens in executeAndPopulateAuditForRemote, which both applies the
 * action and describes it in the audit change. Some commands keep references instead of copies, so
 * what they were built from must still exist when they run.
 */
#pragma once

#include "net/AuditChangeCommand.h"

#include <functional>
#include <string>
#include <vector>

namespace bramble {

class ProductionComponent;
class TroopTemplate;
// The name alone is enough here, since this header only handles a reference to a vector of these.
struct PayToSkipProduction;
struct ProductionItemTO;

// Recorded when the order enters the queue, not when its training begins.
class StartTrainingTroopCommand : public AuditChangeCommand {
public:
    StartTrainingTroopCommand(int buildingId, const TroopTemplate& troop, const ProductionItemTO& item)
        : buildingId(buildingId), troop(troop), item(item) {}

protected:
    void executeAndPopulateAuditForRemote(BaseAuditChange& change) override;

private:
    int buildingId;
    // Both references are read during execution, for the price and for the record, so the template
    // and the queue item must outlive the command.
    const TroopTemplate& troop;
    const ProductionItemTO& item;
};

class FinishTrainingTroopCommand : public AuditChangeCommand {
public:
    // Adds the troop; it runs between the two snapshots of the army.
    using OuterExec = std::function<void()>;

    FinishTrainingTroopCommand(int buildingId, std::string troopType, OuterExec outerExec)
        : buildingId(buildingId), troopType(std::move(troopType)), outerExec(std::move(outerExec)) {}

protected:
    void executeAndPopulateAuditForRemote(BaseAuditChange& change) override;
    // Switched on because outerExec changes the army while the command runs.
    bool HasTroopValidation() const override { return true; }

private:
    int buildingId;
    std::string troopType;
    OuterExec outerExec;
};

// The empty id is the plain troop.
class SwitchTroopVariantCommand : public AuditChangeCommand {
public:
    SwitchTroopVariantCommand(std::string troopTypeToChange, std::string variantIdToChangeTo)
        : troopTypeToChange(std::move(troopTypeToChange)), variantIdToChangeTo(std::move(variantIdToChangeTo)) {}

protected:
    void executeAndPopulateAuditForRemote(BaseAuditChange& change) override;

private:
    std::string troopTypeToChange;
    std::string variantIdToChangeTo;
};

// The two skips only pay; their callers move the queues.
class PayToSkipProductionQueueCommand : public AuditChangeCommand {
public:
    // Defined in the source file because it reads the building's id through a type that is only
    // declared here.
    PayToSkipProductionQueueCommand(const ProductionComponent& production, int timeToSkip, int premiumCost,
                                    std::string trackingItemId);

protected:
    void executeAndPopulateAuditForRemote(BaseAuditChange& change) override;

private:
    int buildingId;
    int timeToSkip;
    int premiumCost;
    // Used for the log and the analytics event; the audit record does not carry it.
    std::string trackingItemId;
};

class PayToSkipSharedProductionQueueCommand : public AuditChangeCommand {
public:
    PayToSkipSharedProductionQueueCommand(const std::vector<PayToSkipProduction>& skipList, int premiumCost)
        : skipList(skipList), premiumCost(premiumCost) {}

protected:
    void executeAndPopulateAuditForRemote(BaseAuditChange& change) override;

private:
    // Not a copy: the caller's list must stay alive and unchanged until the command has run, so a
    // temporary must not be stored through it.
    const std::vector<PayToSkipProduction>& skipList;
    int premiumCost;
};

}  // namespace bramble
