/*
 * Provides what campaign nodes share: starting, completing, rewarding and announcing the result. A
 * plain node completes as soon as it starts, while subclasses override the steps that differ.
 * ProcessCompletionGivenPreviousProgress is the core: it builds the record of this completion,
 * pays the rewards from it and only then merges it with the earlier record. Showing the result is
 * separate and relies on the profile already holding the new progress.
 */
#include "campaign/nodes/CampaignNode.h"

#include "app/GameManager.h"
#include "campaign/CampaignPresenter.h"
#include "campaign/NodeTemplateHelper.h"
#include "economy/progress/UserXPLevel.h"
#include "foundation/Guarded.h"
#include "foundation/Presenter.h"
#include "profile/UserProfile.h"
#include "proto/state/BattleResults.pb.h"
#include "telemetry/Analytics.h"
#include "triggers/TriggersManager.h"

namespace bramble {

// The template is a bare pointer into the content, so the node also holds a share of the config to
// keep that content alive.
CampaignNode::CampaignNode(const NodeTemplate& from)
    : nodeTemplate(&from), content(GameManager::instance().sharedGameConfig()) {}

CampaignNode::~CampaignNode() = default;

bool CampaignNode::CanStart(const UserProfile& profile) const {
    return NodeTemplateHelper::CanStartNode(nodeTemplate, profile.NodeProgression());
}

void CampaignNode::StartNode(UserProfile& profile, bool) { CompleteNode(profile).execute(); }

// True means only that the node was started. StartNode is virtual, and an override may finish
// later or not complete the node at all.
bool CampaignNode::TryToAutoComplete(UserProfile& profile) {
    if (!CanStart(profile)) return false;
    StartNode(profile, false);
    return true;
}

void CampaignNode::DebugCompleteNode(UserProfile& profile) { CompleteNode(profile).execute(); }

bool CampaignNode::HaveCompletedOnce(const UserProfile& profile) const {
    return profile.NodeProgression().HasCompletedNode(nodeTemplate->id);
}

// Shows at most one thing, an unlocked entity before a premium reward. Force skips the completion
// check and shows the premium reward even when it is 0. If nothing is shown the callback runs at
// once, so a caller that waits for it is not left hanging.
void CampaignNode::ShowNodeResultUI(UserProfile& profile, Callback callback, bool force) {
    // A gate that refused the player comes here too, and must not announce a reward that was never given.
    const bool rewarded = force || HaveCompletedOnce(profile);
    const EntityTemplate* unlocked = NodeTemplateHelper::FindTemplateUnlockedByRewardToken(*nodeTemplate);
    if (rewarded && unlocked) {
        Presenter<CampaignPresenter>().ShowEntityUnlocked(*unlocked, std::move(callback));
    } else if (rewarded && (force || nodeTemplate->diamondReward > 0)) {
        Presenter<CampaignPresenter>().ShowPremiumReward(nodeTemplate->diamondReward, std::move(callback));
    } else if (callback) {
        callback();
    }
}

void CampaignNode::ShowWinPromptThenReward(UserProfile& profile, Callback callback) {
    // The closure owns a shared pointer to the node, because a prompt may stay open after others
    // have let go of it.
    const auto showReward = Guarded(&profile, [self = shared_from_this(), &profile, callback = std::move(callback)] {
        // The qualified name bypasses the virtual call. BattleNode's override would lead a first
        // win straight back to ShowWinPromptThenReward, and the prompt would come round again.
        self->CampaignNode::ShowNodeResultUI(profile, callback, false);
    });
    if (nodeTemplate->winPrompts.empty()) return showReward();
    GameManager::Triggers()->ShowRandomPrompt(nodeTemplate->winPrompts, showReward);
}

NodeProgress CampaignNode::ProcessCompletionGivenPreviousProgress(UserProfile& profile,
                                                                  const std::optional<NodeProgress>& prevProgress) {
    const bool completedBefore = prevProgress && prevProgress->completed;
    Analytics::TrackEvent("PvE", {{"player_honor", profile.honour},
                                  {"pve_node", nodeTemplate->id.Text()},
                                  {"pve_node_has_been_completed_before", completedBefore},
                                  {"pve_seq", nodeTemplate->sortOrder},
                                  {"pve_type", "completed"},
                                  {"node_type", nodeTemplate->nodeType}});
    NodeProgress progress = CreateNodeProgressUponCompletion();
    // Rewards come before the merge, since they must see this completion alone. If 300 were stolen
    // earlier and 200 now, 200 is paid out and the merged record holds 500; the other order would
    // pay the first 300 twice.
    GiveCompletionRewardsToProfile(profile, completedBefore, progress);
    progress.MergeWithPreviousProgress(prevProgress);
    return progress;
}

// Stars and loot stay at 0, as a plain node has no battle that could earn them.
NodeProgress CampaignNode::CreateNodeProgressUponCompletion() const {
    return {.nodeId = nodeTemplate->id, .completed = true};
}

std::vector<HeroDamageTO> CampaignNode::GetHeroDamageTaken() const { return {}; }

std::vector<SpentCampTO> CampaignNode::GetSpentBonusCamps() const { return {}; }

// First-time rewards need both a node not completed before and a completion now. A lost first
// battle takes the upper branch and leaves them for a later win. The every-time step follows in
// both cases, because losses have to be charged even after a defeat.
void CampaignNode::GiveCompletionRewardsToProfile(UserProfile& profile, bool wasPreviouslyCompleted,
                                                  const NodeProgress& newProgress) {
    if (wasPreviouslyCompleted || !newProgress.completed) {
        Analytics::TrackEvent("PVE.NodeSubsequentAgain", {{"pve_node", newProgress.nodeId}});
    } else {
        ApplyFirstTimeNodeCompletionRewards(profile, newProgress);
    }
    ApplyEveryTimeNodeCompletionRewards(profile, newProgress);
}

void CampaignNode::ApplyFirstTimeNodeCompletionRewards(UserProfile& profile, const NodeProgress&) {
    ApplyCompletionRewards(profile);
    Analytics::TrackEvent("PVE.NodeComplete", {{"pve_node", nodeTemplate->id.Text()}});
    Analytics::TrackEvent("PvE_" + nodeTemplate->id);
}

void CampaignNode::ApplyCompletionRewards(UserProfile& profile) const {
    Analytics::TrackResourceReward(ResourceTypes::Premium, nodeTemplate->diamondReward, "Node");
    profile.AddResource(ResourceTypes::Premium, nodeTemplate->diamondReward);
    profile.Level().AddXP(nodeTemplate->XPReward);
    // Most of a node's reward fields may stay at 0, but an empty token id must not be added to the
    // profile as if it were a token.
    if (!nodeTemplate->rewardTokenId.empty()) profile.AddRewardToken(nodeTemplate->rewardTokenId);
}

}  // namespace bramble
