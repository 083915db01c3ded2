/*
 * Fills a shared UpgradeEntityPanel with what a hero's next level brings and turns a press of its
 * button into an upgrade. Create opens the view and hands the hero to SetHero, which subscribes to
 * the hero's status event and calls Populate; from then on a status change fills the panel again.
 * A press goes through RequirementFlow, with callbacks that close the panel, refill it or start
 * the upgrade. The driver sits on the same node as the panel, so closing removes both.
 */
#include "hud/upgrade/UpgradeHeroPanel.h"

#include "app/GameManager.h"
#include "army/heroes/OwnedHero.h"
#include "config/GameConfig.h"
#include "config/TroopTemplate.h"
#include "economy/ResourceTypesUtil.h"
#include "economy/requirements/RequirementChecker.h"
#include "economy/requirements/RequirementFailedReason.h"
#include "economy/requirements/RequirementFlow.h"
#include "hud/upgrade/DrivenPanel.h"
#include "hud/upgrade/UpgradeEntityPanel.h"
#include "platform/system/Sound.h"
#include "ui/Ui.h"

namespace bramble {

BRAMBLE_COMPONENT(UpgradeHeroPanel);

void UpgradeHeroPanel::Describe(ComponentType<UpgradeHeroPanel>& type) {
    type.Handler("OnUpgradeClicked", &UpgradeHeroPanel::OnUpgradeClicked);
}

UpgradeHeroPanel* UpgradeHeroPanel::Create(OwnedHero& hero) {
    auto* panel = OpenWithDriver<UpgradeHeroPanel>(UpgradeEntityPanel::kViewAsset);
    if (panel) panel->SetHero(hero);
    return panel;
}

void UpgradeHeroPanel::SetHero(OwnedHero& hero) {
    // Lets go of the earlier hero first; otherwise a second call would leave the panel refilling
    // on changes of a hero it no longer shows.
    if (ownedHero) ownedHero->OnHeroStatusChanged.Remove(this);
    ownedHero = hero;
    hero.OnHeroStatusChanged.Add(this, [this] { Populate(); });
    basePanel = node().Get<UpgradeEntityPanel>();
    Populate();
}

void UpgradeHeroPanel::Populate() {
    basePanel->headerPane->SetTitleText(Lang::GetString("HeroUpgradeTitle"));
    const TroopTemplate* current = ownedHero ? ownedHero->GetTroopTemplate() : nullptr;
    if (!current) return;
    const GameConfig& config = *GameManager::gameConfig();
    const HeroTemplate* next = ownedHero->GetNextLevelTemplate();
    // At the top level there is no next template, so a refill after the last upgrade closes the
    // panel instead of showing an empty comparison.
    if (!next) return Close();
    const TroopTemplate* nextTroop = config.getTroopTemplate(next->troopTemplateId);
    const TroopTemplate* topTroop =
        config.getTroopTemplate(config.FindMaxHeroByTypeAndLevel(ownedHero->GetHeroType())->troopTemplateId);
    if (!nextTroop || !topTroop) return Close();

    basePanel->Setup(*current, *nextTroop, *topTroop, next->upgradeTime);
    basePanel->PopulateSpecialBars(*current, *nextTroop, *topTroop);
    UpdateUpgradeButton(*next);
    UIUtils::SetActiveIfExists(basePanel->UpgradingIcon, ownedHero->IsCurrentlyUpgrading());
}

void UpgradeHeroPanel::UpdateUpgradeButton(const HeroTemplate& next) {
    basePanel->upgradeButton->SetCost(
        Cost(next.upgradePrice, ResourceTypesUtil::ResourceFromString(next.upgradeResource)));
    if (ownedHero->IsCurrentlyUpgrading()) return basePanel->ShowButtonAsBusy();
    const RequirementResult result = RequirementChecker::CanUpgradeHero(*GameManager::profile(), *ownedHero, next);
    // A failed requirement leaves the button pressable if its reason has a popup, because the
    // press then takes the same check to the flow. Otherwise the button is disabled and carries
    // the short reason.
    const bool enabled = !result.reason || result.reason->HasPopup();
    basePanel->SetButton(enabled, enabled ? "" : result.GetShortReasonString());
}

void UpgradeHeroPanel::OnUpgradeClicked() {
    const TroopTemplate* troop = ownedHero ? ownedHero->GetTroopTemplate() : nullptr;
    if (!troop) return;
    const HeroTemplate* next =
        GameManager::gameConfig()->FindHeroByTypeAndLevel(ownedHero->GetHeroType(), troop->level() + 1);
    if (!next) return;
    // Reads the profile when the flow calls it, not when the button is pressed, and yields no
    // result once the hero is gone.
    const auto check = [hero = ownedHero, next]() -> std::optional<RequirementResult> {
        if (!hero) return std::nullopt;
        return RequirementChecker::CanUpgradeHero(*GameManager::profile(), *hero, *next);
    };
    const auto upgrade = Guarded(this, [this] {
        Sound::Get().PostEvent("researchtraining_start");
        ownedHero->StartUpgrading();
        Close();
    });
    RequirementFlow::TryOperation(check, Guarded(this, [this] { Close(); }), Guarded(this, [this] { Populate(); }),
                                  upgrade, {});
}

}  // namespace bramble
