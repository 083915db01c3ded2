/*
 * Lets the player browse the looks of one troop type, switch to one, and research the next level
 * of the selected one at a building. SetType stores the profile, template and view that the other
 * methods work on, so it must run first. Selecting a look passes a requirement check, may unlock
 * it on the spot, and starts a switch if the profile owns it. The upgrade button leads to an offer
 * to skip a running job or, failing that, to a dialog whose confirmation queues research on the
 * building's TroopUpgradeComponent.
 */
#include "hud/upgrade/TroopVariantPanel.h"

#include "app/GameManager.h"
#include "army/troops/OwnedTroop.h"
#include "behaviours/building/StructureTileEntityComponent.h"
#include "config/EntityVariationTemplateWrapper.h"
#include "config/GameConfig.h"
#include "config/TroopTemplate.h"
#include "economy/requirements/RequirementChecker.h"
#include "economy/requirements/RequirementFailedReason.h"
#include "economy/requirements/RequirementFlow.h"
#include "hud/upgrade/DrivenPanel.h"
#include "hud/upgrade/UpgradeBusyPanel.h"
#include "hud/upgrade/VariationUpgradeDialog.h"
#include "profile/UserProfile.h"
#include "ui/Ui.h"
#include "village/production/TroopUpgradeComponent.h"
#include "world/TileEntity.h"

