#pragma once

#include "hud/info/EntityInfoPanel.h"
#include "world/WorldFwd.h"

namespace bramble {

class StructureTileEntityComponent;
class WidgetViewAssetPlaceholder;

/// A building, placed or not. It follows one of the player's own through its upgrades and through the selection.
class BuildingInfoPanel : public EntityInfoPanel {
public:
    static void Describe(ComponentType<BuildingInfoPanel>& type);
    static BuildingInfoPanel* Create(TileEntity& building);
    static BuildingInfoPanel* Create(const BuildingTemplate& building, const Variation* variation = nullptr);
    static BuildingInfoPanel* CreateUsingTemplate(const BuildingTemplate& building, bool useBlur);
    /// The player's buildings of a type, from the left of the screen to the right.
    static EntityList GetViewSortedEntitiesOfType(const std::string& type, bool includeConstruction);

    void SetEntity(TileEntity& building);

    Ref<WidgetViewAssetPlaceholder> InfoHolder;
    Ref<UIImageWithPathSymbol> Image;
    Ref<Node> upgradingWillUnlockGO;
    /// Empty for a template, and for a building that is not the player's.
    Ref<TileEntity> entity;

private:
    void DrawBase() override;
    void Update() override;
    std::string GetTimeRemainingText() override;
    void UpdateUpgradeButton() override;
    void UpgradeClicked() override;
    bool ShouldShowSwitchButton() const override;
    void SwitchWeaponClicked() override;
    void UpdateSwitchButton();
    void DrawEntity(TileEntity& building);
    void FollowEntity();
    void AddInfoContent(const std::string& path);
    void HideInfoContent();
    StructureTileEntityComponent* Structure() const;
    EntityList getAllEntitiesOfThisType() const;

    Ref<Node> infoSymbolDisplayed;
    Ref<TileEntity> lastSelection;
    int stateHash = 0;
};

}  // namespace bramble
