/*
 * Supplies the UI behind `CampaignPresenter`: unlock popups, the clan search and the info blocks
 * in the map's panel. The nodes know only the presenter interface, so `InstallCampaignScreens` has
 * to run before their requests can arrive here.
 */
#include "campaign/screens/CampaignScreens.h"

#include "campaign/CampaignPresenter.h"
#include "campaign/screens/NodeInfoViews.h"
#include "clans/screens/search/FindClanPanel3.h"
#include "economy/screens/EntityUnlockedPopup.h"
#include "foundation/Presenter.h"
#include "ui/widgets/UIUtils.h"

namespace bramble {
namespace {

const char* AssetFor(NodeInfoKind kind) {
    switch (kind) {
        case NodeInfoKind::Battle: return "UI/map/BattleNode";
        case NodeInfoKind::Resource: return "UI/map/ResourceNode";
        case NodeInfoKind::HonorGate: return "UI/map/HonorGateNode";
        // Leaves the switch for the return below, which also gives the function a value on every
        // path.
        case NodeInfoKind::AllianceGate: break;
    }
    return "UI/map/AllianceGateNode";
}

class CampaignScreens : public CampaignPresenter {
    void ShowEntityUnlocked(const EntityTemplate& unlocked, OnClosed onClosed) override {
        EntityUnlockedPopup::Show(&unlocked, std::move(onClosed), true);
    }
    void ShowPremiumReward(int amount, OnClosed onClosed) override {
        EntityUnlockedPopup::ShowDiamonds(amount, std::move(onClosed), true);
    }
    Node* AttachNodeInfo(NodeInfoKind kind, const NodeTemplate& shown, Node& parentUI) override {
        auto* block = UIUtils::AddChild<NodeInfoView>(parentUI, AssetFor(kind));
        // No block could be made from the asset, so the caller gets null, as for a node kind
        // without one.
        if (!block) return nullptr;
        block->SetNode(shown);
        return &block->node();
    }
    void ShowClanSearch() override { FindClanPanel3::AddToRootUI(); }
};

}  // namespace

void InstallCampaignScreens() { InstallPresenter<CampaignPresenter, CampaignScreens>(); }

}  // namespace bramble
