/*
 * Fills the info dialog for a building that stands in the world or for a bare template. A placed
 * building goes through SetEntity, which binds the panel to it if it is the player's, and then
 * DrawEntity, which hands its parameters to the base class; a template goes to SetTemplate
 * instead. Both paths end in the base Draw, which calls back into DrawBase here. Update then polls
 * the bound building and redraws, or moves to another one, when its state hash, its replacement or
 * the village selection changes. Without a bound entity, the following, the switch label and both
 * button actions do nothing.
 */
#include "hud/info/BuildingInfoPanel.h"

#include "app/GameManager.h"
#include "behaviours/building/StructureTileEntityComponent.h"
#include "config/BuildingTemplate.h"
#include "config/GameConfig.h"
#include "economy/requirements/RequirementChecker.h"
#include "economy/requirements/RequirementFailedReason.h"
#include "foundation/DateUtils.h"
#include "foundation/Logger.h"
#include "hud/info/BuildingUISwitcher.h"
#include "hud/upgrade/BuildingVariantPanel.h"
#include "hud/upgrade/UpgradeBuildingPanel.h"
#include "hud/upgrade/UpgradeBusyPanel.h"
#include "platform/widgets/ClipPanel.h"
#include "profile/UserProfile.h"
#include "ui/Ui.h"
#include "ui/widgets/SmallWidgets.h"
#include "views/world/WorldView.h"
#include "village/screens/editing/SelectableComponent.h"
#include "village/screens/editing/WorldEditor.h"
#include "world/GameWorld.h"
#include "world/TileEntity.h"

