/*
 * Shows the skill tree's front page and opens a branch dialog from a tile. Start builds one
 * PerkCategory per branch from the shared config; WhenEnabled fills the progress bar and the
 * multiplier from the profile. Pressing a tile creates a PerkBranchDialog and passes this panel
 * along, so that closing the branch can close the tree too. Figures are read again on each
 * enabling, both here and in the tiles.
 */
#include "army/screens/perks/PerkTreeDialogPanel.h"

#include "app/GameManager.h"
#include "army/perks/PerkTreeDefinition.h"
#include "army/perks/UserSkillPoints.h"
#include "army/screens/perks/PerkBranchDialog.h"
#include "config/GameConfig.h"
#include "foundation/StringUtils.h"
#include "profile/UserProfile.h"
#include "telemetry/Analytics.h"
#include "ui/Ui.h"
#include "ui/bars/FromTooProgressBar.h"

namespace bramble {

BRAMBLE_COMPONENT(PerkCategory);

void PerkCategory::Describe(ComponentType<PerkCategory>& type) {
    type.Field("HeaderLabel", &PerkCategory::HeaderLabel);
    type.Field("SkillPointsLabel", &PerkCategory::SkillPointsLabel);
    type.Field("Image", &PerkCategory::Image);
    type.Handler("PerkBranchButtonPress", &PerkCategory::PerkBranchButtonPress);
}

void PerkCategory::Init(const PerkBranchDefinition& branch, PerkTreeDialogPanel& dialog) {
    BranchDef = &branch;
    TreeDialog = dialog;
    node().name = branch.Template->id;
    UIUtils::SetKey(HeaderLabel, branch.Template->id + "_name");
    UIUtils::SetImage(Image, branch.Template->largeImage);
    // If WhenEnabled ran before BranchDef was set, it skipped the label, so the label is filled
    // here as well.
    ShowPointsSpent();
}

void PerkCategory::ShowPointsSpent() {
    if (!BranchDef) return;
    UIUtils::SetKey(SkillPointsLabel, "BRANCH_POINTS_SPENT",
                    {{"points", std::to_string(BranchDef->GetPointsSpentInBranch())}});
}

// Needs Init to have run, because BranchDef is dereferenced here.
void PerkCategory::PerkBranchButtonPress() { PerkBranchDialog::Create(*BranchDef, TreeDialog.Get()); }

BRAMBLE_COMPONENT(PerkTreeDialogPanel);

void PerkTreeDialogPanel::Describe(ComponentType<PerkTreeDialogPanel>& type) {
    type.Field("PerkXpProgress", &PerkTreeDialogPanel::PerkXpProgress);
    type.Field("CompositeProgressBar", &PerkTreeDialogPanel::CompositeProgressBar);
    type.Field("PerkCategoryViewAsset", &PerkTreeDialogPanel::PerkCategoryViewAsset);
    type.Field("PerkCategoryGrid", &PerkTreeDialogPanel::PerkCategoryGrid);
    type.Field("SkillXpMultiplierUI", &PerkTreeDialogPanel::SkillXpMultiplierUI);
}

PerkTreeDialogPanel* PerkTreeDialogPanel::Create(std::function<void()> onClose) {
    auto* dialog = RootUI::Open<PerkTreeDialogPanel>("UI/PerkTreeDialog", PanelOptions(false));
    // The callback is stored only once the panel exists; if Open returns null, it is dropped and
    // never runs.
    if (dialog) dialog->OnClose = std::move(onClose);
    return dialog;
}

void PerkTreeDialogPanel::Start() {
    content = GameManager::instance().sharedGameConfig();
    for (const PerkBranchDefinition& branch : content->PerkTree().Branches) {
        UIUtils::AddChild<PerkCategory>(PerkCategoryGrid, PerkCategoryViewAsset)->Init(branch, *this);
    }
    PerkCategoryGrid->Reposition();
}

void PerkTreeDialogPanel::WhenEnabled() {
    const UserProfile* profile = GameManager::profile();
    // Without a profile the bar and the multiplier are left as they are and no view is tracked.
    if (!profile) return;
    UIUtils::SetActiveIfExists(PerkXpProgress, true);
    if (CompositeProgressBar) ShowProgress(*profile);
    if (SkillXpMultiplierUI) ShowMultiplier(*profile);
    Analytics::TrackEvent("app.view", {{"app_funnel_page", "skill_tree"}});
}

void PerkTreeDialogPanel::WhenDestroyed() {
    if (OnClose) OnClose();
}

// Never below the first point: a player with fewer than four points and no room to earn more would see the bar start
// at a negative point.
int PerkTreeDialogPanel::FirstPointOnBar(int earned, int max, bool canEarnMore) {
    constexpr int kPointsOnBar = 4;
    const int block = earned - earned % kPointsOnBar;
    // The bar moves in blocks of four: 6 earned of 20 starts at 4. Near the end it is pinned so
    // that it finishes at the maximum: 20 of 20 starts at 20 - 4 = 16. When no more can be earned
    // for now it steps back one block, so 8 of 20 starts at 4 and the earned points fill the bar
    // instead of leaving it empty.
    const int start = block >= max - 1 ? max - kPointsOnBar : canEarnMore ? block : block - kPointsOnBar;
    return std::max(start, 0);
}

void PerkTreeDialogPanel::ShowProgress(const UserProfile& profile) {
    const UserSkillPoints& points = profile.SkillPoints();
    const int earned = points.GetTotalEarnedSkillPoints();
    const bool canEarnMore = points.CanEarnMoreSkillPoints();
    // Progress that has stopped has two possible texts, one for the absolute maximum and one for a
    // limit below it; both are shown in the same red.
    const char* key = canEarnMore                ? "SKILLPOINT_PROGRESS_TO_NEXT_SKILL_POINT"
                      : points.IsMaxSkillPoint() ? "Kami_Tree_Skill_Points_Max"
                                                 : "SKILLPOINT_PROGRESS_NEEDS_KAMI_TREE_UPGRADE";
    const Color color = canEarnMore ? ColorExtensionMethods::RgbToColor({155, 137, 92})
                                    : ColorExtensionMethods::RgbToColor({200, 32, 51});
    CompositeProgressBar->Set(FirstPointOnBar(earned, points.GetMaxSkillPoint(), canEarnMore), earned,
                              points.GetSkillXpPercentageComplete(), Lang::GetString(key), color);
}

void PerkTreeDialogPanel::ShowMultiplier(const UserProfile& profile) {
    const float multiplier = profile.GetSkillXpMultiplierFromBuildings();
    // A multiplier of 1.25 also gives a bonus of (1.25 - 1) * 100 = 25, written without decimals.
    SkillXpMultiplierUI->SetValue(Lang::GetString(
        "SkillXpMultiplierValue", {{"multiplier", NumberFormat::General(multiplier)},
                                   {"bonusPercent", StringUtils::AddCommasToNumber((multiplier - 1) * 100, 0)}}));
}

}  // namespace bramble
