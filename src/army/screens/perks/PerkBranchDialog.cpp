/*
 * Drives the dialog for one perk branch: rows of perk buttons and a panel that details the
 * selected perk. A button click calls SelectSkill, which stores CurrentPerkDef, redraws the panel
 * and raises OnSelectPerk so that the buttons can move the highlight. A successful purchase
 * refreshes all of this, plays effects, sends analytics and raises OnPerkUpgraded. Init must come
 * first, because BranchDef is read without a check. Definitions are held as plain pointers, so the
 * config that owns them must outlive the dialog.
 */
#include "army/screens/perks/PerkBranchDialog.h"

#include "app/GameManager.h"
#include "army/perks/PerkTreeDefinition.h"
#include "army/perks/PersonalPerkUtils.h"
#include "army/perks/UserSkillPoints.h"
#include "army/screens/perks/PerkBranchRows.h"
#include "army/screens/perks/PerkTreeDialogPanel.h"
#include "army/screens/perks/SkillPointWidgets.h"
#include "foundation/NumberFormat.h"
#include "profile/UserProfile.h"
#include "telemetry/Analytics.h"
#include "ui/Ui.h"

namespace bramble {
namespace {

constexpr Color kOwnedPip{0, 0.584f, 0.533f, 1};
constexpr Color kOpenPip{0.003f, 0.286f, 0.273f, 1};

}  // namespace

BRAMBLE_COMPONENT(PerkBranchDialog);

void PerkBranchDialog::Describe(ComponentType<PerkBranchDialog>& type) {
    type.Field("Grid", &PerkBranchDialog::Grid);
    type.Field("RowViewAsset", &PerkBranchDialog::RowViewAsset);
    type.Field("DialogPane", &PerkBranchDialog::DialogPane);
    type.Field("SkillPointsAvailable", &PerkBranchDialog::SkillPointsAvailable);
    type.Field("InfoPanelImage", &PerkBranchDialog::InfoPanelImage);
    type.Field("SmallIcon", &PerkBranchDialog::SmallIcon);
    type.Field("InfoPanelSkillName", &PerkBranchDialog::InfoPanelSkillName);
    type.Field("InfoPanelSkillDescription", &PerkBranchDialog::InfoPanelSkillDescription);
    type.Field("BranchDescriptionLabel", &PerkBranchDialog::BranchDescriptionLabel);
    type.Field("PerkMaxLevelLabel", &PerkBranchDialog::PerkMaxLevelLabel);
    type.Field("LockedSkillExplanationLabel", &PerkBranchDialog::LockedSkillExplanationLabel);
    type.Field("LockedPerkHolder", &PerkBranchDialog::LockedPerkHolder);
    type.Field("UpgradeButton", &PerkBranchDialog::UpgradeButton);
    type.Field("PerkLevelSausagebackgrounds", &PerkBranchDialog::PerkLevelSausagebackgrounds);
    type.Field("PerkLevelSausageLabels", &PerkBranchDialog::PerkLevelSausageLabels);
    type.Field("PerkPurchaseParticleSystems", &PerkBranchDialog::PerkPurchaseParticleSystems);
    type.Field("PerkAlreadyPurchasedParticleSystems", &PerkBranchDialog::PerkAlreadyPurchasedParticleSystems);
    type.Handler("SpendSkillPointsButtonClick", &PerkBranchDialog::SpendSkillPointsButtonClick);
}

PerkBranchDialog* PerkBranchDialog::Create(const PerkBranchDefinition& branch, PerkTreeDialogPanel* treeDialog) {
    auto* dialog = RootUI::Open<PerkBranchDialog>("UI/PerkBranchDialog", PanelOptions(false));
    if (dialog) dialog->Init(branch, treeDialog);
    return dialog;
}

// Buttons subscribe to OnSelectPerk while the rows are built, so the first perk is selected only
// after that loop; selecting it earlier would leave its button without a highlight. BranchDef is
// set first because SelectSkill needs it for the message of a locked tier.
void PerkBranchDialog::Init(const PerkBranchDefinition& branch, PerkTreeDialogPanel* treeDialog) {
    BranchDef = &branch;
    TreeDialog = treeDialog;
    const std::string title = Lang::GetString(branch.Template->id + "_name");
    if (DialogPane) {
        DialogPane->SetTitleText(title);
        DialogPane->OnBack.Add(this, [this] { OnDialogBack(); });
    }
    UIUtils::SetImage(SmallIcon, branch.Template->smallImage);
    UIUtils::SetKey(BranchDescriptionLabel, branch.Template->id + "_description");
    UIUtils::SetKey(PerkMaxLevelLabel, "PerkAtMaxLevel");

    for (const PerkTierDefinition& tier : branch.Tiers) {
        rows.emplace_back(UIUtils::AddChild<PerkBranchSkillRow>(Grid, RowViewAsset));
        // The row is already in the list, so size() is its number counted from 1: the first tier
        // gets 1, the second 2.
        rows.back()->Init(*this, tier, static_cast<int>(rows.size()));
    }
    Grid->Reposition();

    UpdateAvailablePerks();
    if (!branch.Tiers.empty() && !branch.Tiers.front().Perks.empty()) SelectSkill(&branch.Tiers.front().Perks.front());
    Analytics::TrackEvent("app.view", {{"app_funnel_page", title}});
}

void PerkBranchDialog::Close() {
    ClosablePanel::Close();
    if (TreeDialog) TreeDialog->Close();
}

void PerkBranchDialog::FrameStep() {
    // Does the refresh that WhenEnabled asked for and clears the flag in the same step, so the
    // frames that follow do no work.
    if (std::exchange(_needsRefresh, false)) UpdatePerkStates();
}

void PerkBranchDialog::UpdatePerkStates() {
    // UpdateState switches every highlight off, so SelectSkill must come after this loop: its
    // OnSelectPerk event turns the current perk's highlight back on.
    for (auto* button : node().GetAllInChildren<PerkBranchRowSkillButton>()) button->UpdateState();
    SelectSkill(CurrentPerkDef);
    UpdateAvailablePerks();
}

void PerkBranchDialog::UpdateAvailablePerks() { SkillPointsAvailable->UpdateSkillPointsLabel(); }

int PerkBranchDialog::GetNumberOfSkillPointsAvailableToSpend() {
    return GameManager::profile()->SkillPoints().SkillPointsAvailable;
}

// Null leaves the panel and the selection as they are, which lets UpdatePerkStates pass
// CurrentPerkDef before anything is selected. OnSelectPerk is raised last, when the panel already
// shows the new perk.
void PerkBranchDialog::SelectSkill(const PerkDefinition* perk) {
    if (!perk) return;
    CurrentPerkDef = perk;
    const int level = PersonalPerkUtils::GetCurrentLevelOfPerkByType(perk->Name);
    ShowAvailability(*perk, level);
    ShowDescription(*perk);
    ShowLevelPips(*perk, level);
    UpgradeButton->SetCustomCostAmount(perk->TierDef->Template->costPerLevel, "Icon_SkillPoint");
    OnSelectPerk(*perk);
}

// Locked wins over maxed: a perk in a locked tier shows the explanation even at its top level.
// Otherwise either the upgrade button or the max-level label shows, but not both.
void PerkBranchDialog::ShowAvailability(const PerkDefinition& perk, int level) {
    const bool locked = perk.TierDef->IsLocked();
    const bool maxed = level >= PersonalPerkUtils::FindMaxLevelOfPerkTypeType(perk.Name);
    UIUtils::SetActiveIfExists(LockedPerkHolder, locked);
    UIUtils::SetActiveIfExists(LockedSkillExplanationLabel, locked);
    UIUtils::SetActiveIfExists(UpgradeButton, !locked && !maxed);
    UIUtils::SetActiveIfExists(PerkMaxLevelLabel, !locked && maxed);
    if (!locked) return;
    // With 10 points required and 7 spent in the branch, the message asks for 3 more.
    const int missing = perk.TierDef->Template->pointsRequired - BranchDef->GetPointsSpentInBranch();
    UIUtils::SetKey(LockedSkillExplanationLabel, "SpendMorePointsToUnlock", {{"points", std::to_string(missing)}});
}

void PerkBranchDialog::ShowDescription(const PerkDefinition& perk) {
    UIUtils::SetImage(InfoPanelImage, perk.ImagePath);
    UIUtils::SetKey(InfoPanelSkillName, "PERK_" + perk.Name + "_name");
    Replacements values;
    if (!perk.DiffTemplates.empty()) {
        const PersonalPerkDiffTemplate& first = *perk.DiffTemplates.front();
        values = {{"multiplier", NumberFormat::General(first.multiplier)},
                  {"constant", NumberFormat::General(first.constant)}};
    }
    UIUtils::SetKey(InfoPanelSkillDescription, "PERK_" + perk.Name + "_desc", values);
}

void PerkBranchDialog::ShowLevelPips(const PerkDefinition& perk, int level) {
    for (std::size_t i = 0; i < PerkLevelSausagebackgrounds.size(); ++i) {
        // Pips count from 0 and levels from 1, so level 2 owns pips 0 and 1. std::cmp_less
        // compares the unsigned index with the signed level by value.
        const bool owned = std::cmp_less(i, level);
        PerkLevelSausagebackgrounds[i]->color = owned ? kOwnedPip : kOpenPip;
        PerkAlreadyPurchasedParticleSystems.at(i)->SetActive(owned);
        if (!owned) PerkPurchaseParticleSystems.at(i)->SetActive(false);

        // Every pip stays, but a level that the perk lacks must not keep the figure of the perk selected before.
        const auto* diff = PersonalPerkUtils::GetPerkDiffAtLevel(perk.Name, static_cast<int>(i) + 1);
        PerkLevelSausageLabels.at(i)->text = diff ? DescribeGain(*diff) : "";
    }
}

std::string PerkBranchDialog::DescribeGain(const PersonalPerkDiffTemplate& level) {
    // A multiplier of 1.1 gives 110 - 100 = 10 and "+10%"; 0.9 gives -10 and also "+10%", since
    // the sign is dropped. A multiplier that rounds to no change falls through to the constant,
    // where 50 gives "+50".
    const int percent = RoundHalfEvenToInt(level.multiplier * 100 - 100);
    if (percent != 0) return fmt::format("+{}%", std::abs(percent));
    return (level.constant > 0 ? "+" : "") + NumberFormat::General(level.constant);
}

void PerkBranchDialog::SpendSkillPointsButtonClick() {
    if (!CurrentPerkDef || !PersonalPerkUtils::UpgradePerkByType(*CurrentPerkDef)) return;
    UpdatePerkStates();
    PlayPurchaseEffects(*CurrentPerkDef);
    TrackPurchase(*CurrentPerkDef);
    OnPerkUpgraded(*CurrentPerkDef);
}

void PerkBranchDialog::PlayPurchaseEffects(const PerkDefinition& perk) {
    // The level was raised before this call, so the pip just bought is level - 1: reaching level 3
    // plays pip 2. The range check covers a level beyond the pips that the layout has.
    const int pip = PersonalPerkUtils::GetCurrentLevelOfPerkByType(perk.Name) - 1;
    if (pip >= 0 && pip < std::ssize(PerkPurchaseParticleSystems)) PlayPerkEffect(PerkPurchaseParticleSystems[pip]);
    const int spent = BranchDef->GetPointsSpentInBranch();
    for (const auto& row : rows) {
        // Equality makes a row's effect play when a purchase brings the branch exactly to its
        // threshold: a row that requires 5 points plays at 5 and stays quiet at 6.
        if (row->tierDef->Template->pointsRequired == spent) PlayPerkEffect(row->UnlockParticleSystem);
    }
}

// Called after the upgrade, so the figures sent are those that the profile holds afterwards, while
// the cost is that of one level.
void PerkBranchDialog::TrackPurchase(const PerkDefinition& perk) {
    const UserSkillPoints& points = GameManager::profile()->SkillPoints();
    Analytics::TrackEvent("skill.upgrade", {{"xp_remain", points.GetRemainingSkillXpUntilNextSkillPoint()},
                                            {"skill_level", points.GetTotalEarnedSkillPoints()},
                                            {"skill_balance", points.SkillPointsAvailable},
                                            {"currency", "skill"},
                                            {"purchase_category", "kamitree"},
                                            {"cost", perk.TierDef->Template->costPerLevel},
                                            {"item_id", PersonalPerkUtils::FindIdOfPerkByPerkType(perk.Name)}});
}

}  // namespace bramble
