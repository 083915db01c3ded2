/*
 * Declares the panel that shows a branch, tracks the selected perk and spends points on it. It has
 * two ways out: OnDialogBack closes this panel alone, while Close also closes the tree dialog.
 * Buttons follow selection and purchase through its two events instead of being called one by one.
 */
#pragma once

#include "ui/root/GameUiPanel.h"

namespace bramble {

class PerkBranchSkillRow;
class PerkTreeDialogPanel;
class SkillPointsAvailableSymbol;
struct PerkBranchDefinition;
struct PerkDefinition;
struct PersonalPerkDiffTemplate;

/// One branch of the skill tree, over the tree's own dialog. This is where points are spent.
class PerkBranchDialog : public ClosablePanel {
public:
    static void Describe(ComponentType<PerkBranchDialog>& type);
    static PerkBranchDialog* Create(const PerkBranchDefinition& branch, PerkTreeDialogPanel* treeDialog);

    /// What one level gives, as "+10%" or "+50".
    static std::string DescribeGain(const PersonalPerkDiffTemplate& level);
    static int GetNumberOfSkillPointsAvailableToSpend();

    void SelectSkill(const PerkDefinition* perk);
    void SpendSkillPointsButtonClick();
    void UpdatePerkStates();
    void UpdateAvailablePerks();
    // The qualified call skips this class's own Close, so the tree dialog stays open and the
    // player returns to it.
    void OnDialogBack() { ClosablePanel::Close(); }
    /// Takes the tree's dialog with it.
    void Close() override;

    Event<const PerkDefinition&> OnSelectPerk, OnPerkUpgraded;

protected:
    // Only sets a flag; the next FrameStep does the refresh.
    void WhenEnabled() override { _needsRefresh = true; }
    void FrameStep() override;

private:
    void Init(const PerkBranchDefinition& branch, PerkTreeDialogPanel* treeDialog);
    void ShowAvailability(const PerkDefinition& perk, int level);
    void ShowDescription(const PerkDefinition& perk);
    void ShowLevelPips(const PerkDefinition& perk, int level);
    void PlayPurchaseEffects(const PerkDefinition& perk);
    static void TrackPurchase(const PerkDefinition& perk);

    Ref<GridLayout> Grid;
    std::string RowViewAsset;
    Ref<DialogPaneSymbol> DialogPane;
    Ref<SkillPointsAvailableSymbol> SkillPointsAvailable;
    Ref<UIImageWithPathSymbol> InfoPanelImage, SmallIcon;
    Ref<LabelWidget> InfoPanelSkillName, InfoPanelSkillDescription, BranchDescriptionLabel, PerkMaxLevelLabel,
        LockedSkillExplanationLabel;
    Ref<Node> LockedPerkHolder;
    Ref<CurrencyButtonSymbol> UpgradeButton;
    // One entry for each level pip.
    std::vector<Ref<SpriteWidget>> PerkLevelSausagebackgrounds;
    // This list and the two below are indexed in step with the backgrounds, so each needs at least
    // as many entries.
    std::vector<Ref<LabelWidget>> PerkLevelSausageLabels;
    std::vector<Ref<Node>> PerkPurchaseParticleSystems, PerkAlreadyPurchasedParticleSystems;

    Ref<PerkTreeDialogPanel> TreeDialog;
    const PerkBranchDefinition* BranchDef = nullptr;
    // Null until a perk is selected; SpendSkillPointsButtonClick does nothing while it is.
    const PerkDefinition* CurrentPerkDef = nullptr;
    std::vector<Ref<PerkBranchSkillRow>> rows;
    bool _needsRefresh = false;
};

}  // namespace bramble
