/*
 * Drives an EntityVariantPanel on the same node for one building. SetEntity binds the building and
 * fills the slots, and a choice there passes a requirement check before the building tries the
 * look on. The upgrade button leads through a confirmation to an upgrade command, while looks that
 * can unlock by themselves are handled by a delayed routine. The selected look is kept in the
 * view, not here, so the view must be updated before the next level is looked up. When the panel
 * goes, the building is made to wear a look that it owns.
 */
#include "hud/upgrade/BuildingVariantPanel.h"

#include "app/GameManager.h"
#include "behaviours/building/StructureTileEntityComponent.h"
#include "config/GameConfig.h"
#include "economy/requirements/RequirementChecker.h"
#include "economy/requirements/RequirementFailedReason.h"
#include "economy/requirements/RequirementFlow.h"
#include "hud/info/BuildingInfoPanel.h"
#include "hud/info/BuildingUISwitcher.h"
#include "hud/info/VariantLook.h"
#include "hud/upgrade/DrivenPanel.h"
#include "hud/upgrade/UpgradeBusyPanel.h"
#include "hud/upgrade/VariationUpgradeDialog.h"
#include "profile/UserProfile.h"
#include "ui/Ui.h"
#include "views/overlays/WorldToUITracker.h"
#include "views/world/WorldView.h"
#include "village/BuildingCommands.h"
#include "world/TileEntity.h"

