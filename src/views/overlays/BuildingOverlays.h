#pragma once

#include "views/overlays/CollectIcons.h"

namespace bramble {

class SimpleButtonSymbol;
class TileEntity;

/// A building's level, in the levels layer: on `Label` when it can be upgraded now, else on `BadLabel`.
class BuildingLevelUI : public Component {
public:
    static void Describe(ComponentType<BuildingLevelUI>& type);
    static BuildingLevelUI* CreateForStructure(TileEntity& building, Node& view);
    void SetEntity(TileEntity& building);

    Ref<LabelWidget> Label, BadLabel;

protected:
    void FrameStep() override;

private:
    bool IsUpgradable() const;

    Ref<TileEntity> entity;
    bool invalidated = false;
};

/// Over the clan portal: whether troops can be requested.
class PortalStatusUI : public RefreshingOverlay {
public:
    static constexpr float UPDATE_FREQ = 0.5f;

    PortalStatusUI() : RefreshingOverlay(UPDATE_FREQ) {}
    static void Describe(ComponentType<PortalStatusUI>& type);

    Ref<LabelWidget> Label;

private:
    void Refresh() override;
};

/// The two buttons over a building that has been placed but not yet bought.
class ConstructBuildingUI : public Component {
public:
    static void Describe(ComponentType<ConstructBuildingUI>& type);
    virtual void SetEntity(TileEntity& placeholder);
    void OnConfirm();
    void OnCancel();

    Ref<SimpleButtonSymbol> cancelButton, confirmButton;

private:
    Ref<TileEntity> entity;
};

}  // namespace bramble
