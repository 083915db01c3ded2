/*
 * Runs a player action between two snapshots of the profile and sends both, with the action's own
 * data, as one record. execute fixes the order, and the subclass supplies the change in the
 * middle. Two virtual switches choose what is recorded: one covers level, XP and resources, the
 * other the owned troops.
 */
#include "net/AuditChangeCommand.h"

#include <fmt/format.h>

#include <stdexcept>

#include "app/GameManager.h"
#include "config/GameConfig.h"
#include "economy/progress/UserXPLevel.h"
#include "foundation/Logger.h"
#include "profile/UserProfile.h"
#include "proto/messages/BaseAuditChange.pb.h"

namespace bramble {
namespace {

// Fills one side of the record and returns its lines for the log.
std::string Snapshot(const UserProfile& profile, const char* side, int& level, int& xp,
                     std::vector<ResourceTO>& resources) {
    level = profile.Level().Level;
    xp = profile.Level().XP;
    resources = AuditChangeCommand::RecordResources(profile);

    // The numbered placeholders use `side` twice: level 7 and XP 120 with "before" give "Level
    // before: 7" and "XP before: 120".
    std::string lines = fmt::format("\n Level {0}: {1}\n XP {0}: {2}", side, level, xp);
    for (const auto& entry : resources)
        lines += fmt::format("\n {} {}: {}", EnumText(entry.resourceType), side, entry.amount);
    return lines;
}

}  // namespace

// Liquid, Solid and Premium are recorded even when the balance is zero. Gas and Gold depend on
// their feature flags, so the list has three to five entries, in a fixed order.
std::vector<ResourceTO> AuditChangeCommand::RecordResources(const UserProfile& profile) {
    const GameConfig& config = *GameManager::gameConfig();
    std::vector<ResourceTO> resources;
    const auto record = [&](ResourceTypes kind) {
        resources.push_back(Cost(profile.GetResource(kind), kind).ToResourceTransferObject());
    };
    record(ResourceTypes::Liquid);
    record(ResourceTypes::Solid);
    record(ResourceTypes::Premium);
    if (config.FeatureEnabled(FeatureFlags::GasCurrencyValidation)) record(ResourceTypes::Gas);
    if (config.FeatureEnabled(FeatureFlags::GoldCurrencyValidation)) record(ResourceTypes::Gold);
    return resources;
}

void AuditChangeCommand::execute() {
    GameManager& game = GameManager::instance();
    // Shared, so that both snapshots are of one profile even if the action restarts the game.
    const std::shared_ptr<UserProfile> profile = game.sharedProfile();
    // Checked before the action runs, so that without a player the model stays untouched.
    if (!profile) throw std::logic_error(ClassName() + " needs a logged-in player");

    BaseAuditChange change;
    std::string logText;
    if (HasBasicValidation()) {
        logText = "\n" + Snapshot(*profile, "before", change.levelBefore, change.xpBefore, change.resourcesBefore);
    }
    if (HasTroopValidation()) change.troopsBefore = profile->GetOwnedTroopTOs();

    // The local model changes here, so the snapshots must stay on their own sides of this call. If
    // it throws, nothing is sent and afterExecute does not run.
    executeAndPopulateAuditForRemote(change);

    if (HasBasicValidation()) {
        logText += "\n" + Snapshot(*profile, "after", change.levelAfter, change.xpAfter, change.resourcesAfter);
    }
    if (HasTroopValidation()) change.troopsAfter = profile->GetOwnedTroopTOs();

    if (ShouldLog()) Logger::DebugCh(LogChannels::Audit, logText);
    // The record is moved away, so this must be its last use. A false answer is only logged: the
    // local change stands and afterExecute still runs.
    if (!game.sendAuditChange(std::move(change))) Logger::DebugCh(LogChannels::Audit, "Audit not enabled");
    afterExecute();
}

}  // namespace bramble