namespace bramble {
namespace {

// Nothing is checked here. The callers do that first, by CanAutoUnlockVariation or through
// RequirementFlow.
void StartUpgrade(TileEntity& building, const EntityVariationTemplateWrapper& variation) {
    UpgradeBuildingCommand(GameManager::currentProfile(), building, UpgradeType::Variant, variation.id()).execute();
}

}  // namespace

BRAMBLE_COMPONENT(BuildingVariantPanel);

void BuildingVariantPanel::Describe(ComponentType<BuildingVariantPanel>& type) {
    type.Handler("UpgradeButtonClicked", &BuildingVariantPanel::UpgradeButtonClicked);
    type.Handler("Close", &BuildingVariantPanel::Close);
}

// A null building gives a blurred panel with no entity bound. FrameStep, LateStep and
// UpgradeButtonClicked test for that, but most of the other methods need SetEntity to have run.
BuildingVariantPanel* BuildingVariantPanel::Show(TileEntity* building) {
    const bool blur = !building || building->Template()->IsZoomEffectDisabled();
    auto* panel = OpenWithDriver<BuildingVariantPanel>(EntityVariantPanel::kViewAsset, PanelOptions(blur));
    if (panel && building) panel->SetEntity(*building);
    return panel;
}

void BuildingVariantPanel::SetEntity(TileEntity& building) {
    VariantPanel = node().Get<EntityVariantPanel>();
    // This still concerns the previous building, so it must come before the two assignments below.
    // It is skipped when the same building is set again, and when the old one is being replaced,
    // as FrameStep has then handed its look on.
    if (structure && entity != &building && !entity->replacementEntityOnDestroy) structure->EnsureVariationIsOwned();
    entity = building;
    structure = building.StructureComponent();
    // Switching to another building comes back into SetEntity, so everything here has to work for
    // a panel that is already open.
    BuildingUISwitcher::Follow(
        *this, building, [this] { return getAllEntitiesOfThisType(); }, [this](TileEntity& next) { SetEntity(next); });
    RefreshVariation();
    if (!VariantPanel->ShouldShowBlur()) VariantPanel->FocusToEntity(&building);
    StartRoutine(CheckAutoUpgradeDelayed(this, 5));
}

void BuildingVariantPanel::Close() {
    if (structure) structure->EnsureVariationIsOwned();
    node().Destroy();
}

// The panel also goes without its Close, when all panels are cleared (a requirement's highlight, leaving the village).
void BuildingVariantPanel::WhenDestroyed() {
    if (structure) structure->EnsureVariationIsOwned();
}

void BuildingVariantPanel::FrameStep() {
    TileEntity* replacement = entity ? entity->replacementEntityOnDestroy : nullptr;
    if (!replacement) return;
    // The look is copied over first, because SetEntity shows whatever look its new building wears.
    // Afterwards entity is the replacement, so this does not repeat on the next frame.
    replacement->SetVariation(entity->Variation());
    SetEntity(*replacement);
}

void BuildingVariantPanel::LateStep() {
    const WorldView* view = WorldView::current();
    // The entity test comes first because VariantPanel is set only together with an entity.
    if (!entity || !view || !VariantPanel->SidePopupHolder) return;
    WorldToUITracker::PositionUsingWorld(entity->GetRenderPosition(), *RootUI::FindOrCreateRootUI().uiCamera, *view,
                                         *VariantPanel->SidePopupHolder);
}

EntityList BuildingVariantPanel::getAllEntitiesOfThisType() const {
    return BuildingInfoPanel::GetViewSortedEntitiesOfType(entity->Template()->type, true);
}

void BuildingVariantPanel::RefreshVariation() {
    variations.clear();
    for (const std::string& type : structure->FindEligibleVariationTypes()) {
        const Variation* owned = structure->GetOwnedVariationByType(type);
        // One entry for each type: an owned look at level 3 is shown at 3, one not owned at level
        // 1. A type with neither is left out.
        const Variation* shown =
            owned ? owned : GameManager::gameConfig()->FindBuildingVariationByTypeAndLevel(type, 1);
        if (shown) variations.push_back(shown);
    }
    // Populate goes first, since SetActiveVarientOnUI relies on the template, the owned handler
    // and the slots that it stores.
    VariantPanel->Populate(
        *entity->Template(), variations, [this](const Variation* look) { return OwnedHandler(look); },
        [this](const Variation* look) { OnVariantSelected(look); });
    SetActiveVarientOnUI(entity->Variation());
}

bool BuildingVariantPanel::OwnedHandler(const Variation* variation) const {
    // This compares pointers, so only the very level that is owned counts: with level 3 owned,
    // level 2 of the same type gives false.
    return variation && structure->GetOwnedVariationByType(variation->type()) == variation;
}

const EntityVariationTemplateWrapper* BuildingVariantPanel::FindNextVariantLevel() const {
    const Variation* selected = VariantPanel->SelectedVariation;
    return selected && structure ? structure->FindNextVariationLevelToUnlock(selected->type()) : nullptr;
}

void BuildingVariantPanel::SetActiveVarientOnUI(const Variation* variation) {
    const std::string name = VariantLook::Of(*entity->Template(), variation).Name();
    UIUtils::SetText(VariantPanel->SidePopupLabel, name);
    UIUtils::SetActiveIfExists(VariantPanel->SidePopupHolder, !name.empty());

    const Variation* top = variation ? GameManager::gameConfig()->FindTopBuildingVariationLevel(variation) : nullptr;
    // This stores the selection that FindNextVariantLevel reads and also sets the button in a
    // general way. Both the lookup and UpdateUpgradeButton must therefore follow it.
    VariantPanel->SetActiveVarient(variation, top);
    const Variation* next = FindNextVariantLevel();
    // There is no next level for the base look, so variation is not null once next is set.
    if (next && variation != top) UpdateUpgradeButton(*variation, *next);
}

void BuildingVariantPanel::UpdateUpgradeButton(const Variation& selected, const Variation& next) {
    const RequirementResult result =
        RequirementChecker::CanUpgradeToBuildingVariation(GameManager::currentProfile(), *entity, next);
    // A missing cost leaves the button on, as the requirement flow deals with it after the click.
    // Other reasons turn it off and take the place of its text.
    if (result.reason && !result.reason->IsCostRelated())
        return VariantPanel->SetButton(false, result.GetShortReasonString());
    const Variation* target = structure->GetUpgradeTargetVarient();
    // With level 2 selected, a target of the same type at level 2 or 3 counts as under way, one at
    // level 4 does not.
    const bool underWay = target && target->type() == selected.type() &&
                          (target->level() == selected.level() || target->level() == selected.level() + 1);
    VariantPanel->SetButton(true, Lang::GetString(underWay ? "CanvasHUDFinishNow" : "UPGRADE"));
}

void BuildingVariantPanel::OnVariantSelected(const Variation* variation) {
    const auto tryOn = Guarded(this, [this, variation] {
        SetActiveVarientOnUI(variation);
        // Choosing the look already worn only refreshes the view.
        if (variation == entity->Variation()) return;
        structure->SwitchToVariant(variation);
        // The helper runs this rather than the panel, so the unlock can still happen when the
        // player picks a look and closes at once.
        GameManager::GetRoutineHelper().StartRoutine(CheckAutoUpgradeDelayed(this, 2));
    });
    RequirementFlow::TryOperation(
        [variation] { return RequirementChecker::CanSwitchToVariation(GameManager::currentProfile(), variation); },
        tryOn);
}

Routine BuildingVariantPanel::CheckAutoUpgradeDelayed(Ref<BuildingVariantPanel> panel, int frames) {
    // Building and selection are noted before the wait, while the panel is still there to ask.
    Ref<TileEntity> building = panel->entity;
    const Variation* selected = panel->VariantPanel->SelectedVariation;
    for (int i = 0; i < frames; ++i) co_await NextFrame();
    // An open panel is asked again, as the choice may have changed: if look A is picked and B a
    // frame later, A's routine also ends up looking at B.
    if (panel) {
        building = panel->entity;
        selected = panel->VariantPanel->SelectedVariation;
    }
    if (!building || !selected || !building->StructureComponent()->CanAutoUnlockVariation(selected)) co_return;
    StartUpgrade(*building, *selected);
}

void BuildingVariantPanel::UpgradeButtonClicked() {
    // If a busy panel opens for the building, it takes the place of the upgrade dialog.
    if (!structure || UpgradeBusyPanel::CreateForBuilding(*structure)) return;
    if (const Variation* next = FindNextVariantLevel()) {
        VariationUpgradeDialog::Create(*entity->Template(), *next, GameManager::gameConfig()->buildingVariations(),
                                       Guarded(this, [this] { onUpgradeConfirm(); }));
    }
}

void BuildingVariantPanel::onUpgradeConfirm() {
    // The selection is read anew on confirming, then fixed in next, so that check and upgrade
    // speak of the same level.
    const Variation* next = FindNextVariantLevel();
    if (!next) return;
    // The check holds its own Ref to the building, which may vanish while the flow is waiting; it
    // then gives no result.
    const auto check = [building = entity, next]() -> std::optional<RequirementResult> {
        if (!building) return std::nullopt;
        return RequirementChecker::CanUpgradeToBuildingVariation(GameManager::currentProfile(), *building, *next);
    };
    const auto upgrade = Guarded(this, [this, next] {
        // The command needs the entity, so it runs before Close destroys this panel's node.
        StartUpgrade(*entity, *next);
        Close();
    });
    RequirementFlow::TryOperation(check, Guarded(this, [this] { Close(); }), {}, upgrade, {});
}

}  // namespace bramble
