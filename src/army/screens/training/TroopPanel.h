/*
 * Declares a closable panel that works on one TroopProductionComponent at a time. It pairs a list
 * of TroopTrainSymbol items, whose taps come in through OnItemClicked, with a TroopQueueBar for
 * what the hall has queued. SetProductionComponent takes a hall by reference, so there must be one
 * before the panel has anything to show. The sliding state is kept apart from the current hall, in
 * nextComp, movingForward and swapping.
 */
#pragma once

#include "ui/root/GameUiPanel.h"

namespace bramble {

// Forward declarations are enough here, because the header names these types only in references,
// pointers and Ref members.
class TroopProductionComponent;
class TroopQueueBar;
class TroopTrainSymbol;

/// The screen of one training hall or of the spell hall. Its arrows slide on to the other halls.
class TroopPanel : public ClosablePanel {
public:
    static constexpr float UPDATE_DELAY = 0.25f;

    static void Describe(ComponentType<TroopPanel>& type);
    static TroopPanel* CreateAndAddToUI(TroopProductionComponent& hall);

    void SetProductionComponent(TroopProductionComponent& hall);
    void OnItemClicked(TroopTrainSymbol& symbol);
    void TryBuyTroop(const std::string& troopId);
    void PayToSkip();
    void NextClicked();
    void PrevClicked();
    void Close() override;

    Ref<TroopProductionComponent> component;

protected:
    void Start() override;
    void FrameStep() override;

private:
    void OnPreShow();
    void OnFullyShown();
    std::vector<const TroopTemplate*> FindTroopsOfHall() const;
    void Bind(TroopTrainSymbol& symbol, const std::string& type);
    void ShowCaptions();
    void UpdateLabels();
    void UpdateCapacityLabel();
    void UpdatePremiumButton();
    void SlideTo(TroopProductionComponent* hall, bool forward);
    void SlideIn();
    void SetSwapping(bool sliding);

    Ref<DialogPaneSymbol> dialogPane;
    Ref<LabelWidget> timeCaption, timeLabel, capacityCaption, capacityLabel, queueCaption;
    Ref<CurrencyButtonSymbol> premiumButton;
    Ref<CurrencyBarSymbol> currencyBar, premiumBar;
    Ref<TroopQueueBar> queueBar;
    Ref<Node> navigationButtons;
    Ref<GridLayout> grid;
    std::string symbolAsset;

    std::vector<Ref<TroopTrainSymbol>> items;
    bool isSpellsPanel = false;
    float updateDelayLeft = 0;
    Ref<TroopProductionComponent> nextComp;
    bool movingForward = false;
    bool swapping = false;
};

}  // namespace bramble
