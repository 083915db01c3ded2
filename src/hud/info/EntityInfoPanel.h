#pragma once

#include "ui/root/GameUiPanel.h"

namespace bramble {

class EntityInfoItem;
class EntityParameters;

/// What the info panels share: name, description, statistics, the variant section, a countdown and two buttons.
class EntityInfoPanel : public ClosablePanel {
public:
    using Variation = EntityVariationTemplateWrapper;

    static void Describe(ComponentType<EntityInfoPanel>& type);
    /// Every entity has that row; it only says something when a variation has changed it.
    static bool ShouldIgnoreFaceRicochetInfo(const EntityInfoItem& finalItem, const EntityInfoItem* baseItem);

    void SetTemplate(const EntityTemplate* shown, const Variation* variation);

    const EntityTemplate* Template = nullptr;

    Ref<LabelWidget> DetailsLabel, VarientNameLabel, VarientDescLabel, VarientValue, timeRemainingLabel;
    Ref<DialogPaneSymbol> Dialog;
    Ref<GridLayout> Grid;
    Ref<SimpleLabelSymbol> VarientLevel;
    Ref<UIImageWithPathSymbol> VarientImage, VarientIcon;
    Ref<Node> VariationsHolder, timeRemainingHolder;
    Ref<SimpleButtonSymbol> SwitchWeaponButton, UpgradeButton;

protected:
    void FrameStep() override { Update(); }

    virtual void OnPreShow();
    virtual void Draw(std::shared_ptr<const EntityParameters> shown);
    virtual void DrawBase();
    virtual void Update();
    virtual void OnFinishUpgrade() {}
    /// Empty while nothing counts down.
    virtual std::string GetTimeRemainingText() { return {}; }
    virtual void DrawVariation();
    virtual void UpdateUpgradeButton() {}
    virtual void UpgradeClicked() {}
    virtual bool ShouldShowSwitchButton() const { return false; }
    virtual void SwitchWeaponClicked() {}

    std::shared_ptr<const EntityParameters> parameters;

private:
    void OnFullyShown();
    void UpdateCountdown();

    bool haveExecutedFirstUpdate = false;
};

}  // namespace bramble
