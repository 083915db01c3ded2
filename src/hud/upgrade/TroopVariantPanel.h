/*
 * Declares the component that ties a variant view to a troop template, the player's profile and a
 * research building; Show opens the view, and SetType binds them before anything else is used.
 */
#pragma once

#include "hud/upgrade/EntityVariantPanel.h"

namespace bramble {

class OwnedTroop;
class TroopUpgradeComponent;

/// Drives the variant panel for a troop type and the building that researches it.
class TroopVariantPanel : public Component {
public:
    static void Describe(ComponentType<TroopVariantPanel>& type);
    static TroopVariantPanel* Show(TileEntity& researchBuilding, const std::string& troopType);

    void SetType(TileEntity& researchBuilding, const std::string& troopType);
    void Close();

private:
    using Variation = EntityVariationTemplateWrapper;

    void FillSlots();
    // With autoUnlock, a look that can be had at once is unlocked before it is shown.
    void SetActiveVarientOnUI(const Variation* variation, bool autoUnlock);
    void TryAutoUnlockVariation(const Variation& variation);
    void HandleProfileOnTroopVariationUpgraded(OwnedTroop& troop, const std::string& variationType);
    void UpdateUpgradeButton();
    bool OwnedHandler(const Variation* variation) const;
    void OnVariantSelected(const Variation* variation);
    void UpgradeButtonClicked();
    void onUpgradeConfirm();
    const Variation* NextLevel() const;
    /// Follows the building through its own upgrades.
    TileEntity& Smith() const;
    TroopUpgradeComponent* Research() const;
    bool IsSmithUpgrading() const;

    Ref<EntityVariantPanel> VariantPanel;
    // Kept as a member because FillSlots repopulates the view from it after an unlock.
    EntityVariantPanel::Variations variations;
    Ref<UserProfile> profile;
    Ref<TileEntity> smith;
    // Null until SetType finds the troop; SetType closes the panel if it finds none.
    const TroopTemplate* troopTemplate = nullptr;
};

}  // namespace bramble
