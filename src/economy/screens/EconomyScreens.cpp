/*
 * Carries out the economy's requests for user interface by opening the matching panels, popups and
 * dialogs. The economy code calls the EconomyPresenter interface, and InstallEconomyScreens
 * registers the class here as its implementation. The class holds no state: a call passes its
 * arguments and callbacks on to a screen, and the answer comes back through those callbacks.
 */
#include "economy/screens/EconomyScreens.h"

#include "config/BuildingTemplate.h"
#include "config/Lang.h"
#include "contests/screens/ContestRewardViews.h"
#include "economy/EconomyPresenter.h"
#include "economy/screens/BuyResourcePanel.h"
#include "economy/screens/EntityUnlockedPopup.h"
#include "economy/screens/RequirementNotMetDialog.h"
#include "economy/screens/rewards/GachaPanels.h"
#include "economy/screens/rewards/HistoryHUD.h"
#include "economy/screens/shop/ShopPanel.h"
#include "foundation/Presenter.h"
#include "hud/upgrade/UpgradeBuildingPanel.h"
#include "profile/screens/LoginPrompts.h"
#include "ui/dialogs/BasicPrompt.h"
#include "ui/dialogs/DiamondConfirmDialog.h"
#include "ui/root/RootUI.h"
#include "views/entities/TileEntityViewComponent.h"
#include "views/world/WorldView.h"
#include "village/VillagePresenter.h"
#include "village/screens/CarpenterPanel.h"
#include "world/TileEntity.h"

namespace bramble {
namespace {

class EconomyScreens : public EconomyPresenter {
public:
    using Action = std::function<void()>;

    void ShowRequirementDialog(ReasonPtr reason, bool onTop, RequirementCallbacks callbacks) override {
        RequirementNotMetDialog::Show(std::move(reason), onTop, std::move(callbacks));
    }

    void ShowCarpenters(RequirementCallbacks callbacks) override {
        // The panel takes the callbacks one by one, in the order break, success, cancel.
        CarpenterPanel::AddToRootUI(callbacks.breakCallback, callbacks.successCallback, callbacks.cancelCallback);
    }

    void ShowJoinAlliancePrompt(Action onClosed) override {
        auto* prompt = RootUI::Open<BasicPrompt>("UI/prompts/Alliances1");
        // If no prompt opens, onClosed is discarded without being called.
        if (!prompt) return;
        prompt->doesntNeedTemplate = true;
        prompt->onClose = std::move(onClosed);
    }

    void ShowBuyResourcePanel(Cost buying, Cost paying, PurchaseAnalyticContext context,
                              const std::string& item) override {
        BuyResourcePanel::AddToRootUI(buying, paying, context, item);
    }

    void ConfirmPremiumSpend(int amount, Action onConfirmed) override {
        DiamondConfirmDialog::ShowDiamondDialog(amount, std::move(onConfirmed));
    }

    void OpenShop(ShopLocationPtr link) override { ShopPanel::CreateAndAddToUI(std::move(link)); }
    void ShowUpgradePanel(TileEntity& building) override { UpgradeBuildingPanel::Create(building); }

    void HighlightEntity(TileEntity* entity) override {
        // Done before the checks below, so the panels are cleared even for a null entity or when
        // no world is shown.
        RootUI::ClearAllPanels();
        const WorldView* world = WorldView::current();
        if (!entity || !world) return;
        // An entity without a view is not highlighted, but the village still pans to it.
        if (TileEntityViewComponent* view = world->FindViewForEntity(entity)) view->HighlightForRequirementsSystem();
        Presenter<VillagePresenter>().PanTo(entity->GetFullTilePositionForCentre());
    }

    void QueueGachaPrize(const GachaTemplate& gacha, const GachaRewardTemplate& prize) override {
        GachaPrizePanel::AddToRootUI(gacha, prize);
    }

    void ShowVideoPrize(const VideoGachaTemplate& gacha, const GachaRewardTemplate& prize) override {
        GachaPrizePanel::AddToRootUI(gacha, prize);
    }

    void ShowVideoAdvertPanel(const VideoGachaTemplate& gacha) override { VideoGachaAdvertPanel::Create(gacha); }
    void ShowPlatformSignInPrompt(const std::string& text) override { LoginPrompt::ShowIfValid(text); }

    void ShowBuildingReward(const BuildingTemplate& building) override {
        // Show first fills the popup from the template, as for any unlocked building. SetStrings
        // then replaces the name and details with contest wording and empties the lock line, so it
        // has to come second. The empty action means that nothing extra runs on closing.
        if (auto* popup = EntityUnlockedPopup::Show(&building, {}, true)) {
            popup->SetStrings(Lang::GetString("ContestRewardUnlocked", {{"reward", building.GetLocalName()}}),
                              building.GetLocalDesc());
        }
    }

    void ShowContestReward(const ContestRewardTemplate& reward, bool leadsToClaim, Action onButton) override {
        EntityUnlockedPopup* popup = ShowRewardPopup(reward, std::move(onButton));
        // The popup may be null, and its button keeps its own text unless pressing it leads to a
        // claim.
        if (popup && leadsToClaim) popup->SetButtonText(Lang::GetString("ContestRewardClaim"));
    }

    void OpenRewardsTab() override { HistoryHUD::AddToRootUI(HistoryHUD::kRewardsTab); }
};

}  // namespace

// Binds the interface to the implementation, which stays private to this source; callers see only
// EconomyPresenter.
void InstallEconomyScreens() { InstallPresenter<EconomyPresenter, EconomyScreens>(); }

}  // namespace bramble
