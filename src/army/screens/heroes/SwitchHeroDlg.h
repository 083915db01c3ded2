/*
 * Declares a dialog for a hero building and a row component that shows one hero. A row receives
 * its hero and its select callback together through SetHero, and the dialog has a SelectCallback
 * of the matching shape, so the row itself holds no reference to the building.
 */
#pragma once

#include "ui/root/GameUiPanel.h"

namespace bramble {

class HeroBuildingComponent;
class OwnedHero;

class SwitchHeroItem : public Component {
public:
    using SelectAction = std::function<void(OwnedHero*)>;

    static void Describe(ComponentType<SwitchHeroItem>& type);

    void SetHero(OwnedHero& shown, SelectAction select);
    void OnClaimClicked();

protected:
    // Only the timers are refreshed per frame; UpdateFields is not part of this path.
    void FrameStep() override { UpdateTimers(); }

private:
    void UpdateFields();
    void UpdateTimers();

    Ref<UIImageWithPathSymbol> Image;
    Ref<LabelWidget> NameLabel, DescriptionLabel, RechargeLabel, UpgradeLabel;
    Ref<Node> SelectedArea, SelectableArea;

    Ref<OwnedHero> hero;
    SelectAction onSelect;
};

/// Picks the hero who lives in a hero building.
class SwitchHeroDlg : public ClosablePanel {
public:
    static void Describe(ComponentType<SwitchHeroDlg>& type);
    static SwitchHeroDlg* AddToRootUI(HeroBuildingComponent* building);

private:
    void PopulateTable(HeroBuildingComponent* toFill);
    void SelectCallback(OwnedHero* hero);

    Ref<GridLayout> table;
    Ref<HeroBuildingComponent> building;
};

}  // namespace bramble
