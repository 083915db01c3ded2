#pragma once

#include "ui/root/GameUiPanel.h"

namespace bramble {

class CompositeFromTooProgressBar;
class GameConfig;
class IconCaptionValueSymbol;
class PerkTreeDialogPanel;
struct PerkBranchDefinition;

/// The tile of one branch.
class PerkCategory : public Component {
public:
    static void Describe(ComponentType<PerkCategory>& type);

    void Init(const PerkBranchDefinition& branch, PerkTreeDialogPanel& dialog);
    void PerkBranchButtonPress();

protected:
    void WhenEnabled() override { ShowPointsSpent(); }

private:
    void ShowPointsSpent();

    Ref<LabelWidget> HeaderLabel, SkillPointsLabel;
    Ref<UIImageWithPathSymbol> Image;

    const PerkBranchDefinition* BranchDef = nullptr;
    Ref<PerkTreeDialogPanel> TreeDialog;
};

/// The skill tree's front page: progress towards the next point, and the branches.
class PerkTreeDialogPanel : public ClosablePanel {
public:
    static void Describe(ComponentType<PerkTreeDialogPanel>& type);
    /// `onClose` runs however the dialog goes.
    static PerkTreeDialogPanel* Create(std::function<void()> onClose = {});

    /// The first of the four points that the bar shows.
    static int FirstPointOnBar(int earned, int max, bool canEarnMore);

protected:
    void Start() override;
    void WhenEnabled() override;
    void WhenDestroyed() override;

private:
    void ShowProgress(const UserProfile& profile);
    void ShowMultiplier(const UserProfile& profile);

    Ref<Node> PerkXpProgress;
    Ref<CompositeFromTooProgressBar> CompositeProgressBar;
    std::string PerkCategoryViewAsset;
    Ref<GridLayout> PerkCategoryGrid;
    Ref<IconCaptionValueSymbol> SkillXpMultiplierUI;

    std::function<void()> OnClose;
    // The tiles point into it.
    std::shared_ptr<GameConfig> content;
};

}  // namespace bramble
