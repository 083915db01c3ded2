/*
 * Draws the war chest's page in the side bar: what the chest holds, which weapons that pays for
 * and whether the player may donate. FrameStep works out once per frame whether a territory war is
 * active and passes that on, so that bars, button and headings agree with each other. The Clan
 * member is filled in from outside; until then the bars stay as they are and a click on the chest
 * does nothing. A small prompt at the end picks between two versions of the chest's explanation.
 */
#include "wars/screens/chest/SideBarWarchestTab.h"

#include "app/GameManager.h"
#include "clans/Clan.h"
#include "economy/ResourceTypes.h"
#include "economy/ResourceTypesUtil.h"
#include "platform/widgets/ClipPanel.h"
#include "profile/UserProfile.h"
#include "proto/content/Wars.pb.h"
#include "triggers/TriggersManager.h"
#include "ui/Ui.h"
#include "wars/TerritoryWarHelper.h"
#include "wars/chest/WarWeaponRules.h"
#include "wars/chest/WarchestHelper.h"
#include "wars/screens/WarScreenSupport.h"
#include "wars/screens/chest/DonateWarChestPanel.h"

namespace bramble {
namespace {

// A resource whose cap is 0 counts as full, since 0 >= 0, so it can't keep the whole chest from
// being full.
bool IsWarchestResourceFull(ResourceTypes resource) {
    return WarchestHelper::GetMyWarchest(resource) >= WarchestHelper::GetMyWarchestCap(resource);
}

bool IsWarchestFull() {
    return std::ranges::all_of(std::array{ResourceTypes::Liquid, ResourceTypes::Solid, ResourceTypes::Premium},
                               IsWarchestResourceFull);
}

// The key of its text; null when nothing speaks against it.
const char* ReasonNotToDonate(bool warActive) {
    // The first reason wins: a full chest during a war is explained by the war, and a disabled
    // feature hides both of the other reasons.
    if (!TerritoryWarHelper::IsWarChestDonatingEnabled()) return "SideWarchestDonateFeatureDisabled";
    if (warActive) return "SideWarchestDonateD";
    return IsWarchestFull() ? "SideWarchestDonateFull" : nullptr;
}

}  // namespace

BRAMBLE_COMPONENT(SideBarWarchestTab);

void SideBarWarchestTab::Describe(ComponentType<SideBarWarchestTab>& type) {
    type.Field("bottomMarker", &SideBarWarchestTab::bottomMarker);
    type.Field("PremiumHolder", &SideBarWarchestTab::PremiumHolder);
    type.Field("NoPremiumHolder", &SideBarWarchestTab::NoPremiumHolder);
    type.Field("ClippingPanel", &SideBarWarchestTab::ClippingPanel);
    type.Field("SolidBar", &SideBarWarchestTab::SolidBar);
    type.Field("LiquidBar", &SideBarWarchestTab::LiquidBar);
    type.Field("PremiumBar", &SideBarWarchestTab::PremiumBar);
    type.Field("DonateButton", &SideBarWarchestTab::DonateButton);
    type.Field("HeaderLabel", &SideBarWarchestTab::HeaderLabel);
    type.Field("DescLabel", &SideBarWarchestTab::DescLabel);
    type.Field("SolidLabel", &SideBarWarchestTab::SolidLabel);
    type.Field("LiquidLabel", &SideBarWarchestTab::LiquidLabel);
    type.Field("PremiumLabel", &SideBarWarchestTab::PremiumLabel);
    type.Field("Image", &SideBarWarchestTab::Image);
    type.Handler("SetHeight", &SideBarWarchestTab::SetHeight);
    type.Handler("WarchestClicked", &SideBarWarchestTab::WarchestClicked);
    type.Handler("InfoClicked", &SideBarWarchestTab::InfoClicked);
}

const WarWeaponTemplate* SideBarWarchestTab::UpdateCurrencyLabel(const Ref<LabelWidget>& label, ResourceTypes resource,
                                                                 bool warActive) {
    // The war flag goes into the count as well as into the key, whose ending is Remaining during a
    // war and Progress otherwise. The label shows the counted amount that CountAffordable returns,
    // not the chest's stock as read here.
    const auto stock = WarWeaponRules::CountAffordable(resource, WarchestHelper::GetMyWarchest(resource), warActive);
    UIUtils::SetKey(label,
                    "WC_" + ResourceTypesUtil::GetLowerCaseName(resource) + (warActive ? "Remaining" : "Progress"),
                    {{"afford", std::to_string(stock.afford)}, {"amount", std::to_string(stock.counted)}});
    return stock.cheapest;
}

void SideBarWarchestTab::Start() {
    // Decided once, when the tab starts; a later change of the chest's kind doesn't swap the
    // holders.
    UIUtils::SetActiveIfExists(PremiumHolder, IsWarchestPremium());
    UIUtils::SetActiveIfExists(NoPremiumHolder, !IsWarchestPremium());
}

void SideBarWarchestTab::FrameStep() {
    const bool warActive = GameManager::profile() && GameManager::profile()->IsInActiveTerritoryWar();
    UpdateResources(warActive);
    UpdateButton(warActive);
    UIUtils::SetKey(HeaderLabel, warActive ? "SideWarchestTitleD" : "SideWarchestTitle");
    UIUtils::SetKey(DescLabel, warActive ? "SideWarchestDescD" : "SideWarchestDesc");
}

void SideBarWarchestTab::UpdateResources(bool warActive) {
    // Without a clan only the resources are skipped; FrameStep still updates the button and the
    // headings.
    if (!Clan) return;
    for (const auto& [bar, label, resource] : {std::tuple{SolidBar, SolidLabel, ResourceTypes::Solid},
                                               std::tuple{LiquidBar, LiquidLabel, ResourceTypes::Liquid},
                                               std::tuple{PremiumBar, PremiumLabel, ResourceTypes::Premium}}) {
        ShowChestAmount(bar, resource, true);
        // A label is written only together with its bar, so a layout without the premium bar
        // leaves the premium label alone.
        if (bar) UpdateCurrencyLabel(label, resource, warActive);
    }
}

void SideBarWarchestTab::UpdateButton(bool warActive) {
    if (!DonateButton) return;
    const char* reason = ReasonNotToDonate(warActive);
    // One pointer decides everything: null enables the button, and any other value disables it and
    // serves as the key of the text that says why. The image follows the same test, so it shows
    // the full chest for a war or a disabled feature too.
    DonateButton->SetEnabled(!reason);
    DonateButton->SetText(Lang::GetString(reason ? reason : "SideWarchestDonate"));
    UIUtils::SetImage(Image, reason ? "s3/WcFull" : "s3/WcEmpty");
}

// Hangs a window of the given height below the tab's origin. For 600 the marker goes to -600 and
// the clip range gets a middle of -300 and a height of 600, so it reaches from 0 down to -600.
void SideBarWarchestTab::SetHeight(int height) {
    if (bottomMarker) bottomMarker->SetLocalPosition({0, static_cast<float>(-height), 0});
    if (!ClippingPanel) return;
    const int middle = -height / 2;
    ClippingPanel->clipRange.y = static_cast<float>(middle);
    ClippingPanel->clipRange.w = static_cast<float>(height);
}

void SideBarWarchestTab::WarchestClicked() {
    if (Clan) DonateWarChestPanel::Show(Clan);
}

void SideBarWarchestTab::InfoClicked() { GameManager::Triggers()->ShowPrompt("warchestSlide"); }

BRAMBLE_COMPONENT(WarchestTutorialPrompt);

void WarchestTutorialPrompt::Describe(ComponentType<WarchestTutorialPrompt>& type) {
    type.Field("NoFarFlag", &WarchestTutorialPrompt::NoFarFlag);
    type.Field("FarFlag", &WarchestTutorialPrompt::FarFlag);
}

void WarchestTutorialPrompt::Start() {
    // The two flags take opposite values, so one version of the explanation is shown and the other
    // hidden.
    UIUtils::SetActiveIfExists(FarFlag, IsWarchestPremium());
    UIUtils::SetActiveIfExists(NoFarFlag, !IsWarchestPremium());
}

}  // namespace bramble
