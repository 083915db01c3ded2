/*
 * Fills the view that shows what an upgrade changes, on behalf of the panel that drives it. Setup
 * takes the current, next and top templates, writes the texts and picture, and turns stats that
 * differ into progress bars. The bars are a fixed pool in which an active node means taken, so
 * Setup, which frees them all, must come before PopulateSpecialBars adds to them. The button falls
 * back on the caption stored when the panel was created.
 */
#include "hud/upgrade/UpgradeEntityPanel.h"

#include "app/GameManager.h"
#include "app/Navigation.h"
#include "config/GameConfig.h"
#include "config/TroopTemplate.h"
#include "foundation/DateUtils.h"
#include "hud/info/InfoDisplayUtil.h"
#include "hud/info/TroopInfoPanel.h"
#include "ui/Ui.h"

namespace bramble {
namespace {

bool HasSecondaryAttack(const TroopTemplate& troop) {
    const std::string& projectile = troop.secondaryAttackProjectile();
    // Naming a projectile is not enough; the troop's content must also have a template for it.
    return !projectile.empty() && troop.Content().getProjectileTemplate(projectile, false);
}

float SecondaryShots(const TroopTemplate& troop) { return static_cast<float>(troop.numberOfSecondaryProjectiles()); }

}  // namespace

BRAMBLE_COMPONENT(UpgradeEntityPanel);

void UpgradeEntityPanel::Describe(ComponentType<UpgradeEntityPanel>& type) {
    using Self = UpgradeEntityPanel;
    type.Field("itemNameLabel", &Self::itemNameLabel);
    type.Field("itemDescLabel", &Self::itemDescLabel);
    type.Field("timeLabel", &Self::timeLabel);
    type.Field("levelSymbol", &Self::levelSymbol);
    type.Field("Image", &Self::Image);
    type.Field("UpgradingIcon", &Self::UpgradingIcon);
    type.Field("upgradeButton", &Self::upgradeButton);
    type.Field("upgradingWillUnlockGO", &Self::upgradingWillUnlockGO);
    type.Field("progressBars", &Self::progressBars);
    type.Field("headerPane", &Self::headerPane);
    type.Handler("OnFullyShown", &Self::OnFullyShown);
}

void UpgradeEntityPanel::WhenCreated() {
    UIUtils::SetActiveIfExists(upgradingWillUnlockGO, false);
    buttonCaption = upgradeButton->ButtonText;
}

void UpgradeEntityPanel::OnFullyShown() {
    GameManager::instance().navigation->SetContext(StateContext::upgrade, entityType);
}

void UpgradeEntityPanel::Setup(const EntityTemplate& current, const EntityTemplate& next, const EntityTemplate& top,
                               int seconds) {
    entityType = current.type;
    // Null for anything but a troop. A troop takes its description from the next level, others
    // from the current one.
    const auto* nextTroop = dynamic_cast<const TroopTemplate*>(&next);
    UIUtils::SetText(itemNameLabel, current.GetLocalName());
    UIUtils::SetText(itemDescLabel, nextTroop ? nextTroop->GetLocalUpgradeDesc() : current.GetLocalDesc());
    if (levelSymbol) levelSymbol->SetText(std::to_string(next.level()));
    UIUtils::SetKey(timeLabel, "TimeToUpgrade:",
                    {{"time", DateUtils::CreateFriendlyTimeSpanString(TimeSpan::FromSeconds(seconds))}});
    if (Image) Image->SetTemplate(&next, true);
    UpdateProgressBars(current, next, top);
}

void UpgradeEntityPanel::UpdateProgressBars(const EntityTemplate& current, const EntityTemplate& next,
                                            const EntityTemplate& top) {
    for (const auto& bar : progressBars) bar->node().SetActive(false);
    const EntityInfoList nextRows = InfoDisplayUtil::GenerateInfo(&next);
    // Rows are chosen by comparing the current level with the top, not with the next. A stat
    // listed with 10 now, 10 at the next level and 30 at the top still gets a bar.
    const auto growing =
        InfoDisplayUtil::GetDiffs(InfoDisplayUtil::GenerateInfo(&current), InfoDisplayUtil::GenerateInfo(&top), false);
    for (const auto& [now, atTop] : growing) {
        // A row without a current entry is skipped, as is one that the next level lacks.
        const EntityInfoItem* then = now ? InfoDisplayUtil::Find(nextRows, now->Name) : nullptr;
        if (then) AddCustomProgressBar(now->Value, then->Value, atTop->Value, now->GetLocalName(), 0, now->Icon);
    }
}

void UpgradeEntityPanel::AddCustomProgressBar(float current, float next, float max, const std::string& name,
                                              int unlockLevel, const std::string& icon) {
    // The first inactive bar is taken. With five bars and seven stats, the last two are dropped
    // without notice.
    const auto free = std::ranges::find_if(progressBars, [](const auto& bar) { return !bar->node().IsActiveSelf(); });
    if (free == progressBars.end()) return;
    ProgressBarSymbol& bar = **free;
    bar.node().SetActive(true);
    UpdateStat(bar, current, next, max, name, icon);
    if (unlockLevel > 0) bar.ShowLocked(unlockLevel);
}

void UpgradeEntityPanel::UpdateStat(ProgressBarSymbol& bar, float current, float next, float max,
                                    const std::string& name, const std::string& icon) {
    ProgressBarViewComp& progress = *bar.progressBar;
    progress.ShowCap = progress.ShowNumberLabels = false;
    progress.SetName(name);
    progress.SetValue(current, max);
    // Both values share one maximum: 20 now, 30 next and 80 at the top are set as 20 of 80 and 30
    // of 80.
    progress.SetSecondaryValue(next, max);
    UIUtils::SetImage(bar.Image, icon);
    UIUtils::SetText(bar.current, EntityInfoItem::GetLocalisedValueDiffString(current, next));
}

void UpgradeEntityPanel::PopulateSpecialBars(const TroopTemplate& selected, const TroopTemplate& next,
                                             const TroopTemplate& top) {
    if (!HasSecondaryAttack(top)) return;
    // A lock is wanted only while the next level still lacks the attack. If the next level has it,
    // unlock is null and the level passed is 0, which shows no lock.
    const TroopTemplate* unlock =
        HasSecondaryAttack(next) ? nullptr : TroopInfoUtils::GetSecondaryAttackUnlockTroopLevel(selected);
    AddCustomProgressBar(SecondaryShots(selected), SecondaryShots(next), SecondaryShots(top),
                         TroopInfoUtils::GetSpecialAbilityStringForTroop(selected), unlock ? unlock->level() : 0,
                         EntityInfoItem::kDefaultIcon);
}

void UpgradeEntityPanel::SetButtonText(const std::string& text) {
    // The stored caption is a key and must be looked up; a given text is shown as it is.
    upgradeButton->SetText(text.empty() ? Lang::GetString(buttonCaption) : text);
}

void UpgradeEntityPanel::SetButton(bool enabled, const std::string& text) {
    SetButtonText(text);
    upgradeButton->SetEnabled(enabled);
    // Comes last so that the symbol updates with the new text and state.
    upgradeButton->OnSymbolUpdated();
}

void UpgradeEntityPanel::ShowButtonAsBusy() {
    SetButtonText(Lang::GetString("UpgradeBusy"));
    // Only the text and colour change; this does not touch whether the button is enabled.
    upgradeButton->ShowInvalidColor();
}

}  // namespace bramble