namespace bramble {
namespace {

const EntityVariationTemplateWrapper* TopOf(const EntityVariationTemplateWrapper* variation) {
    return variation ? GameConfig::FindMaxVariation(GameManager::gameConfig()->troopVariations(), variation) : nullptr;
}

}  // namespace

BRAMBLE_COMPONENT(TroopVariantPanel);

void TroopVariantPanel::Describe(ComponentType<TroopVariantPanel>& type) {
    type.Handler("UpgradeButtonClicked", &TroopVariantPanel::UpgradeButtonClicked);
    type.Handler("Close", &TroopVariantPanel::Close);
}

TroopVariantPanel* TroopVariantPanel::Show(TileEntity& researchBuilding, const std::string& troopType) {
    auto* panel = OpenWithDriver<TroopVariantPanel>(EntityVariantPanel::kViewAsset);
    if (panel) panel->SetType(researchBuilding, troopType);
    return panel;
}

void TroopVariantPanel::SetType(TileEntity& researchBuilding, const std::string& troopType) {
    smith = researchBuilding;
    VariantPanel = node().Get<EntityVariantPanel>();
    profile = GameManager::profile();
    troopTemplate = profile->GetCurrentTroopTemplate(troopType);
    if (!troopTemplate) return Close();

    const GameConfig& config = *GameManager::gameConfig();
    variations.clear();
    for (const std::string& type : config.FindEligibleTroopVariationTypes(troopTemplate, *profile)) {
        const Variation* owned = profile->GetCurrentTroopVariationByType(type);
        // An owned type shows the level the profile holds, one not yet owned shows level 1 from
        // the config, and a type with neither is left out. With one type owned at level 3 and
        // another not owned, the slots hold levels 3 and 1.
        if (const Variation* shown = owned ? owned : config.FindTroopVariationByTypeAndLevel(type, 1))
            variations.push_back(shown);
    }
    FillSlots();
    SetActiveVarientOnUI(profile->GetActiveTemplateForTroopByType(troopType), false);
}

void TroopVariantPanel::Close() {
    // The subscription made in TryAutoUnlockVariation captures a bare this, so it must go before
    // the node does.
    if (profile) profile->OnTroopVariationUpgraded.Remove(this);
    node().Destroy();
}

void TroopVariantPanel::FillSlots() {
    VariantPanel->Populate(
        *troopTemplate, variations, [this](const Variation* look) { return OwnedHandler(look); },
        [this](const Variation* look) { OnVariantSelected(look); });
}

bool TroopVariantPanel::OwnedHandler(const Variation* variation) const {
    // A null look counts as owned. Otherwise the profile must hold this very object, so the level
    // 1 entry shown for a type the player lacks fails the test.
    return !variation || profile->GetCurrentTroopVariationByType(variation->type()) == variation;
}

const EntityVariationTemplateWrapper* TroopVariantPanel::NextLevel() const {
    const Variation* selected = VariantPanel->SelectedVariation;
    return selected ? profile->GetNextTroopVariationByType(selected->type()) : nullptr;
}

TileEntity& TroopVariantPanel::Smith() const {
    // If the building was replaced twice, the walk goes from the first entity through the second
    // to the third. It needs smith to be set.
    TileEntity* standing = &*smith;
    while (standing->replacementEntityOnDestroy) standing = standing->replacementEntityOnDestroy;
    return *standing;
}

TroopUpgradeComponent* TroopVariantPanel::Research() const { return TroopUpgradeComponent::Of(&Smith()); }

bool TroopVariantPanel::IsSmithUpgrading() const { return Smith().StructureComponent()->IsUpgrading(); }

void TroopVariantPanel::SetActiveVarientOnUI(const Variation* variation, bool autoUnlock) {
    // Unlocking comes first so that the view is updated against a profile that already owns the
    // look; OnVariantSelected tests ownership right after this call.
    if (variation && autoUnlock) TryAutoUnlockVariation(*variation);
    VariantPanel->SetActiveVarient(variation, TopOf(variation));
    UpdateUpgradeButton();
}

void TroopVariantPanel::TryAutoUnlockVariation(const Variation& variation) {
    TroopUpgradeComponent* research = Research();
    if (!research || !research->CanAutoUnlockTroopVariation(troopTemplate, variation)) return;
    // Subscribe before queueing: Update(0) below finishes the item inside this call, so a later
    // subscription would miss the event.
    profile->OnTroopVariationUpgraded.Add(this, [this](OwnedTroop& troop, const std::string& type) {
        HandleProfileOnTroopVariationUpgraded(troop, type);
    });
    research->QueueProduction(ProductionComponent::CreateItemFromId(variation.type()));
    // It takes no time, so one step of the queue finishes it.
    research->Update(0);
}

void TroopVariantPanel::HandleProfileOnTroopVariationUpgraded(OwnedTroop& troop, const std::string& variationType) {
    profile->OnTroopVariationUpgraded.Remove(this);
    FillSlots();
    SetActiveVarientOnUI(troop.GetVariationOfType(variationType), false);
}

void TroopVariantPanel::UpdateUpgradeButton() {
    const Variation* selected = VariantPanel->SelectedVariation;
    // Also true when nothing is selected, as TopOf gives null for null. In both cases the button
    // is left untouched here.
    if (selected == TopOf(selected)) return;
    const Variation* next = NextLevel();
    // While the building upgrades, the button is enabled so that a click can reach the offer to
    // skip; without a next level it is otherwise disabled.
    if (IsSmithUpgrading() || !next)
        return VariantPanel->SetButton(IsSmithUpgrading(), Lang::GetString("TEXT_UPGRADE"));
    const RequirementResult result = RequirementChecker::CanUpgradeToTroopVariation(*profile, *next);
    // A failure over cost does not disable the button, because onUpgradeConfirm runs the same
    // check again through RequirementFlow.
    if (result.reason && !result.reason->IsCostRelated())
        return VariantPanel->SetButton(false, result.GetShortReasonString());
    const bool underWay = Research() && Research()->GetIdForCurrentProduction() == selected->type();
    VariantPanel->SetButton(true, Lang::GetString(underWay ? "CanvasHUDFinishNow" : "TEXT_UPGRADE"));
}

void TroopVariantPanel::OnVariantSelected(const Variation* variation) {
    const auto choose = Guarded(this, [this, variation] {
        SetActiveVarientOnUI(variation, true);
        // Tested only after the call above, which may just have unlocked the look. One still not
        // owned is shown, but no switch starts.
        if (OwnedHandler(variation))
            profile->StartTroopVariationSwitch(troopTemplate->type, variation ? variation->id() : "");
    });
    RequirementFlow::TryOperation(
        [player = profile, variation] { return RequirementChecker::CanSwitchToVariation(*player, variation); }, choose);
}

void TroopVariantPanel::UpgradeButtonClicked() {
    // The order matters: the building's own upgrade is offered first, then research in progress,
    // and the dialog opens only if neither offer did.
    if (UpgradeBusyPanel::CreateForBuilding(*Smith().StructureComponent(),
                                            Guarded(this, [this] { UpdateUpgradeButton(); })))
        return;
    if (Research() && UpgradeBusyPanel::CreateForTroopUpgrade(*Research())) return;
    if (const Variation* next = NextLevel()) {
        VariationUpgradeDialog::Create(*troopTemplate, *next, GameManager::gameConfig()->troopVariations(),
                                       Guarded(this, [this] { onUpgradeConfirm(); }));
    }
}

void TroopVariantPanel::onUpgradeConfirm() {
    // Looked up again, as the selection or the profile can change while the dialog is open.
    const Variation* next = NextLevel();
    if (!next) return;
    const auto check = [player = profile, next] {
        return RequirementChecker::CanUpgradeToTroopVariation(*player, *next);
    };
    const auto upgrade = Guarded(this, [this, next] {
        if (Research()) Research()->QueueProductionFromId(next->type());
        Close();
    });
    RequirementFlow::TryOperation(check, Guarded(this, [this] { Close(); }), {}, upgrade, {});
}

}  // namespace bramble