namespace bramble {
namespace {

// Null stands for "nothing selected", whether the world view, its editor or the selection itself
// is absent.
TileEntity* SelectedInVillage() {
    const WorldView* view = WorldView::current();
    const SelectableComponent* selection = view && view->Editor ? view->Editor->CurrentSelection() : nullptr;
    return selection ? selection->GetTileEntity() : nullptr;
}

}  // namespace

BRAMBLE_COMPONENT(BuildingInfoPanel);

void BuildingInfoPanel::Describe(ComponentType<BuildingInfoPanel>& type) {
    type.Field("InfoHolder", &BuildingInfoPanel::InfoHolder);
    type.Field("Image", &BuildingInfoPanel::Image);
    type.Field("upgradingWillUnlockGO", &BuildingInfoPanel::upgradingWillUnlockGO);
}

BuildingInfoPanel* BuildingInfoPanel::Create(TileEntity& building) {
    const BuildingTemplate* shown = building.AsBuildingTemplate();
    // A template with the zoom effect disabled asks for blur, and SetEntity moves the view to the
    // building only when no blur is shown. An entity without a building template gives no panel,
    // so callers must expect null.
    BuildingInfoPanel* panel = shown ? CreateUsingTemplate(*shown, shown->IsZoomEffectDisabled()) : nullptr;
    if (panel) panel->SetEntity(building);
    return panel;
}

BuildingInfoPanel* BuildingInfoPanel::Create(const BuildingTemplate& building, const Variation* variation) {
    // A bare template has no place in the world to focus on, so blur is requested regardless of
    // its zoom setting.
    BuildingInfoPanel* panel = CreateUsingTemplate(building, true);
    if (panel) panel->SetTemplate(&building, variation);
    return panel;
}

BuildingInfoPanel* BuildingInfoPanel::CreateUsingTemplate(const BuildingTemplate& building, bool useBlur) {
    // The question is put for the type and not for this one template, so the levels of a type
    // share one layout even if only some of them have variations.
    const bool hasLooks = GameManager::gameConfig()->BuildingTypeHasVariationAtAnyLevel(building.type);
    return RootUI::Open<BuildingInfoPanel>(hasLooks ? "UI/BuildingWithWeaponInfoPanel" : "UI/BuildingInfoPanel",
                                           PanelOptions(useBlur));
}

EntityList BuildingInfoPanel::GetViewSortedEntitiesOfType(const std::string& type, bool includeConstruction) {
    EntityList buildings = GameManager::profile()->FindAllBuildingsOfType(type);
    if (!includeConstruction) {
        std::erase_if(buildings, [](const TileEntity* building) {
            return building->StructureComponent() && building->StructureComponent()->IsUpgrading();
        });
    }
    // The sum of the tile coordinates is the sort key, so tiles (2,5) and (4,3) tie at 7. The
    // stable sort leaves ties in the profile's order, which keeps the switcher's order repeatable
    // although it fetches the list again for each step.
    std::ranges::stable_sort(buildings, {},
                             [](const TileEntity* building) { return building->tilePos.x + building->tilePos.y; });
    return buildings;
}

void BuildingInfoPanel::SetEntity(TileEntity& building) {
    // Cleared first, so that a placeholder or another player's building is still drawn but leaves
    // the panel unbound.
    entity.Reset();
    if (!building.IsPlaceholder() && building.GetOwnerProfile() == GameManager::profile()) {
        // Must be set before Follow, which may call the list provider at once, and that provider
        // reads `entity`.
        entity = building;
        if (!ShouldShowBlur()) FocusToEntity(&building);
        // The switcher keeps the first pair of callbacks it gets, so they go through `this` and
        // look up the current entity when called; capturing `building` would tie them to the first
        // one shown.
        BuildingUISwitcher::Follow(
            *this, building, [this] { return getAllEntitiesOfThisType(); },
            [this](TileEntity& next) { SetEntity(next); });
    }
    // Baseline for FollowEntity. If A is selected when the panel opens and the arrows lead to B, A
    // still equals lastSelection on the next frame and the panel stays on B.
    lastSelection = SelectedInVillage();
    DrawEntity(building);
}

void BuildingInfoPanel::DrawEntity(TileEntity& building) {
    // Recorded with each drawing, so that FollowEntity redraws once per change and not on every
    // frame.
    stateHash = building.stateHash;
    // The building keeps its parameters; they are only read while drawing.
    Draw({std::shared_ptr<void>(), building.Parameters.get()});
}

void BuildingInfoPanel::Update() {
    EntityInfoPanel::Update();
    if (entity) FollowEntity();
}

// Does at most one thing per frame: go to the replacement, redraw, or follow the selection. A
// frame that only redraws leaves lastSelection alone, so a selection made in that same frame is
// still noticed on the next one.
void BuildingInfoPanel::FollowEntity() {
    if (entity->replacementEntityOnDestroy) return SetEntity(*entity->replacementEntityOnDestroy);
    if (entity->stateHash != stateHash) return DrawEntity(*entity);
    // Only a new selection counts, or the one that opened the panel would undo every step of the switcher.
    TileEntity* selected = SelectedInVillage();
    // The exchange runs before the other tests, so a deselection is recorded as null and picking
    // the same building again counts as new. Selecting the building already on show changes
    // nothing.
    if (std::exchange(lastSelection, selected) != selected && selected && entity != selected) SetEntity(*selected);
}

void BuildingInfoPanel::DrawBase() {
    EntityInfoPanel::DrawBase();
    // Draw has already set Template and stops when it is null, so the cast only sorts out
    // templates that are not buildings.
    const auto* building = dynamic_cast<const BuildingTemplate*>(Template);
    if (!building) return;
    if (!building->infoDisplay().empty()) AddInfoContent("UI/Info/" + building->infoDisplay());
    if (Image) Image->SetTemplate(building);
    if (upgradingWillUnlockGO) UpgradeBuildingPanel::UpdateUnlocks(*building, *upgradingWillUnlockGO);
    UpdateSwitchButton();
}

// The holder serves as a position marker: the content becomes its sibling under the same parent
// and takes over its position, rotation and scale.
void BuildingInfoPanel::AddInfoContent(const std::string& path) {
    if (!InfoHolder) return;
    // Redraws come through here again, so the earlier content has to go first or copies would pile
    // up. It is also gone when the new path turns out not to exist.
    HideInfoContent();
    if (!ViewAsset::Exists(path)) return Logger::WarnCh(LogChannels::UI, "Info display not found: " + path);
    const Node& holder = InfoHolder->node();
    Node& content = *InstantiateUnder(*holder.Parent(), path);
    // Content with a clip panel sits 5 units lower in z than the holder: a holder at z 2 gives -3.
    // Other content keeps the holder's z.
    const float nearer = content.Get<ClipPanel>() ? 5 : 0;
    content.SetLocalPosition(holder.LocalPosition() - Vector3{0, 0, nearer});
    content.SetLocalRotation(holder.LocalRotation());
    content.SetLocalScale(holder.LocalScale());
    infoSymbolDisplayed = content;
}

// The field is emptied in the same step, so no later call sees the destroyed node.
void BuildingInfoPanel::HideInfoContent() { UIUtils::Destroy(std::exchange(infoSymbolDisplayed, nullptr)); }

// Null both for an unbound panel and for an entity without the component, which lets the button
// and countdown code make a single test.
StructureTileEntityComponent* BuildingInfoPanel::Structure() const {
    return entity ? entity->StructureComponent() : nullptr;
}

EntityList BuildingInfoPanel::getAllEntitiesOfThisType() const {
    // Buildings under construction are included, because the one on show may itself be upgrading
    // and the switcher has to find it in the list to step on from it.
    return entity ? GetViewSortedEntitiesOfType(entity->Template()->type, true) : EntityList();
}

std::string BuildingInfoPanel::GetTimeRemainingText() {
    const StructureTileEntityComponent* structure = Structure();
    // The empty text hides the countdown, and a change from filled to empty is what the base class
    // takes as the end of the upgrade.
    if (!structure || !structure->IsUpgradingLevel()) return {};
    return DateUtils::CreateFriendlyTimeSpanString(structure->GetTimeRemainingToUpgrade());
}

void BuildingInfoPanel::UpdateUpgradeButton() {
    if (!UpgradeButton) return;
    const StructureTileEntityComponent* structure = Structure();
    const bool shown = structure && structure->ShouldShowUpgradeButton() &&
                       !entity->Template()->HasTag(EntityTemplateTags::hideUpgradeButtonOnBuildingInfoPanel);
    UpgradeButton->node().SetActive(shown);
    // The label follows the same IsUpgradingLevel test as UpgradeClicked, so text and action must
    // be changed together.
    if (shown) UpgradeButton->SetText(structure->IsUpgradingLevel() ? "UpgradeTroopFinishNow" : "TEXT_UPGRADE", true);
}

bool BuildingInfoPanel::ShouldShowSwitchButton() const { return Structure() && Structure()->ShouldShowVariantButton(); }

void BuildingInfoPanel::UpdateSwitchButton() {
    if (!entity || !SwitchWeaponButton) return;
    std::string text = Lang::GetString("TEXT_SWITCH_WEAPON");
    if (const Variation* lowest =
            GameManager::gameConfig()->FindLowestLevelVariationToUnlock(entity->AsBuildingTemplate())) {
        const auto result =
            RequirementChecker::CanUpgradeToBuildingVariation(*GameManager::profile(), *entity, *lowest);
        // A requirement that fails for another reason than cost replaces the label with its short
        // reason. A mere lack of resources keeps the usual switch text.
        if (result.reason && !result.reason->IsCostRelated()) text = result.GetShortReasonString();
    }
    SwitchWeaponButton->SetText(text);
}

void BuildingInfoPanel::UpgradeClicked() {
    StructureTileEntityComponent* structure = Structure();
    if (!structure) return;
    if (structure->IsUpgradingLevel()) {
        UpgradeBusyPanel::CreateForBuilding(*structure);
    } else {
        UpgradeBuildingPanel::Create(*entity);
    }
    // Closing comes last, since the calls above still use the entity held by this panel.
    Close();
}

void BuildingInfoPanel::SwitchWeaponClicked() {
    if (entity) BuildingVariantPanel::Show(entity.Get());
}

}  // namespace bramble
