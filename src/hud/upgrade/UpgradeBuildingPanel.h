#pragma once

#include "ui/UiFwd.h"
#include "world/WorldFwd.h"

namespace bramble {

class UpgradeEntityPanel;

/// Drives the upgrade panel for one building, or for several of one type. Each must have a next level.
class UpgradeBuildingPanel : public Component {
public:
    static void Describe(ComponentType<UpgradeBuildingPanel>& type);
    static UpgradeBuildingPanel* Create(TileEntity& building);
    static UpgradeBuildingPanel* Create(const EntityList& buildings);
    /// An empty path is the usual view.
    static UpgradeBuildingPanel* Create(const std::string& viewAsset, bool useBlur);
    /// Lists what the next level of a castle brings in the grid under `holder`; for any other building, hides it.
    static void UpdateUnlocks(const BuildingTemplate& castle, Node& holder);

    void SetEntity(TileEntity& building) { SetEntities({&building}); }
    void SetEntities(const EntityList& buildings);
    void Refresh() { UpdateButton(); }

    Ref<TileEntity> entity;

protected:
    void FrameStep() override;

private:
    using WorkList = std::vector<Ref<TileEntity>>;

    void Populate();
    void UpdateButton();
    void OnPreShow();
    void OnUpgradeClicked();
    void UpgradeNext(WorkList remaining);
    void AttemptDoUpgrade(const WorkList& remaining, TileEntity& building);
    void Close() { node().Destroy(); }
    const BuildingTemplate* NextLevel() const;
    EntityList Buildings() const;
    EntityList getAllUpgradableEntitiesOfThisType() const;

    WorkList entities;
    Ref<UpgradeEntityPanel> basePanel;
};

}  // namespace bramble
