/*
 * Runs a campaign node as a battle: it picks a village, has the game start the fight there, and
 * turns the outcome into progress, loot and losses. StartNode remembers the profile, which
 * GiveResources later reads to work out how much loot is left. CompletedBattle copies the outcome
 * into fields before it completes the node, because the progress record and the costs are built
 * from those fields. The loot offered is kept as well, so that a replay can stock its village with
 * the same sums.
 */
#include "campaign/nodes/BattleNode.h"

#include <fmt/format.h>

#include "app/GameManager.h"
#include "battle/BattleManager.h"
#include "campaign/CampaignPresenter.h"
#include "campaign/NodeTemplateHelper.h"
#include "campaign/villages/VillageManager.h"
#include "config/GameConfig.h"
#include "economy/ResourceTypesUtil.h"
#include "foundation/Logger.h"
#include "foundation/NonBattleRandomGenerator.h"
#include "foundation/Presenter.h"
#include "foundation/StringUtils.h"
#include "profile/UserProfile.h"
#include "triggers/TriggersManager.h"
#include "world/TileMap.h"

namespace bramble {
namespace {

constexpr int fullStars = 3;

// Only reports the shortfall and leaves the loot as it is. A cap equal to the amount is enough.
void CheckStorageFor(const UserProfile& village, const Cost& loot) {
    const int cap = village.GetResourceCap(loot.resource);
    if (cap >= loot.amount) return;
    Logger::ErrorCh(LogChannels::World, ErrorCode::NODE_RESOURCES,
                    fmt::format("Could not add {} {} to village {} because storage cap is {}", loot.amount,
                                ResourceTypesUtil::GetLowerCaseName(loot.resource), village.username(), cap));
}

CampaignNode::TroopCounts SpentByType(const BattleOutcome& outcome) {
    const GameConfig& content = *GameManager::gameConfig();
    CampaignNode::TroopCounts spent;
    for (const auto& [troopId, count] : outcome.troopsSpent) {
        if (content.IsHeroTemplate(troopId)) continue;
        // A later level of the same type replaces the count: the server expects just that.
        if (const TroopTemplate* troop = content.getTroopTemplate(troopId)) spent[troop->type] = count;
    }
    return spent;
}

}  // namespace

void BattleNode::StartNode(UserProfile& profile, bool returnToCanvas) {
    // Must be read before the battle, since the result is merged into the same record and
    // ShowNodeResultUI has to tell a first win from a repeat.
    completedBeforeStart = ProgressOf(&profile).stars > 0;
    prof = profile;
    const auto names = StringUtils::SplitByComma(nodeTemplate->battleVillageId);
    // The field may name several villages, of which one is drawn per start. The callback may run
    // later, so it holds a shared pointer that keeps this node alive until then; the node must
    // therefore be owned by a shared_ptr.
    VillageManager::GetInstance().GetVillage(NonBattleRandomGenerator::GetInstance().ChooseRandomFromArray(names),
                                             [this, self = shared_from_this(), returnToCanvas](const Village* village) {
                                                 OnGetVillage(village, returnToCanvas);
                                             });
}

void BattleNode::OnGetVillage(const Village* village, bool returnToCanvas) {
    if (!village) {
        Logger::ErrorCh("gamelogic", ErrorCode::GAMELOGIC_ERROR,
                        "Village with name " + nodeTemplate->battleVillageId + " not found");
        // Without a village no battle starts and the node's progress stays as it was.
        return;
    }
    GameManager::instance().startBattle(std::static_pointer_cast<BattleNode>(shared_from_this()), *village,
                                        returnToCanvas);
}

bool BattleNode::IsFakeHonorNode() const { return NodeTemplateHelper::IsFakeHonorNode(*nodeTemplate); }

// Without a profile or a record the result is a blank one with no stars and nothing stolen, so the
// full loot counts as remaining.
NodeProgress BattleNode::ProgressOf(const UserProfile* profile) const {
    if (!profile) return {};
    return profile->NodeProgression().GetNodeProgress(nodeTemplate->id).value_or(NodeProgress());
}

int BattleNode::GetSolidResourceRemaining(const UserProfile* profile) const {
    // The record sums the loot of all battles here: with 1000 in the template and 300 taken so
    // far, 700 remain.
    return nodeTemplate->battleResourcesSolid - ProgressOf(profile).solidStolen;
}

int BattleNode::GetLiquidResourceRemaining(const UserProfile* profile) const {
    return nodeTemplate->battleResourcesLiquid - ProgressOf(profile).liquidStolen;
}

// A real rival would not hold a round sum.
int BattleNode::LootOnOffer(int remaining, int total) const {
    if (!IsFakeHonorNode()) return remaining;
    // Draws from the upper half of the total but never offers more than remains. With a total of
    // 1000 and 800 remaining, a draw of 650 offers 650 and a draw of 900 offers 800. The max keeps
    // the upper bound from falling below the lower one.
    return std::min(remaining, NonBattleRandomGenerator::GetInstance().Range(total / 2, std::max(total, total / 2)));
}

void BattleNode::GiveResources(UserProfile& aiProfile, bool forReplay) {
    // A replay must not work the sums out again: the battle's loot may already be in the record,
    // and a staged raid would draw other numbers. It uses the sums stored when the live battle was
    // set up.
    if (!forReplay) {
        solidOffered = LootOnOffer(GetSolidResourceRemaining(prof.Get()), nodeTemplate->battleResourcesSolid);
        liquidOffered = LootOnOffer(GetLiquidResourceRemaining(prof.Get()), nodeTemplate->battleResourcesLiquid);
        CheckStorageFor(aiProfile, {solidOffered, ResourceTypes::Solid});
        CheckStorageFor(aiProfile, {liquidOffered, ResourceTypes::Liquid});
    }
    aiProfile.AddResource(ResourceTypes::Liquid, liquidOffered);
    aiProfile.AddResource(ResourceTypes::Solid, solidOffered);
}

void BattleNode::GiveDefensiveTroops(UserProfile& aiProfile) const {
    for (const TroopCountAndVariation& entry : NodeTemplateHelper::GetDefensiveTroopList(*nodeTemplate)) {
        TroopDonation guard;
        guard.troopID = entry.troopTemplate->id;
        if (entry.variation) guard.variationID = entry.variation->id();
        // Each donation carries a single troop, so an entry with a count of 3 is donated three
        // times.
        for (int i = 0; i < entry.count; ++i) aiProfile.ReceiveTroopDonation(guard);
    }
}

void BattleNode::ApplyPlayerTroopAvailabilityToBattle(BattleManager& battle) const {
    for (const TroopCountAndVariation& entry : NodeTemplateHelper::GetPlayerTroopList(*nodeTemplate)) {
        battle.SetFreeTroopTypeAvailable(entry);
    }
}

bool BattleNode::ApplyVariantsToWorld(TileMap& map) const {
    const bool onlyDefences = nodeTemplate->onlyFightDefences == 1;
    const bool defensive = NodeTemplateHelper::IsDefensiveBattle(*nodeTemplate);
    // The two variants are independent, and a defensive node that also has the flag gets both
    // changes.
    if (onlyDefences) map.SetAllNonDefencesToDecorations();
    if (defensive) map.SetAllTroopGeneratorsToOffence();
    return onlyDefences || defensive;
}

// The fields have to be complete before CompleteNode runs, since CreateNodeProgressUponCompletion
// and ApplyEveryTimeNodeCompletionRewards take no outcome and read them instead.
void BattleNode::CompletedBattle(const BattleOutcome& outcome) {
    liquidStolen = outcome.GetTotalResourceStolen(ResourceTypes::Liquid);
    solidStolen = outcome.GetTotalResourceStolen(ResourceTypes::Solid);
    stars = outcome.stars;
    // In a staged raid one star is enough to win, even with the castle standing. In other battles
    // the same star leaves the node uncompleted, though the star and the loot are still recorded.
    castleDestroyed = outcome.castleDestroyed || (IsFakeHonorNode() && stars > 0);
    spentTroops = SpentByType(outcome);
    spentDonatedAttackingTroops = outcome.spentDonatedAttackingTroops;
    heroDamage = outcome.heroDamageAttack;
    // The camps are appended one by one, so without this a second battle on the same node object
    // would charge those of the first again.
    spentBonusCamps.clear();
    for (const auto& camp : outcome.spentBonusCamps) spentBonusCamps.push_back(camp.second);
    // The village editor fights on a node that nobody has started.
    if (UserProfile* attacker = prof ? prof.Get() : GameManager::profile()) CompleteNode(*attacker).execute();
}

void BattleNode::DebugCompleteNode(UserProfile& profile) {
    liquidStolen = solidStolen = 0;
    stars = fullStars;
    castleDestroyed = true;
    // An empty map, unlike an unset one, makes GetTroopsSpent return a list, just one with nothing
    // in it.
    spentTroops.emplace();
    spentDonatedAttackingTroops = false;
    CompleteNode(profile).execute();
}

NodeProgress BattleNode::CreateNodeProgressUponCompletion() const {
    return {nodeTemplate->id, castleDestroyed, stars, liquidStolen, solidStolen};
}

void BattleNode::ApplyEveryTimeNodeCompletionRewards(UserProfile& profile, const NodeProgress& progress) {
    // The progress passed in covers this battle alone, because earlier loot is merged only after
    // the rewards. Troops, hero damage and camps are charged whether the battle was won or lost.
    profile.ApplyAddedResourcesFromBattleNodeProgress(progress);
    if (spentTroops) profile.SpendTroopTypes(*spentTroops);
    if (spentDonatedAttackingTroops) profile.SpendDonatedTroops();
    profile.ApplyHeroDamage(heroDamage);
    profile.SpendBonusCamps(spentBonusCamps);
}

// With force the base class shows the reward at once. Otherwise prompts belong to a node that had
// no star before this battle: a win leads to the win prompt and the reward, a loss to a lose
// prompt, unless the player quit before the battle began. In the remaining cases only the callback
// runs, so that the caller can go on.
void BattleNode::ShowNodeResultUI(UserProfile& profile, Callback callback, bool force) {
    if (force) return CampaignNode::ShowNodeResultUI(profile, std::move(callback), true);
    if (!completedBeforeStart) {
        if (HaveCompletedOnce(profile)) return ShowWinPromptThenReward(profile, std::move(callback));
        if (!didntStartBattle && !nodeTemplate->losePrompts.empty()) {
            return PickRandomPrompt(nodeTemplate->losePrompts, std::move(callback));
        }
    }
    if (callback) callback();
}

Node* BattleNode::CreateAndAttachNodeInfoUI(Node& parentUI) const {
    const NodeInfoKind kind = IsFakeHonorNode() ? NodeInfoKind::HonorGate : NodeInfoKind::Battle;
    return Presenter<CampaignPresenter>().AttachNodeInfo(kind, *nodeTemplate, parentUI);
}

void BattleNode::PickRandomPrompt(const std::string& promptids, Callback callback) {
    GameManager::Triggers()->ShowRandomPrompt(promptids, std::move(callback));
}

void BattleNode::RunMacrosFromRandomPrompt(const std::string& promptids) {
    GameManager::Triggers()->RunMacrosFromRandomPrompt(promptids);
}

}  // namespace bramble
