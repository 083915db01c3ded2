#pragma once

#include "foundation/Routine.h"
#include "hud/upgrade/EntityVariantPanel.h"
#include "world/WorldFwd.h"

namespace bramble {

class StructureTileEntityComponent;

/// Drives the variant panel for a building, which tries on looks that it does not own until the panel goes, however it
/// goes: its close button, the back key, or a clear of all panels.
class BuildingVariantPanel : public Component {
public:
    static void Describe(ComponentType<BuildingVariantPanel>& type);
    static BuildingVariantPanel* Show(TileEntity* building);

    void SetEntity(TileEntity& building);
    void Close();

protected:
    void FrameStep() override;
    void LateStep() override;
    void WhenDestroyed() override;

private:
    using Variation = EntityVariationTemplateWrapper;

    /// Unlocks the selected look if it is free. Once the panel has gone, it goes by what was selected at the start.
    static Routine CheckAutoUpgradeDelayed(Ref<BuildingVariantPanel> panel, int frames);
    void RefreshVariation();
    void SetActiveVarientOnUI(const Variation* variation);
    void UpdateUpgradeButton(const Variation& selected, const Variation& next);
    const Variation* FindNextVariantLevel() const;
    bool OwnedHandler(const Variation* variation) const;
    void OnVariantSelected(const Variation* variation);
    void UpgradeButtonClicked();
    void onUpgradeConfirm();
    EntityList getAllEntitiesOfThisType() const;

    Ref<TileEntity> entity;
    Ref<StructureTileEntityComponent> structure;
    Ref<EntityVariantPanel> VariantPanel;
    EntityVariantPanel::Variations variations;
};

}  // namespace bramble
