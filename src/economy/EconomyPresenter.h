#pragma once

#include "economy/Cost.h"
#include "economy/costs/PurchaseAnalyticContext.h"
#include "economy/requirements/RequirementFlow.h"
#include "economy/shop/ShopLocation.h"

namespace bramble {

class BuildingTemplate;
class TileEntity;
struct ContestRewardTemplate;
struct GachaRewardTemplate;
struct GachaTemplate;
struct VideoGachaTemplate;

// What the economy's rules ask to have shown.
class EconomyPresenter {
public:
    virtual ~EconomyPresenter() = default;

    // The reason names the view. Its action buttons go through RequirementFlow::PressButton.
    virtual void ShowRequirementDialog(ReasonPtr, bool /*onTop*/, RequirementCallbacks) {}
    // Reports success as soon as a builder is free.
    virtual void ShowCarpenters(RequirementCallbacks) {}
    // Explains which building clans need.
    virtual void ShowJoinAlliancePrompt(std::function<void()> /*onClosed*/) {}

    virtual void ShowBuyResourcePanel(Cost /*buying*/, Cost /*paying*/, PurchaseAnalyticContext,
                                      const std::string& /*item*/) {}
    virtual void ConfirmPremiumSpend(int /*amount*/, std::function<void()> /*onConfirmed*/) {}
    virtual void OpenShop(ShopLocationPtr) {}
    virtual void ShowUpgradePanel(TileEntity&) {}
    // Closes every panel and, given a building, pans to it and makes it blink.
    virtual void HighlightEntity(TileEntity*) {}

    // Waits behind whatever panel is open. The chest's record lasts only for the call.
    virtual void QueueGachaPrize(const GachaTemplate&, const GachaRewardTemplate&) {}
    virtual void ShowVideoAdvertPanel(const VideoGachaTemplate&) {}
    virtual void ShowPlatformSignInPrompt(const std::string& /*text*/) {}

    // The dialogs of the rewards that come through the feed.
    virtual void ShowVideoPrize(const VideoGachaTemplate&, const GachaRewardTemplate&) {}
    virtual void ShowBuildingReward(const BuildingTemplate&) {}
    // With `leadsToClaim` the button says so.
    virtual void ShowContestReward(const ContestRewardTemplate&, bool /*leadsToClaim*/,
                                   std::function<void()> /*onButton*/) {}
    virtual void OpenRewardsTab() {}
};

}  // namespace bramble
