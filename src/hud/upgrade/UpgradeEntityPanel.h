#pragma once

#include "ui/root/GameUiPanel.h"

namespace bramble {

/// Shows what the next level of anything brings. The opener adds a driver to the same node (UpgradeBuildingPanel,
/// UpgradeTroopPanel or UpgradeHeroPanel), which fills it and answers its button.
class UpgradeEntityPanel : public ClosablePanel {
public:
    static constexpr char kViewAsset[] = "UI/UpgradeEntityPanel";

    static void Describe(ComponentType<UpgradeEntityPanel>& type);

    void Setup(const EntityTemplate& current, const EntityTemplate& next, const EntityTemplate& top, int seconds);
    /// Does nothing when every bar is taken.
    void AddCustomProgressBar(float current, float next, float max, const std::string& name, int unlockLevel,
                              const std::string& icon);
    /// Adds the bar of a troop's secondary attack, if any level has one.
    void PopulateSpecialBars(const TroopTemplate& selected, const TroopTemplate& next, const TroopTemplate& top);
    /// With an empty text the button goes back to the caption that the view gave it.
    void SetButtonText(const std::string& text);
    void SetButton(bool enabled, const std::string& text);
    void ShowButtonAsBusy();

    Ref<LabelWidget> itemNameLabel, itemDescLabel, timeLabel;
    Ref<SimpleLabelSymbol> levelSymbol;
    Ref<UIImageWithPathSymbol> Image;
    Ref<Node> UpgradingIcon, upgradingWillUnlockGO;
    Ref<CurrencyButtonSymbol> upgradeButton;
    std::vector<Ref<ProgressBarSymbol>> progressBars;
    Ref<DialogPaneSymbol> headerPane;
    std::string entityType;

protected:
    void WhenCreated() override;

private:
    void OnFullyShown();
    void UpdateProgressBars(const EntityTemplate& current, const EntityTemplate& next, const EntityTemplate& top);
    static void UpdateStat(ProgressBarSymbol& bar, float current, float next, float max, const std::string& name,
                           const std::string& icon);

    std::string buttonCaption;
};

}  // namespace bramble
