/*
 * Settles nodes that are passed without a battle: by paying a toll, having enough honor or
 * belonging to a clan of sufficient level. Each `StartNode` tests its condition and, if it holds,
 * runs the node's `CompleteNodeCommand` at once, which calls back into the node for the rewards.
 * If it does not hold, a dialog says what is lacking, and in some cases its OK button leads to a
 * battle or the clan search. Dialogs, popups and info blocks are requested through presenters, so
 * the nodes build no UI themselves.
 */
#include "campaign/nodes/GateNodes.h"

#include "app/AppPresenter.h"
#include "app/GameManager.h"
#include "battle/BattleCostAlgorithm.h"
#include "battle/BattleHelper.h"
#include "campaign/CampaignPresenter.h"
#include "campaign/NodeTemplateHelper.h"
#include "config/EntityTemplate.h"
#include "config/Lang.h"
#include "foundation/Presenter.h"
#include "profile/UserProfile.h"
#include "village/resources/StorageResourceComponent.h"
#include "world/TileEntity.h"

namespace bramble {
namespace {

void Tell(std::string message) { Presenter<AppPresenter>().ShowDialog({.message = std::move(message)}); }

// `accept` is a plain function pointer, so the stored closure keeps no reference to the node or
// profile that raised the dialog. It runs only on OK; cancelling does nothing further.
void Offer(std::string message, const char* okKey, const char* cancelKey, void (*accept)()) {
    Presenter<AppPresenter>().ShowDialog({.message = std::move(message),
                                          .okText = Lang::GetString(okKey),
                                          .cancelText = Lang::GetString(cancelKey),
                                          .onClosed = [accept](bool clickedOk) {
                                              if (clickedOk) accept();
                                          }});
}

// Fetches the profile when the button is clicked instead of keeping the one given to `StartNode`.
// Without a profile the click has no effect.
void FindBattle() {
    if (UserProfile* player = GameManager::profile()) BattleHelper::StartFindBattle(*player);
}

// If the profile has no storage for the resource, the text is looked up with no replacements.
std::string StorageTooSmallText(const UserProfile& profile, const Cost& cost) {
    Replacements values;
    if (const StorageResourceComponent* storage = profile.FindLowestLevelStorage(cost.resource)) {
        values = {{"cost", std::to_string(cost.amount)},
                  {"storage", storage->parentEntity->Template()->GetLocalName()},
                  {"resource", cost.GetLocalString()}};
    }
    return Lang::GetString("SpendResourceStartNodeCantAfford", values);
}

}  // namespace

bool OneTimeNode::CanStart(const UserProfile& profile) const {
    return CampaignNode::CanStart(profile) && !HaveCompletedOnce(profile);
}

void SpendResourceNode::StartNode(UserProfile& profile, bool) {
    const Cost cost = NodeTemplateHelper::GetCost(*nodeTemplate);
    if (profile.CanAfford(cost)) return CompleteNode(profile).execute();
    // Comes before the battle offer because loot cannot help here: with a cap of 400 and a cost of
    // 500 the stock can never reach the price.
    if (profile.GetResourceCap(cost.resource) < cost.amount) return Tell(StorageTooSmallText(profile, cost));

    // Names the shortfall, not the price: a cost of 500 with 350 in stock is shown as 150.
    const Cost missing(cost.amount - profile.GetResource(cost.resource), cost.resource);
    Offer(Lang::GetString("SpendResourceStartNode", {{"resource", missing.GetLocalString()}}) +
              Lang::GetString("SpendResourceStartNodeWantToBattle"),
          "SpendResourceStartNodeOK", "SpendResourceStartNodeCancel", FindBattle);
}

// `StartNode` only tests whether the toll is affordable; it is taken here, while the command
// applies the rewards. Spending before the base class gives its rewards means they are added to a
// stock that is already reduced.
void SpendResourceNode::ApplyFirstTimeNodeCompletionRewards(UserProfile& profile, const NodeProgress& progress) {
    profile.SpendResource(NodeTemplateHelper::GetCost(*nodeTemplate));
    CampaignNode::ApplyFirstTimeNodeCompletionRewards(profile, progress);
}

void SpendResourceNode::ShowNodeResultUI(UserProfile& profile, Callback callback, bool force) {
    // A toll already paid gets its win prompt ahead of the reward popup. A forced call skips the
    // prompt and goes straight to the base class.
    if (!force && HaveCompletedOnce(profile)) return ShowWinPromptThenReward(profile, std::move(callback));
    CampaignNode::ShowNodeResultUI(profile, std::move(callback), force);
}

Node* SpendResourceNode::CreateAndAttachNodeInfoUI(Node& parentUI) const {
    return Presenter<CampaignPresenter>().AttachNodeInfo(NodeInfoKind::Resource, *nodeTemplate, parentUI);
}

bool HonorGateNode::HasEnoughHonorUserProfile(const UserProfile& profile) const {
    return profile.honour >= nodeTemplate->honorRequiredToPass;
}

// The honor test comes first, so a player who falls short never reaches the base class and its
// completion.
bool HonorGateNode::TryToAutoComplete(UserProfile& profile) {
    return HasEnoughHonorUserProfile(profile) && CampaignNode::TryToAutoComplete(profile);
}

void HonorGateNode::StartNode(UserProfile& profile, bool) {
    if (HasEnoughHonorUserProfile(profile)) return CompleteNode(profile).execute();
    const Cost battleCost = BattleCostAlgorithm::GetBattleCost(profile);
    // A battle is offered only to a player who can pay for one; otherwise the dialog just names
    // the battle's cost.
    if (!profile.CanAfford(battleCost)) {
        return Tell(Lang::GetString("HonorGateCannotAffordBattle", {{"battleCost", battleCost.GetLocalString()}}));
    }
    // Positive at this point, since the test above failed: 300 required and 260 held gives 40.
    const Replacements values{{"honorNeeded", std::to_string(nodeTemplate->honorRequiredToPass - profile.honour)},
                              {"honorText", Lang::GetString("Text_honor")}};
    Offer(Lang::GetString("HonorGateMoreHonorNeeded", values) + "\n" + Lang::GetString("HonorGateWantToBattle"),
          "honor_node_fight", "honor_node_cancel", FindBattle);
}

Node* HonorGateNode::CreateAndAttachNodeInfoUI(Node& parentUI) const {
    return Presenter<CampaignPresenter>().AttachNodeInfo(NodeInfoKind::HonorGate, *nodeTemplate, parentUI);
}

// Having a clan is a condition of its own, so a player without one fails even where the required
// level is 0. A level equal to the requirement passes.
bool AllianceGateNode::PassesCriteria(const UserProfile& profile) const {
    return profile.GetClan() && profile.GetClanLevel() >= nodeTemplate->clanLevelRequired;
}

bool AllianceGateNode::TryToAutoComplete(UserProfile& profile) {
    return PassesCriteria(profile) && CampaignNode::TryToAutoComplete(profile);
}

void AllianceGateNode::StartNode(UserProfile& profile, bool) {
    if (PassesCriteria(profile)) return CompleteNode(profile).execute();
    const std::string level = std::to_string(nodeTemplate->clanLevelRequired);
    // Serves both a player without a clan and one whose clan is too low. The lambda captures
    // nothing, which is what lets it convert to the function pointer `Offer` takes.
    Offer(Lang::GetString("AllianceGateNodeReqText", {{"allianceLevel", level}}), "AllianceGateNodeReqOk",
          "AllianceGateNodeReqCancel", [] { Presenter<CampaignPresenter>().ShowClanSearch(); });
}

Node* AllianceGateNode::CreateAndAttachNodeInfoUI(Node& parentUI) const {
    return Presenter<CampaignPresenter>().AttachNodeInfo(NodeInfoKind::AllianceGate, *nodeTemplate, parentUI);
}

}  // namespace bramble
