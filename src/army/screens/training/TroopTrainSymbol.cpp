/*
 * Shows one troop type and turns taps on it into orders or removals, depending on isInQueue. The
 * SetTroop family fills a symbol by looking up a template, drawing it and then working out whether
 * it is locked. A queue slot is filled through UpdateTroopQueue instead, which can be called each
 * frame because it redraws the troop only when the type changes. In the grid, FrameStep keeps the
 * button in step with the hall's capacity. A tap there passes the requirement check first and then
 * reaches the onClicked handler, which has to place the order itself.
 */
#include "army/screens/training/TroopTrainSymbol.h"

#include "app/GameManager.h"
#include "army/screens/ArmyDisplay.h"
#include "config/GameConfig.h"
#include "economy/requirements/RequirementChecker.h"
#include "economy/requirements/RequirementFlow.h"
#include "foundation/DateUtils.h"
#include "platform/widgets/SliderWidget.h"
#include "profile/UserProfile.h"
#include "ui/Ui.h"
#include "ui/symbols/ItemPortraitSymbol.h"
#include "ui/widgets/ButtonBehaviours.h"
#include "village/production/TroopProductionComponent.h"

namespace bramble {

BRAMBLE_COMPONENT(TroopTrainSymbol);

void TroopTrainSymbol::Describe(ComponentType<TroopTrainSymbol>& type) {
    type.Field("nameLabel", &TroopTrainSymbol::nameLabel);
    type.Field("reasonLabel", &TroopTrainSymbol::reasonLabel);
    type.Field("timeLabel", &TroopTrainSymbol::timeLabel);
    type.Field("countLabel", &TroopTrainSymbol::countLabel);
    type.Field("readyCountLabel", &TroopTrainSymbol::readyCountLabel);
    type.Field("levelLabel", &TroopTrainSymbol::levelLabel);
    type.Field("portrait", &TroopTrainSymbol::portrait);
    type.Field("costLabel", &TroopTrainSymbol::costLabel);
    type.Field("trainButton", &TroopTrainSymbol::trainButton);
    type.Field("variationIcon", &TroopTrainSymbol::variationIcon);
    type.Field("progressBar", &TroopTrainSymbol::progressBar);
    type.Field("background", &TroopTrainSymbol::background);
    type.Field("lockedBackground", &TroopTrainSymbol::lockedBackground);
    type.Field("lockedMarker", &TroopTrainSymbol::lockedMarker);
    type.Field("infoButton", &TroopTrainSymbol::infoButton);
    type.Field("removeButton", &TroopTrainSymbol::removeButton);
    type.Field("variationHolder", &TroopTrainSymbol::variationHolder);
    type.Field("readyMarker", &TroopTrainSymbol::readyMarker);
    type.Handler("OnTrainClicked", &TroopTrainSymbol::OnClick);
    type.Handler("OnRemoveClicked", &TroopTrainSymbol::OnRemoveClicked);
    type.Handler("InfoClick", &TroopTrainSymbol::InfoClick);
}

void TroopTrainSymbol::SetTroop(const std::string& type, int level, Hall* hall, TroopTrainSymbolClicked clicked,
                                Action close, bool isDonated) {
    // Must be set before any later SetCount, which picks its text by this flag.
    donated = isDonated;
    if (!hall) UIUtils::SetActiveIfExists(removeButton, false);
    UIUtils::SetActiveIfExists(trainButton, true);
    TroopType = type;
    onClicked = std::move(clicked);
    onClose = std::move(close);
    production = hall;
    template_ = GameManager::gameConfig()->FindTroopByTypeAndLevel(type, level);
    // With no template for this type and level, the labels stay as they were. FrameStep and a tap
    // in the grid then do nothing, since both test template_.
    if (!template_) return;

    ShowTemplate();
    UpdateLockState();
    // Slots in the queue get no path, so a type that is both in the grid and in the queue is
    // registered by its grid button alone.
    if (!isInQueue) UIUtils::SetHighlightPath(trainButton, type);
}

void TroopTrainSymbol::SetTroopType(const std::string& type, Hall* hall, TroopTrainSymbolClicked clicked, Action close,
                                    bool isDonated) {
    const int level = GameManager::profile()->GetTroopTypeUpgradeLevel(type);
    SetTroop(type, level, hall, std::move(clicked), std::move(close), isDonated);
}

void TroopTrainSymbol::SetTroopId(const std::string& id, Hall* hall, TroopTrainSymbolClicked clicked, Action close,
                                  bool isDonated) {
    // An unknown id leaves the symbol exactly as it was, handlers included.
    if (const TroopTemplate* troop = GameManager::gameConfig()->getTroopTemplate(id)) {
        SetTroop(troop->type, troop->level(), hall, std::move(clicked), std::move(close), isDonated);
    }
}

void TroopTrainSymbol::ShowTemplate() {
    UIUtils::SetText(nameLabel, template_->GetLocalName());
    if (costLabel) costLabel->SetCost(template_->purchaseCost());
    // Level 1 is shown as a blank label, and numbers start at 2.
    if (levelLabel) levelLabel->SetText(template_->level() > 1 ? std::to_string(template_->level()) : "");
    // The picture takes the place of the name. Without an image the name label is left alone, so
    // the troop can still be told apart.
    if (portrait && !template_->uiImageSmall().empty()) {
        portrait->UseSmallTroopIcon = true;
        portrait->SetTemplate(template_);
        UIUtils::SetActiveIfExists(nameLabel, false);
    }
    const auto* variation = GameManager::profile()->GetActiveTemplateForTroopByType(TroopType);
    UIUtils::SetActiveIfExists(variationHolder, variation != nullptr);
    if (variation) UIUtils::SetImage(variationIcon, variation->icon());
}

// Only what no purchase can mend locks a troop: a shortfall leads to its dialog on a tap instead.
void TroopTrainSymbol::UpdateLockState() {
    RequirementResult check;
    if (!production) {
        // Without a hall there is nothing to order from. FrameStep returns early in that case, so
        // it does not enable the button again.
        trainButton->SetEnabled(false);
    } else {
        // A queued troop is checked too: one that has been locked since it was queued shows why, greyed.
        check = RequirementChecker::CanQueueTroopProduction(*GameManager::profile(), *template_);
    }
    isLocked = IsLockedFor(check);
    UIUtils::SetText(reasonLabel, isLocked ? check.GetShortReasonString() : "");
    if (isLocked && portrait) portrait->ApplyBlackAndWhite(ItemPortraitSymbol::PortraitType::Sprite);
    for (const NodeOf part : {NodeOf(lockedBackground), NodeOf(lockedMarker)})
        UIUtils::SetActiveIfExists(part, isLocked);
    for (const NodeOf part : {NodeOf(background), NodeOf(costLabel), NodeOf(infoButton), NodeOf(levelLabel)}) {
        UIUtils::SetActiveIfExists(part, !isLocked);
    }
}

void TroopTrainSymbol::UpdateTroopQueue(Hall& hall, const std::string& type, int count) {
    // Compares with the type shown now, so a slot that keeps its type is not looked up and drawn
    // again on every frame.
    if (type != TroopType) {
        // A finger that stays down must not go on to take back the type that slides under it.
        for (auto* repeat : node().GetAllInChildren<UIButtonRepeat>(Search::IncludeInactive)) repeat->CancelRepeating();
        if (type.empty()) {
            Clear();
        } else {
            // No handlers are passed, which clears onClicked and onClose. A tap on such a slot
            // therefore just takes the unit back from the hall.
            SetTroopType(type, &hall);
        }
    }
    // Set even when the type is unchanged. If the bar moves to another hall that trains the same
    // type, the branch above is skipped, and a tap would otherwise remove a unit from the former
    // hall.
    production = hall;
    SetCount(count);
}

void TroopTrainSymbol::SetTimeRemaining(int seconds, int totalSeconds) {
    // Negative seconds mean that the unit is finished but waits for room in the camp, so a message
    // replaces the time.
    UIUtils::SetText(timeLabel, seconds < 0 ? Lang::GetString("TroopReadyButNoCampSpace")
                                            : DateUtils::CreateFriendlyTimeSpanString(seconds));
    if (!progressBar) return;
    progressBar->node().SetActive(true);
    progressBar->SetValue(ShareDone(seconds, totalSeconds));
}

void TroopTrainSymbol::SetCount(int count) {
    // std::exchange stores the new count and returns the old one, so an unchanged count costs no
    // text update. Going from 3 to 3 stops here, while 3 to 0 goes on and hides the label.
    if (std::exchange(Count, count) == count) return;
    UIUtils::SetActiveIfExists(countLabel, count >= 1);
    UIUtils::SetKey(countLabel, donated ? "TroopQuantityDonated" : "TroopQuantity", {{"count", std::to_string(count)}});
}

void TroopTrainSymbol::Clear() {
    // The empty type makes OnRemoveClicked return, and the null template stops FrameStep. The hall
    // and the count stay, and UpdateTroopQueue sets both right after this call.
    TroopType.clear();
    template_ = nullptr;
    UIUtils::SetActiveIfExists(trainButton, false);
}

void TroopTrainSymbol::FrameStep() {
    // Slots in the queue are left out because their button removes units. Tied to CanQueue, it
    // would go dead just when the queue is full.
    if (isInQueue || !production || !template_) return;
    // A locked troop stays tappable, so that the player can be told what would unlock it.
    trainButton->SetEnabled(isLocked || production->CanQueue(TroopType));
    if (TroopTemplate::IsSpellOrFakeSpell(template_)) ShowSpellsReady();
}

void TroopTrainSymbol::ShowSpellsReady() {
    // Counts what the profile holds of this type, not what is queued. The marker disappears at 0,
    // and the label text is then left as it is, unseen.
    const int held = GameManager::profile()->GetTroopTypeCount(TroopType);
    UIUtils::SetActiveIfExists(readyMarker, held >= 1);
    if (held >= 1) UIUtils::SetKey(readyCountLabel, "TroopQuantity", {{"count", std::to_string(held)}});
}

void TroopTrainSymbol::OnClick() {
    if (isInQueue) {
        OnRemoveClicked();
    } else if (template_) {
        TryTraining();
    }
}

void TroopTrainSymbol::TryTraining() {
    // Holds a Ref rather than a bare pointer, so that it can tell when the symbol is gone. It
    // reads the profile and template_ anew on each call and gives no result once the slot has been
    // cleared.
    const auto check = [symbol = Ref(this)]() -> std::optional<RequirementResult> {
        if (!symbol || !symbol->template_) return std::nullopt;
        return RequirementChecker::CanQueueTroopProduction(*GameManager::profile(), *symbol->template_);
    };
    // Nothing is queued here: the handler does that, and without one a passed check has no effect.
    // Guarded ties the call to this symbol, since the lambda captures a bare this.
    const auto train = Guarded(this, [this] {
        if (onClicked) onClicked(*this);
    });
    RequirementFlow::TryOperation(check, onClose, {}, train, {});
}

void TroopTrainSymbol::OnRemoveClicked() {
    if (!production || TroopType.empty()) return;
    // Passes a copy, because TroopType is a member that Clear and SetTroop overwrite. A redraw set
    // off by the removal could otherwise change the argument while it is in use.
    production->RemoveItemFromQueue(std::string(TroopType));
    if (onClicked) onClicked(*this);
}

void TroopTrainSymbol::InfoClick() { ShowTroopInfo(template_); }

}  // namespace bramble
