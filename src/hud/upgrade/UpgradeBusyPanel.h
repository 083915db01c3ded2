#pragma once

#include "economy/Cost.h"
#include "foundation/TimeSpan.h"
#include "ui/root/GameUiPanel.h"

namespace bramble {

class StructureTileEntityComponent;
class TroopUpgradeComponent;

/// Shows the job that a building is busy with, and sells its end. Wrap an action that captures a screen in `Guarded`.
class UpgradeBusyPanel : public ClosablePanel {
public:
    using Action = std::function<void()>;

    static void Describe(ComponentType<UpgradeBusyPanel>& type);
    // These two give null, and open nothing, for a building that is idle.
    static UpgradeBusyPanel* CreateForBuilding(StructureTileEntityComponent& structure, Action afterSkip = {});
    static UpgradeBusyPanel* CreateForTroopUpgrade(TroopUpgradeComponent& research, Action afterSkip = {});
    static UpgradeBusyPanel* Create(TimeSpan remaining, const std::string& imagePath, Cost price, Action onContinue,
                                    Action onClose = {});

    void ContinueClicked();
    void Close() override;

    Ref<LabelWidget> RemainingLabel, Description;
    Ref<UIImageWithPathSymbol> Image;
    Ref<CurrencyButtonSymbol> Button;
    Ref<SimpleLabelSymbol> Level;
    Action OnContinueClicked, OnClosed;

private:
    void OnFullyShown();
    void SetJob(int level, const std::string& descKey);
    void ShowVariation(const EntityVariationTemplateWrapper& variation);
    void ShowResearch(const std::string& productId);
};

/// A smaller offer to finish a troop's research, whose price falls as the player watches.
class SkipTroopUpgradePopup : public ClosablePanel {
public:
    static void Describe(ComponentType<SkipTroopUpgradePopup>& type);
    static SkipTroopUpgradePopup* Show(TroopUpgradeComponent& research, const TroopTemplate& troop,
                                       std::function<void()> action);

    void OnOKClicked();

    Ref<LabelWidget> messageLabel, buttonLabel, headerLabel;

protected:
    void Start() override;
    void FrameStep() override;

private:
    void setupBasics(TroopUpgradeComponent& research, const TroopTemplate& troop, std::function<void()> action);

    std::function<void()> callback;
    Ref<TroopUpgradeComponent> component;
    const TroopTemplate* template_ = nullptr;
};

}  // namespace bramble
