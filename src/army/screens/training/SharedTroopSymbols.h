#pragma once

#include "platform/scene/Fields.h"
#include "ui/UiFwd.h"
#include "ui/symbols/SymbolDefinition.h"

namespace bramble {

class TroopProductionComponent;

/// The count and the price, over a troop that is being pressed.
class SharedTroopTrainPopup : public Component {
public:
    static void Describe(ComponentType<SharedTroopTrainPopup>& type);
    static SharedTroopTrainPopup* Create(Node& parent);

    void SetupForTroop(const TroopTemplate& troop);
    void UpdateCount(int count);

private:
    Ref<LabelWidget> CountLabel;
    Ref<CurrencyLabelSymbol> CostSymbol;
};

/// One troop type across all halls: a tap orders a unit wherever it will be ready soonest.
class SharedTroopTrainSymbol : public Component {
public:
    static void Describe(ComponentType<SharedTroopTrainSymbol>& type);

    void SetupForTroop(UserProfile& player, const TroopTemplate& troop);
    void OnClick();
    void OnPress(bool pressed);
    void OnRemoveClicked();
    void InfoClick();

    /// Outside the scroll area, which would cut the popup off.
    Ref<Node> popupParent;

protected:
    void WhenEnabled() override { StartRoutine(KeepCurrent()); }
    void WhenDisabled() override { HidePopup(); }
    void WhenDestroyed() override;

private:
    Routine KeepCurrent();
    void UpdateProgress();
    void ShowPopup();
    void HidePopupSoon();
    Routine HidePopupDelayed();
    void HidePopup();

    Ref<CurrencyLabelSymbol> costLabel;
    Ref<LabelWidget> countLabel;
    Ref<Node> countCaption, removeButton;
    Ref<ScaleToFitUISprite> portrait, portraitFill, portraitSecondFill;
    Color ReadyTextColor = Color::White();
    Color ProducingTextColor{1, 0.5f, 0.5f, 1};

    Ref<UserProfile> profile;
    const TroopTemplate* template_ = nullptr;
    Ref<SharedTroopTrainPopup> popup;
    RoutineHandle popupHideDelayedRoutine;
};

/// What one hall is training. A tap opens the hall's own panel.
class SharedTroopDojoSymbol : public SymbolDefinition {
public:
    static void Describe(ComponentType<SharedTroopDojoSymbol>& type);

    void SetProduction(TroopProductionComponent* hall);
    void OnClick();

protected:
    void WhenEnabled() override { StartRoutine(KeepCurrent()); }

private:
    Routine KeepCurrent();
    void Refresh();

    Ref<Node> idleHolder, trainingHolder, lockedHolder;
    Ref<ScaleToFitUISprite> fillSprite, backgroundSprite;

    Ref<TroopProductionComponent> productionComponent;
    std::string currentTroopType;
};

}  // namespace bramble
