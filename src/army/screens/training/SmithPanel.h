#pragma once

#include "ui/root/GameUiPanel.h"

namespace bramble {

class TroopUpgradeComponent;

/// Every troop that a smith can research, and the research that is running.
class SmithPanel : public ClosablePanel {
public:
    static void Describe(ComponentType<SmithPanel>& type);
    static SmithPanel* Create(TileEntity& smith);

    void OnSlotClicked(TroopDisplaySymbol& slot);
    void OnFinishNow();

protected:
    void Start() override { Populate(); }
    void FrameStep() override { PopulateUpgradeStatus(); }

private:
    void OnPreShow();
    void OnFullyShown();
    void Populate();
    void AddSlot(const TroopTemplate& troop);
    void PopulateUpgradeStatus();
    void UpdateTroopHeads();
    std::vector<const TroopTemplate*> FindServedTroops() const;
    /// Null while no research runs.
    TroopUpgradeComponent* BusyQueue() const;

    std::string TroopSlotPrefab;
    Ref<ItemPortraitSymbol> SmithPortrait;
    Ref<Node> UpgradeNotBusyGO, UpgradeBusyGO;
    Ref<SliderWidget> UpgradeProgress;
    Ref<LabelWidget> UpgradeTroopName, UpgradeTroopDescription, UpgradeTimeRemaining, BuildingHeadline,
        BuildingBodyText;
    Ref<UIImageWithPathSymbol> UpgradeTroopImage;
    Ref<GridLayout> Grid;

    std::map<std::string, Ref<TroopDisplaySymbol>> troopItems;
    Ref<TileEntity> smithEntity;
};

/// Stands in for the research tab while the player has no smith, and points to the world map.
class SmithLockedTab : public Component {
public:
    static void Describe(ComponentType<SmithLockedTab>& type);

    void OnButtonClick();

    Ref<LabelWidget> labelText, buttonLabel;
    Ref<Node> placeholder;

protected:
    void Start() override;
};

}  // namespace bramble
