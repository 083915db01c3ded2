/*
 * Keeps the HUD in step with the selected tile entities: their action buttons, the name label and
 * the info panels. DoSelectionChange stores the selection and listens to its first structure; a
 * state change there invalidates the details. UpdateSelectionDetails then rebuilds everything in a
 * fixed order: old buttons leave, new ones are registered in actionButtons, and only when their
 * number is known are they placed. TryPressButton, the gate for the HUD's tap handlers, lives here
 * as well.
 */
#include "app/GameManager.h"
#include "army/heroes/HeroBuildingComponent.h"
#include "army/screens/heroes/HeroInfoPanel.h"
#include "behaviours/building/StructureTileEntityComponent.h"
#include "config/BuildingTemplate.h"
#include "config/ConfigPresenter.h"
#include "config/GameConfig.h"
#include "economy/rewards/GachaComponent.h"
#include "economy/screens/rewards/GachaPanels.h"
#include "foundation/Logger.h"
#include "foundation/Presenter.h"
#include "foundation/ServerTime.h"
#include "hud/info/BuildingInfoPanel.h"
#include "hud/village/CanvasHUD.h"
#include "platform/tween/Tween.h"
#include "ui/Ui.h"
#include "village/placement/EntityPlacementHelper.h"
#include "village/screens/CarpenterPanel.h"
#include "village/screens/editing/SelectableComponent.h"
#include "world/GameWorld.h"
#include "world/TileEntity.h"
#include "world/TileMap.h"

