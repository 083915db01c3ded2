/*
 * Offers to end a running job for premium currency, be it a building's upgrade or a troop's
 * research. The two CreateFor functions return null when there is nothing to skip; otherwise they
 * build a skip action, open the panel through Create and fill in the picture, level and
 * description. ContinueClicked runs that action, while Close runs OnClosed instead.
 * SkipTroopUpgradePopup is a separate, smaller popup that refreshes its price each frame and
 * leaves the effect of OK to its callback.
 */
#include "hud/upgrade/UpgradeBusyPanel.h"

#include "app/GameManager.h"
#include "app/Navigation.h"
#include "army/training/TroopProductionUtils.h"
#include "behaviours/building/StructureTileEntityComponent.h"
#include "config/BuildingTemplate.h"
#include "config/EntityVariationTemplateWrapper.h"
#include "config/GameConfig.h"
#include "config/TroopTemplate.h"
#include "economy/requirements/RequirementChecker.h"
#include "economy/requirements/RequirementFlow.h"
#include "foundation/DateUtils.h"
#include "foundation/Logger.h"
#include "profile/UserProfile.h"
#include "ui/Ui.h"
#include "village/production/TroopUpgradeComponent.h"
#include "village/screens/VillageScreens.h"
#include "world/TileEntity.h"

