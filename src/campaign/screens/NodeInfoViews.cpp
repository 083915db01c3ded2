/*
 * Fills the block that the map's panel shows for a node: stars, outcome and remaining loot for a
 * battle, a price for a resource node, the honour needed for an honour gate. SetNode reads the
 * template and, for a battle, the player's saved progress, then writes to widgets bound through
 * Describe. Kinds without an override keep their fixed content.
 */
#include "campaign/screens/NodeInfoViews.h"

#include "app/GameManager.h"
#include "battle_ui/StarsEarnedViewComp.h"
#include "campaign/NodeProgression.h"
#include "campaign/NodeTemplateHelper.h"
#include "profile/UserProfile.h"
#include "ui/Ui.h"

namespace bramble {

BRAMBLE_COMPONENT(NodeInfoView);
BRAMBLE_COMPONENT(BattleNodeInfoView);
BRAMBLE_COMPONENT(ResourceNodeInfoView);
BRAMBLE_COMPONENT(HonorGateInfoView);
BRAMBLE_COMPONENT(AllianceGateNodeInfoView);

void NodeInfoView::Describe(ComponentType<NodeInfoView>& type) { type.Field("label", &NodeInfoView::label); }

void BattleNodeInfoView::Describe(ComponentType<BattleNodeInfoView>& type) {
    type.Field("stars", &BattleNodeInfoView::stars);
    type.Field("SolidAmountLabel", &BattleNodeInfoView::SolidAmountLabel);
    type.Field("LiquidAmountLabel", &BattleNodeInfoView::LiquidAmountLabel);
}

void BattleNodeInfoView::SetNode(const NodeTemplate& shown) {
    // The optional record is kept beside the defaulted progress, because only the record tells a
    // node with saved progress from a new one.
    const auto record = GameManager::profile()->NodeProgression().GetNodeProgress(shown.id);
    const NodeProgress progress = record.value_or(NodeProgress());
    stars->SetStars(progress.stars);
    // Three stars give the epic victory, a record with two or fewer the plain one, and no record
    // announces the battle.
    UIUtils::SetKey(label, progress.stars > 2 ? "BattleNodeEpicVictory"
                           : record           ? "BattleNodeVictory"
                                              : "BattleNodeBattle");
    SolidAmountLabel->SetCost(Cost(shown.battleResourcesSolid - progress.solidStolen, ResourceTypes::Solid));
    LiquidAmountLabel->SetCost(Cost(shown.battleResourcesLiquid - progress.liquidStolen, ResourceTypes::Liquid));
}

void ResourceNodeInfoView::SetNode(const NodeTemplate& shown) {
    UIUtils::SetText(label, NodeTemplateHelper::GetCost(shown).GetLocalString());
}

void HonorGateInfoView::SetNode(const NodeTemplate& shown) {
    UIUtils::SetText(label, std::to_string(shown.honorRequiredToPass));
}

}  // namespace bramble
