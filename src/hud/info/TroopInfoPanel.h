#pragma once

#include "hud/info/EntityInfoPanel.h"

namespace bramble {

class TroopUpgradeComponent;

/// A troop or spell. With the building that researches it (its smith) it also leads to upgrades and variants.
class TroopInfoPanel : public EntityInfoPanel {
public:
    enum class TroopInfoSmithBehavior { FindSmithOfRequiredType, IgnoreSmith };
    using enum TroopInfoSmithBehavior;

    static void Describe(ComponentType<TroopInfoPanel>& type);
    static TroopInfoPanel* Create(const TroopTemplate& troop, TileEntity* smith = nullptr,
                                  TroopInfoSmithBehavior behavior = FindSmithOfRequiredType);
    static TroopInfoPanel* CreateWithoutUpgradeOrVariationSwitch(const TroopTemplate& troop,
                                                                 const Variation* variation);
    static bool DoesTroopHaveVariations(const TroopTemplate* troop);

    /// The back button only closes the panel, which brings back the one underneath.
    void SetBackButtonEnabled(bool enabled);

    Ref<UIImageWithPathSymbol> image;
    Ref<Node> TroopVariationsGO, NoTroopVariationsGO;

private:
    void WhenEnabled() override;
    void OnPreShow() override;
    void DrawBase() override;
    void Update() override;
    void OnFinishUpgrade() override;
    std::string GetTimeRemainingText() override;
    void UpdateUpgradeButton() override;
    void UpgradeClicked() override;
    bool ShouldShowSwitchButton() const override;
    void SwitchWeaponClicked() override;
    void UpdateSwitchButton();
    void ShowWeaponSelect();
    void OnFinishVariationUpgradeNow() { ShowWeaponSelect(); }
    const TroopTemplate* Troop() const;
    TroopUpgradeComponent* UpgradeComponent() const;
    bool IsSmithUpgrading() const;
    bool IsResearchingVariation() const;
    std::string TroopInResearch();

    Ref<TileEntity> smith;
    bool hasHalved = false;
    std::string cachedProductId;
    const Variation* cachedProductVariation = nullptr;
};

struct TroopInfoUtils {
    static std::string GetSpecialAbilityStringForTroop(const TroopTemplate& troop);
    /// The first level, from this one up, with a secondary attack; null if there is none to be had.
    static const TroopTemplate* GetSecondaryAttackUnlockTroopLevel(const TroopTemplate& troop);
};

}  // namespace bramble
