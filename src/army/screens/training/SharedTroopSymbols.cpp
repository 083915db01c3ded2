/*
 * Draws the tiles for shared training: a troop tile with a popup for count and price, and a hall
 * tile showing the item in production. The troop tile takes its numbers from
 * SharedTroopQueueHelper, the hall tile from its TroopProductionComponent. Both poll every quarter
 * of a second, and the troop tile also redraws straight after its own clicks. SetupForTroop or
 * SetProduction has to run first, since a tile without its data draws nothing new.
 */
#include "army/screens/training/SharedTroopSymbols.h"

#include "army/screens/ArmyDisplay.h"
#include "army/screens/training/TroopPanel.h"
#include "army/training/SharedTroopQueueHelper.h"
#include "behaviours/building/StructureTileEntityComponent.h"
#include "config/TroopTemplate.h"
#include "platform/widgets/ClipPanel.h"
#include "profile/UserProfile.h"
#include "ui/Ui.h"
#include "village/production/TroopProductionComponent.h"
#include "world/TileEntity.h"

namespace bramble {
namespace {

constexpr double kRefreshSeconds = 0.25;
constexpr double kPopupLingerSeconds = 0.5;
// Once the list has scrolled this far, the troop is no longer under its popup.
constexpr float kScrolledAwayY = -50;

}  // namespace

BRAMBLE_COMPONENT(SharedTroopTrainPopup);

void SharedTroopTrainPopup::Describe(ComponentType<SharedTroopTrainPopup>& type) {
    type.Field("CountLabel", &SharedTroopTrainPopup::CountLabel);
    type.Field("CostSymbol", &SharedTroopTrainPopup::CostSymbol);
}

SharedTroopTrainPopup* SharedTroopTrainPopup::Create(Node& parent) {
    return UIUtils::AddChild<SharedTroopTrainPopup>(parent, "UI/SharedTroopTrainPopUp");
}

void SharedTroopTrainPopup::SetupForTroop(const TroopTemplate& troop) { CostSymbol->SetCost(troop.purchaseCost()); }

void SharedTroopTrainPopup::UpdateCount(int count) {
    UIUtils::SetKey(CountLabel, "TroopQuantity", {{"count", std::to_string(count)}});
}

BRAMBLE_COMPONENT(SharedTroopTrainSymbol);

void SharedTroopTrainSymbol::Describe(ComponentType<SharedTroopTrainSymbol>& type) {
    type.Field("costLabel", &SharedTroopTrainSymbol::costLabel);
    type.Field("countLabel", &SharedTroopTrainSymbol::countLabel);
    type.Field("countCaption", &SharedTroopTrainSymbol::countCaption);
    type.Field("removeButton", &SharedTroopTrainSymbol::removeButton);
    type.Field("portrait", &SharedTroopTrainSymbol::portrait);
    type.Field("portraitFill", &SharedTroopTrainSymbol::portraitFill);
    type.Field("portraitSecondFill", &SharedTroopTrainSymbol::portraitSecondFill);
    type.Field("ReadyTextColor", &SharedTroopTrainSymbol::ReadyTextColor);
    type.Field("ProducingTextColor", &SharedTroopTrainSymbol::ProducingTextColor);
    type.Handler("OnClick", &SharedTroopTrainSymbol::OnClick);
    type.Handler("OnPress", &SharedTroopTrainSymbol::OnPress);
    type.Handler("OnRemoveClicked", &SharedTroopTrainSymbol::OnRemoveClicked);
    type.Handler("InfoClick", &SharedTroopTrainSymbol::InfoClick);
}

// Only the address of the template is kept, so the template has to outlive this symbol. The
// profile and the template are set together, which is why the click handlers test the profile
// alone.
void SharedTroopTrainSymbol::SetupForTroop(UserProfile& player, const TroopTemplate& troop) {
    profile = player;
    template_ = &troop;
    for (const auto& layer : {portrait, portraitFill, portraitSecondFill})
        layer->ChangeSpriteUsingPath(troop.uiImageSmall());
    costLabel->SetCost(troop.purchaseCost());
    UpdateProgress();
}

// The popup may hang under popupParent instead of this node, so it would not go away together with
// the symbol.
void SharedTroopTrainSymbol::WhenDestroyed() { UIUtils::Destroy(popup); }

// The wait comes before the first update, so a fresh value at the start has to come from
// SetupForTroop.
Routine SharedTroopTrainSymbol::KeepCurrent() {
    while (true) {
        co_await WaitSeconds(kRefreshSeconds);
        const auto* panel = node().GetInParents<ClipPanel>();
        if (panel && panel->clipRange.y < kScrolledAwayY) HidePopup();
        // Units finish while the panel is open, and a count that stood still would offer to take back what is gone.
        UpdateProgress();
    }
}

// Idle means that nothing is queued. With 3 owned, 1 in production and a total of 10, a busy tile
// fills the first layer to 4/10 = 0.4, the second to status.percent, and reads "3/10". An idle
// tile with a total of 10 fills both layers and shows the quantity text; with a total of 0 the
// second layer is empty and the caption hidden.
void SharedTroopTrainSymbol::UpdateProgress() {
    if (!profile || !template_) return;
    const SharedProductionStatus status = SharedTroopQueueHelper::GetProductionStatus(*profile, *template_);
    const bool idle = status.queued < 1;
    const std::string total = std::to_string(status.total);

    // The idle branch skips the division, so a troop with nothing queued and a total of 0 does not
    // divide by zero.
    portraitFill->GetSprite()->fillAmount =
        idle ? 1 : static_cast<float>(status.owned + status.productions) / static_cast<float>(status.total);
    portraitSecondFill->GetSprite()->fillAmount = !idle ? status.percent : status.total < 1 ? 0.0f : 1.0f;
    UIUtils::SetActiveIfExists(countCaption, idle && status.total > 0);
    countLabel->text =
        idle ? Lang::GetString("TroopQuantity", {{"count", total}}) : std::to_string(status.owned) + "/" + total;
    countLabel->color = idle ? ReadyTextColor : ProducingTextColor;
    removeButton->SetActive(!idle);
    if (popup) popup->UpdateCount(status.total);
}

void SharedTroopTrainSymbol::OnClick() {
    if (!profile) return;
    SharedTroopQueueHelper::Queue(*profile, *template_, false);
    UpdateProgress();
}

void SharedTroopTrainSymbol::OnPress(bool pressed) {
    if (pressed) {
        ShowPopup();
    } else {
        HidePopupSoon();
    }
}

// The popup is shown before the unit is taken out, so that the closing UpdateProgress writes the
// new count into it. A tap has no long press behind it, hence the hide is scheduled at once.
void SharedTroopTrainSymbol::OnRemoveClicked() {
    if (!profile) return;
    ShowPopup();
    HidePopupSoon();
    SharedTroopQueueHelper::DeQueue(*profile, *template_);
    UpdateProgress();
}

void SharedTroopTrainSymbol::InfoClick() {
    HidePopup();
    ShowTroopInfo(template_);
}

// The popup is built on the first showing and reused afterwards. UpdateProgress has to come after
// the assignment, because it passes the count on only when a popup exists.
void SharedTroopTrainSymbol::ShowPopup() {
    if (!popup) {
        popup = SharedTroopTrainPopup::Create(popupParent ? *popupParent : node());
        UpdateProgress();
        popup->SetupForTroop(*template_);
    }
    Node& shown = popup->node();
    // The position is taken again on each showing, since the tile may have scrolled in the
    // meantime.
    shown.SetPosition(node().Position());
    // SetPosition has just reset the depth, so the offset of 10 does not add up over repeated
    // showings.
    shown.SetLocalZ(shown.LocalPosition().z - 10);
    // A hide still pending from an earlier release would otherwise close the popup in the middle
    // of this press.
    popupHideDelayedRoutine.Stop();
    shown.SetActive(true);
}

// Each call starts the wait afresh: with releases at 0 and 0.3 seconds, the popup goes at about
// 0.8 seconds, not at 0.5.
void SharedTroopTrainSymbol::HidePopupSoon() {
    popupHideDelayedRoutine.Stop();
    popupHideDelayedRoutine = StartRoutine(HidePopupDelayed());
}

Routine SharedTroopTrainSymbol::HidePopupDelayed() {
    co_await WaitSeconds(kPopupLingerSeconds);
    HidePopup();
}

void SharedTroopTrainSymbol::HidePopup() {
    popupHideDelayedRoutine.Stop();
    UIUtils::SetActiveIfExists(popup, false);
}

BRAMBLE_COMPONENT(SharedTroopDojoSymbol);

void SharedTroopDojoSymbol::Describe(ComponentType<SharedTroopDojoSymbol>& type) {
    type.Field("idleHolder", &SharedTroopDojoSymbol::idleHolder);
    type.Field("trainingHolder", &SharedTroopDojoSymbol::trainingHolder);
    type.Field("lockedHolder", &SharedTroopDojoSymbol::lockedHolder);
    type.Field("fillSprite", &SharedTroopDojoSymbol::fillSprite);
    type.Field("backgroundSprite", &SharedTroopDojoSymbol::backgroundSprite);
    type.Handler("OnClick", &SharedTroopDojoSymbol::OnClick);
}

// The tile is hidden for a null hall, a missing building, and a building under construction or
// being upgraded. Getting past the early return proves that the hall is not null, which Refresh
// relies on.
void SharedTroopDojoSymbol::SetProduction(TroopProductionComponent* hall) {
    productionComponent = hall;
    const auto* building = hall ? hall->GetParent()->StructureComponent() : nullptr;
    const bool working = building && !building->isBeingConstructed && !building->IsUpgrading();
    node().SetActive(working);
    if (!working) return;
    UIUtils::SetActiveIfExists(lockedHolder, false);
    Refresh();
}

// Refreshes before it waits, so a tile that is enabled again does not show old progress for the
// first quarter of a second.
Routine SharedTroopDojoSymbol::KeepCurrent() {
    while (true) {
        if (productionComponent) Refresh();
        co_await WaitSeconds(kRefreshSeconds);
    }
}

// Uses productionComponent without a test; both callers make sure that it is set.
void SharedTroopDojoSymbol::Refresh() {
    const ProductionItem* item = productionComponent->GetCurrentProduction();
    trainingHolder->SetActive(item != nullptr);
    idleHolder->SetActive(!item);
    // Forgetting the type makes the next item count as new, even if it is the same troop as
    // before.
    if (!item) return currentTroopType.clear();

    // The exchange stores the new id and returns the old one, so the two images are reloaded only
    // when the product changes and not on each poll.
    if (std::exchange(currentTroopType, item->GetId()) != item->GetId()) {
        if (const TroopTemplate* troop = productionComponent->GetTemplateForCurrentProduction()) {
            fillSprite->ChangeSpriteUsingPath(troop->uiImageSmall());
            backgroundSprite->ChangeSpriteUsingPath(troop->uiImageSmall());
        }
    }
    fillSprite->GetSprite()->fillAmount =
        Clamp01(ShareDone(item->GetSecondsRemaining(), item->ProductionTimeSeconds()));
}

void SharedTroopDojoSymbol::OnClick() {
    if (productionComponent) TroopPanel::CreateAndAddToUI(*productionComponent);
}

}  // namespace bramble
