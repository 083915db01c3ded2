/*
 * Applies a node's completion to the profile and fills in the audit change that reports it to the
 * server. The refresh command alters nothing locally and only reports the node's id.
 */
#include "campaign/nodes/NodeCommands.h"

#include "campaign/nodes/CampaignNode.h"
#include "profile/UserProfile.h"
#include "proto/messages/BaseAuditChange.pb.h"

namespace bramble {

void CompleteNodeCommand::executeAndPopulateAuditForRemote(BaseAuditChange& change) {
    NodeProgression& progression = profile.NodeProgression();
    // The previous record has to be read before the new one is stored, or a first completion would
    // look like a repeat.
    const NodeProgress progress =
        node.ProcessCompletionGivenPreviousProgress(profile, progression.GetNodeProgress(node.nodeTemplate->id));
    progression.SetNodeProgress(progress);

    CompleteNodeAuditChange& record = change.completeNode.Ensure();
    progress.PopulateToTransferObject(record.nodeProgress.Ensure());
    // Without a battle there is no map, and the troop list gets no entries from here.
    if (const auto* spent = node.GetTroopsSpent()) {
        for (const auto& [type, quantity] : *spent)
            record.troopsSpent.push_back({.troopType = type, .quantity = quantity});
    }
    record.attackDonatedTroopsUsed = node.GetAttackDonatedTroopsUsed();
    record.heroDamageTaken = node.GetHeroDamageTaken();
    record.spentCamps = node.GetSpentBonusCamps();
    change.type = AuditChangeType::CompleteNodeType;
}

void RefreshNodeRewardCommand::executeAndPopulateAuditForRemote(BaseAuditChange& change) {
    change.type = AuditChangeType::RefreshNodeRewardsType;
    change.refreshNodeReward.Ensure().nodeId = nodeId;
}

}  // namespace bramble
