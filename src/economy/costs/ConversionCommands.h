/*
 * Declares the recorded actions of a converting building. A shared base holds the building, and
 * each command supplies the step that fills in the audit record and changes the model.
 */
#pragma once

#include "net/AuditChangeCommand.h"

namespace bramble {

class ConversionBuildingComponent;

// None of these checks the price or the state again; the HUD has.
class ConversionCommand : public AuditChangeCommand {
public:
    explicit ConversionCommand(ConversionBuildingComponent& building) : building(building) {}

protected:
    // Held by reference, so the building must outlive the command.
    ConversionBuildingComponent& building;
};

class StartConversionCommand : public ConversionCommand {
public:
    using ConversionCommand::ConversionCommand;

protected:
    void executeAndPopulateAuditForRemote(BaseAuditChange& change) override;
};

class ClaimConversionCommand : public ConversionCommand {
public:
    ClaimConversionCommand(ConversionBuildingComponent& building, UserProfile& profile)
        : ConversionCommand(building), profile(profile) {}

protected:
    void executeAndPopulateAuditForRemote(BaseAuditChange& change) override;

private:
    // Read for the balances in the analytics event; the output itself is added by the component.
    UserProfile& profile;
};

class SkipConversionCommand : public ConversionCommand {
public:
    using ConversionCommand::ConversionCommand;

protected:
    void executeAndPopulateAuditForRemote(BaseAuditChange& change) override;
};

}  // namespace bramble