namespace bramble {
namespace {

// Buttons rise from this many times their distance below the selection's name.
constexpr float kRiseFactor = 5;

}  // namespace

TileEntity* CanvasHUD::selectedTileEntity() const {
    return selectedTileEntities.empty() ? nullptr : selectedTileEntities.front().Get();
}

StructureTileEntityComponent* CanvasHUD::getStructureComponentOfSelection() const {
    return selectedTileEntity() ? selectedTileEntity()->StructureComponent() : nullptr;
}

// Allows a press if enough time has passed since the last allowed one and no panel is open. The
// time is recorded before the panels are checked, so a press refused because of a panel still
// starts the interval.
bool CanvasHUD::TryPressButton() {
    if (IsOn(FeatureFlags::CanvasHudSimultaniousButtonPressDefence)) {
        const std::int64_t now = ServerTime::Now().ToUnixMs();
        // If the interval were 300 ms, a press at 1000 would block presses up to 1299 and let one
        // at 1300 through. A blocked press does not extend the wait.
        if (now < lastButtonPressTime + INHIBIT_BUTTON_PRESS_DURATION_IN_MS) {
            Logger::Debug(fmt::format("Disallowed to try pressing canvas button at time: {}", now));
            return false;
        }
        Logger::Debug(fmt::format("Allowed to try pressing canvas button at time: {}", now));
        lastButtonPressTime = now;
    } else {
        Logger::Debug("Feature for controlling pressing canvas buttons is disabled.");
    }
    return !RootUI::HasPanels();
}

void CanvasHUD::DoSelectionChange(const Selections& selections, bool force) {
    if (editMode && !force) return;
    // Must come before the list is cleared, because the previous structure is found through the
    // list's first entry. Otherwise the old structure would keep calling this HUD.
    if (Structure* previous = getStructureComponentOfSelection()) previous->onAnyStateChange.Remove(this);
    selectedTileEntities.clear();
    for (const auto& selection : selections) {
        if (selection && selection->GetTileEntity()) selectedTileEntities.emplace_back(selection->GetTileEntity());
    }
    if (Structure* structure = getStructureComponentOfSelection())
        structure->onAnyStateChange.Add(this, [this] { InvalidateSelectionDetails(); });
    InvalidateSelectionDetails();
}

void CanvasHUD::HandleWorldViewOnDoubleClicked() {
    if (!editMode && doubleClickCallback) (this->*doubleClickCallback)();
}

// Resets what the last selection left behind before building anew, so that a double click cannot
// run an action of the former one. The invalidated flag is cleared at the start, so a change that
// sets it during the rebuild is not lost.
void CanvasHUD::UpdateSelectionDetails() {
    doubleClickCallback = nullptr;
    selectionDetailInvalidated = false;
    isShowingCampCooldownButton = false;
    HideActionButtons();
    Structure* structure = getStructureComponentOfSelection();
    if (selectedTileEntities.size() > 1) {
        RegisterMultiSelectedButtons();
    } else if (structure) {
        RegisterSingleSelectedButtons(*structure);
    }
    PlaceActionButtons();
    UpdateSelectionLabel(structure);
}

void CanvasHUD::RegisterSingleSelectedButtons(Structure& structure) {
    // The order is the priority: once kMaxActionButtons is reached, the remaining builders are not
    // even called. A builder that returns null takes up no place.
    for (const auto build :
         {&CanvasHUD::CreateAction1, &CanvasHUD::CreateAction2, &CanvasHUD::CreateAction4, &CanvasHUD::CreateAction3,
          &CanvasHUD::CreateBoostAction, &CanvasHUD::CreateDonateWarchestAction, &CanvasHUD::CreateFireworkAction,
          &CanvasHUD::CreateGatherAction, &CanvasHUD::CreateConvertAction, &CanvasHUD::CreateBuildMoreAction,
          &CanvasHUD::CreateSkipCampCooldownAction}) {
        if (actionButtons.size() < kMaxActionButtons) RegisterActionButtonIfExists((this->*build)(structure));
    }
}

void CanvasHUD::RegisterActionButtonIfExists(Button button) {
    if (button) actionButtons.emplace_back(button);
}

CanvasHUD::Button CanvasHUD::CreateActionButton(const ActionSpec& spec) {
    const ViewAsset* asset = ViewAsset::Load(spec.viewAssetName);
    if (!asset || !ActionButtonsHolder) return nullptr;
    Node& made = asset->InstantiateUnder(*ActionButtonsHolder);
    // The highlight key names the node where there is one, otherwise the icon does.
    made.name = spec.actionHighlightKey.empty() ? spec.icon : spec.actionHighlightKey;
    auto* button = made.Get<CurrencyButtonSymbol>();
    if (!button) {
        Logger::ErrorCh(LogChannels::UI, ErrorCode::VIEW_ASSET_SETUP_ERROR, "The action button ", asset->Path(),
                        " has no currency button");
        // Already placed under the holder by now, so it has to be destroyed, or a dead button
        // would stay on screen.
        made.Destroy();
        return nullptr;
    }
    button->SetText(spec.title);
    button->SetIconName(spec.icon);
    button->OnClick.Add(this, [this, onclick = spec.onclick] { (this->*onclick)(); });
    button->SetCostUnchecked(spec.actionCost);
    if (!spec.actionHighlightKey.empty()) UIUtils::SetHighlightPath(made, spec.actionHighlightKey);
    return button;
}

void CanvasHUD::PlaceActionButtons() {
    const std::size_t count = actionButtons.size();
    const Vector3 label = selectionInfoLabel ? selectionInfoLabel->node().Position() : Vector3{};
    for (std::size_t i = 0; i < count; ++i) {
        Node& button = actionButtons[i]->node();
        // The anchors for one button, for two, for three and so on lie one after another in a
        // single list. One button uses index 0, two use 1 and 2, three use 3 to 5 (3 * 2 / 2 = 3).
        // A button whose index lies past the list keeps the position it was created with.
        const std::size_t anchor = count * (count - 1) / 2 + i;
        if (anchor < ActionButtonPositions.size()) button.SetPosition(ActionButtonPositions[anchor]->Position());

        // Read after the anchor is applied, since the starting height below is computed from the
        // final place.
        const Vector3 place = button.Position();
        auto popIn = Tweens::From(button, ActionTweenTime);
        popIn.Scale({ActionTweenInitialScale, ActionTweenInitialScale, ActionTweenInitialScale});
        if (ActionTweenFromCenter) {
            popIn.Position(label);
        } else if (ActionTweenFromBottom) {
            // With the label at height 100 and the button's place at 60, it starts at 100 + (60 -
            // 100) * 5 = -100.
            popIn.Position({place.x, label.y + (place.y - label.y) * kRiseFactor, place.z});
        }
    }
}

void CanvasHUD::HideActionButtons() {
    // The exchange empties actionButtons at once, so new buttons can be registered while the old
    // ones are still shrinking away.
    for (const auto& button : std::exchange(actionButtons, {})) {
        if (!button) continue;
        Node& leaving = button->node();
        // It must not act on a selection that it was not made for.
        button->ClearOnClick();
        // A button still in motion is removed without a farewell. Its tween is killed first, as it
        // works on the node about to be destroyed.
        if (Tweens::IsTweening(&leaving)) {
            Tweens::Kill(&leaving);
            leaving.Destroy();
            continue;
        }
        auto popOut = Tweens::To(leaving, ActionTweenTime);
        popOut.Scale({ActionTweenInitialScale, ActionTweenInitialScale, ActionTweenInitialScale});
        if (ActionTweenFromCenter && selectionInfoLabel) popOut.Position(selectionInfoLabel->node().Position());
        popOut.OnComplete([&leaving] { leaving.Destroy(); });
    }
}

void CanvasHUD::UpdateSelectionLabel(const Structure* structure) {
    if (!selectionInfoLabel) return;
    selectionInfoLabel->SetEnabled(structure != nullptr);
    if (structure) selectionInfoLabel->text = structure->GetDescriptionText();
}

// Hero and chest are judged separately, so a building with both may open both panels. The general
// building panel appears only if neither did.
void CanvasHUD::ShowInfoPanel(TileEntity& entity) {
    const EntityTemplate& building = *entity.Template();
    if (building.type == "carpenter") {
        CarpenterPanel::AddToRootUI();
        return;
    }
    const auto* plinth =
        building.HasTag(EntityTemplateTags::heroBuilding) ? entity.FindComponentType<HeroBuildingComponent>() : nullptr;
    const bool showsHero = plinth && plinth->GetOwnedHero() && HeroInfoPanel::Create(plinth->GetOwnedHero());
    const auto* chest =
        building.HasTag(EntityTemplateTags::gachaBuilding) ? entity.FindComponentType<GachaComponent>() : nullptr;
    if (chest && chest->GetGacha()) {
        GachaBuildingInfoPanel::Create(*chest->GetGacha());
    } else if (!showsHero) {
        BuildingInfoPanel::Create(entity);
    }
}

// Searches outward from the selected entity, or from the middle of the screen if nothing is
// selected.
TilePosition CanvasHUD::findFreeTilePosition(const EntityTemplate& building) const {
    if (!selectedTileEntity()) return findScreenCenteredFreeTilePosition(building);
    return EntityPlacementHelper::FindFreeTilePosition(building, *selectedTileEntity(), *getWorld()->tilemap,
                                                       Owner_Defence);
}

TilePosition CanvasHUD::findScreenCenteredFreeTilePosition(const EntityTemplate& building) const {
    TileMap& map = *getWorld()->tilemap;
    // If no tile lies at the centre of the screen, the search starts from the middle of the map.
    const TilePosition centre = Presenter<ConfigPresenter>().TileAtScreenCentre().value_or(map.GetCenterPosition());
    return EntityPlacementHelper::FindFreeTilePosition(building, centre, map, Owner_Defence);
}

}  // namespace bramble