namespace bramble {
namespace {

Cost SkipPriceOf(const TroopUpgradeComponent& research) { return {research.GetCostToSkip(), ResourceTypes::Premium}; }

}  // namespace

BRAMBLE_COMPONENT(UpgradeBusyPanel);
BRAMBLE_COMPONENT(SkipTroopUpgradePopup);

void UpgradeBusyPanel::Describe(ComponentType<UpgradeBusyPanel>& type) {
    type.Field("RemainingLabel", &UpgradeBusyPanel::RemainingLabel);
    type.Field("Description", &UpgradeBusyPanel::Description);
    type.Field("Image", &UpgradeBusyPanel::Image);
    type.Field("Button", &UpgradeBusyPanel::Button);
    type.Field("Level", &UpgradeBusyPanel::Level);
    type.Handler("ContinueClicked", &UpgradeBusyPanel::ContinueClicked);
    type.Handler("OnFullyShown", &UpgradeBusyPanel::OnFullyShown);
}

UpgradeBusyPanel* UpgradeBusyPanel::Create(TimeSpan remaining, const std::string& imagePath, Cost price,
                                           Action onContinue, Action onClose) {
    auto* panel = RootUI::Open<UpgradeBusyPanel>("UI/UpgradeBusyPanel");
    if (!panel) return nullptr;
    UIUtils::SetText(panel->RemainingLabel, DateUtils::CreateFriendlyTimeSpanString(remaining));
    UIUtils::SetImage(panel->Image, imagePath);
    panel->Button->SetCostUnchecked(price);
    panel->OnContinueClicked = std::move(onContinue);
    panel->OnClosed = std::move(onClose);
    return panel;
}

UpgradeBusyPanel* UpgradeBusyPanel::CreateForBuilding(StructureTileEntityComponent& structure, Action afterSkip) {
    if (!structure.IsUpgrading()) return nullptr;
    // The panel can stay open after the structure has gone, so the action is tied to the structure
    // and not to a screen.
    const auto skip = Guarded(&structure, [&structure, afterSkip] {
        PayToSkipWithChecks(GameManager::currentProfile(), structure, afterSkip);
    });
    auto* panel = Create(structure.GetTimeRemainingToUpgrade(), "",
                         {structure.GetCostToSkipUpgrade(), ResourceTypes::Premium}, skip);
    if (!panel) return nullptr;
    // The target variant is asked for only when the upgrade is to a variant; otherwise the panel
    // shows the structure's own template, with its level and description.
    const auto* variation =
        structure.UpgradeTargetType == UpgradeType::Variant ? structure.GetUpgradeTargetVarient() : nullptr;
    if (variation) {
        panel->ShowVariation(*variation);
    } else {
        panel->Image->SetStructureTemplate(structure.Template(), structure.GetParent()->Variation());
        panel->SetJob(structure.Template()->level(), structure.Template()->descKey());
    }
    return panel;
}

UpgradeBusyPanel* UpgradeBusyPanel::CreateForTroopUpgrade(TroopUpgradeComponent& research, Action afterSkip) {
    StructureTileEntityComponent* structure = research.GetParent()->StructureComponent();
    // The building's own upgrade comes before research. The callback is not passed on here, so it
    // belongs to the research offer alone.
    if (UpgradeBusyPanel* panel = structure ? CreateForBuilding(*structure) : nullptr) return panel;
    if (!research.IsProducing()) return nullptr;

    const auto skip = Guarded(&research, [&research, afterSkip] {
        // The research may have finished by itself while the offer was up.
        if (research.IsProducing()) research.PayToSkip(0);
        // Runs even when the research ended by itself, so the caller can refresh either way.
        if (afterSkip) afterSkip();
    });
    // Taken once: the check on a click uses the price shown on the button, even if the research
    // has since become cheaper to skip.
    const Cost price = SkipPriceOf(research);
    // The time is that of the whole queue, while ShowResearch describes only the current item.
    auto* panel = Create(TimeSpan::FromSeconds(research.GetTotalQueueTimeSeconds()), "", price, [price, skip] {
        RequirementFlow::TryOperation(RequirementChecker::PriceCheck(GameManager::currentProfile(), price), skip);
    });
    if (panel) panel->ShowResearch(research.GetIdForCurrentProduction());
    return panel;
}

void UpgradeBusyPanel::ShowResearch(const std::string& productId) {
    using enum TroopProductionUtils::ProductKind;
    // Cleared first, since a product that is neither a variation nor a troop, or that has no next
    // level, sets nothing below.
    if (Level) Level->SetText("");
    const auto kind = TroopProductionUtils::DecideProductKind(productId);
    if (kind == Variation) {
        if (const auto* variation = GameManager::currentProfile().GetNextTroopVariationByType(productId))
            ShowVariation(*variation);
    } else if (const TroopTemplate* troop =
                   kind == Troop ? GameManager::currentProfile().GetNextLevelTroopTemplate(productId) : nullptr) {
        Image->SetTroopTemplate(troop, true);
        SetJob(troop->level(), troop->descKey());
    }
}

void UpgradeBusyPanel::ShowVariation(const EntityVariationTemplateWrapper& variation) {
    Image->SetPath(variation.image());
    // A variation named frost takes its description from the key frost_desc.
    SetJob(variation.level(), variation.name() + "_desc");
}

void UpgradeBusyPanel::SetJob(int level, const std::string& descKey) {
    if (Level) Level->SetText(std::to_string(level));
    UIUtils::SetKey(Description, descKey);
}

void UpgradeBusyPanel::OnFullyShown() { GameManager::instance().navigation->SetContext(StateContext::upgradebusy); }

void UpgradeBusyPanel::ContinueClicked() {
    // The action runs while the panel still exists. OnClosed is not called on this path.
    if (OnContinueClicked) OnContinueClicked();
    node().Destroy();
}

void UpgradeBusyPanel::Close() {
    if (OnClosed) OnClosed();
    node().Destroy();
}

void SkipTroopUpgradePopup::Describe(ComponentType<SkipTroopUpgradePopup>& type) {
    type.Field("messageLabel", &SkipTroopUpgradePopup::messageLabel);
    type.Field("buttonLabel", &SkipTroopUpgradePopup::buttonLabel);
    type.Field("headerLabel", &SkipTroopUpgradePopup::headerLabel);
    type.Handler("OnOKClicked", &SkipTroopUpgradePopup::OnOKClicked);
}

SkipTroopUpgradePopup* SkipTroopUpgradePopup::Show(TroopUpgradeComponent& research, const TroopTemplate& troop,
                                                   std::function<void()> action) {
    auto* popup = RootUI::Open<SkipTroopUpgradePopup>("UI/SkipTroopUpgradePopup");
    if (popup) popup->setupBasics(research, troop, std::move(action));
    return popup;
}

void SkipTroopUpgradePopup::setupBasics(TroopUpgradeComponent& research, const TroopTemplate& troop,
                                        std::function<void()> action) {
    component = research;
    template_ = &troop;
    callback = std::move(action);
}

void SkipTroopUpgradePopup::Start() {
    if (!messageLabel) Logger::Error(ErrorCode::UI_ERROR, "No message label existed for skip troop upgrade popup.");
    if (!buttonLabel) Logger::Error(ErrorCode::UI_ERROR, "No button label existed for skip troop upgrade popup.");
    if (template_)
        UIUtils::SetKey(messageLabel, "PayToSkipCurrentlyUpgrading", {{"upgrade", template_->GetLocalNameWithLevel()}});
    // Sets the price at once instead of leaving the button text to the next frame.
    FrameStep();
}

void SkipTroopUpgradePopup::FrameStep() {
    // The price is computed anew on each call. Once the research component has gone, the last
    // price stays on the button.
    if (component)
        UIUtils::SetKey(buttonLabel, "PayToSkipTroopUpgrade", {{"cost", SkipPriceOf(*component).GetLocalString()}});
}

void SkipTroopUpgradePopup::OnOKClicked() {
    if (callback) callback();
    Close();
}

}  // namespace bramble
