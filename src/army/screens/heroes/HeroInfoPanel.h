/*
 * Declares the panel that presents a single hero and leads on to its upgrade.
 */
#pragma once

#include "ui/root/GameUiPanel.h"

namespace bramble {

class OwnedHero;

// Create opens the panel and passes it the hero; calling SetHero again switches the same panel to
// another one.
class HeroInfoPanel : public ClosablePanel {
public:
    static void Describe(ComponentType<HeroInfoPanel>& type);
    static HeroInfoPanel* Create(OwnedHero* hero);

    void SetHero(OwnedHero* shown);
    void UpgradeClicked();

protected:
    void FrameStep() override;

private:
    void Populate();
    void PopulateStats(const TroopTemplate& troop);
    void UpdateStatus();

    Ref<LabelWidget> DetailsLabel, TimeRemainingLabel;
    Ref<DialogPaneSymbol> Dialog;
    Ref<GridLayout> Grid;
    Ref<Node> UpgradeButton, TimeRemainingContainer;
    Ref<UIImageWithPathSymbol> HeroImage;

    Ref<OwnedHero> hero;
    // The level at the last full fill, which FrameStep compares with the hero's present level.
    int heroLevel = 0;
};

}  // namespace bramble
