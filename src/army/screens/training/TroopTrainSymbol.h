/*
 * Declares a symbol that serves both as a grid item and as a queue slot. The owner chooses the
 * role by setting isInQueue before it fills the symbol, because SetTroop reads it. Grid items are
 * filled through one of the three SetTroop calls, and queue slots through UpdateTroopQueue,
 * followed by SetTimeRemaining for the unit in training.
 */
#pragma once

#include "ui/UiFwd.h"
#include "ui/symbols/SymbolDefinition.h"

namespace bramble {

class TroopProductionComponent;
// The callback alias below takes this class by reference, so the name has to be known before the
// class itself.
class TroopTrainSymbol;

using TroopTrainSymbolClicked = std::function<void(TroopTrainSymbol&)>;

/// One troop type of a training hall. In the grid a tap orders a unit; in the queue it takes one back.
class TroopTrainSymbol : public SymbolDefinition {
public:
    using Hall = TroopProductionComponent;
    using Action = std::function<void()>;

    static void Describe(ComponentType<TroopTrainSymbol>& type);

    // A null hall gives a symbol for display: the train button is disabled and the remove button
    // hidden.
    void SetTroop(const std::string& type, int level, Hall* hall, TroopTrainSymbolClicked clicked = {},
                  Action close = {}, bool isDonated = false);
    /// At the player's level.
    void SetTroopType(const std::string& type, Hall* hall, TroopTrainSymbolClicked clicked = {}, Action close = {},
                      bool isDonated = false);
    // Takes the level from the template with this id, not from the player's progress.
    void SetTroopId(const std::string& id, Hall* hall, TroopTrainSymbolClicked clicked = {}, Action close = {},
                    bool isDonated = false);
    /// The empty type empties the slot.
    void UpdateTroopQueue(Hall& hall, const std::string& type, int count);
    // Negative seconds stand for a finished unit that finds no room.
    void SetTimeRemaining(int seconds, int totalSeconds);
    void SetCount(int count);
    void Clear();

    void OnClick();
    void OnRemoveClicked();
    void InfoClick();

    std::string TroopType;
    // Not owned. It is null in an empty slot, and also when the lookup found nothing, so test it
    // before use.
    const TroopTemplate* template_ = nullptr;
    int Count = 0;
    bool isInQueue = false;
    // Set by UpdateLockState whenever a template is shown. Clear does not reset it, so it has
    // meaning only while template_ is set.
    bool isLocked = false;

protected:
    void FrameStep() override;

private:
    void ShowTemplate();
    void UpdateLockState();
    void TryTraining();
    void ShowSpellsReady();

    Ref<LabelWidget> nameLabel, reasonLabel, timeLabel, countLabel, readyCountLabel;
    Ref<SimpleLabelSymbol> levelLabel;
    Ref<ItemPortraitSymbol> portrait;
    Ref<CurrencyLabelSymbol> costLabel;
    Ref<ButtonWidget> trainButton;
    Ref<UIImageWithPathSymbol> variationIcon;
    Ref<SliderWidget> progressBar;
    Ref<Node> background, lockedBackground, lockedMarker, infoButton, removeButton, variationHolder, readyMarker;

    Ref<Hall> production;
    TroopTrainSymbolClicked onClicked;
    Action onClose;
    bool donated = false;
};

}  // namespace bramble
