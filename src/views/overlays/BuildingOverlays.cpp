/*
 * Draws three overlays over buildings: the level badge, the clan portal's status, and the confirm
 * and cancel buttons of a building not yet bought. The badge redraws only after a flag is set, by
 * being given a building or by a change in resources, while the portal text is fetched again at a
 * fixed interval. The buttons act on the placeholder they were given, buying it through a shop
 * command, or clear the world view's selection.
 */
#include "views/overlays/BuildingOverlays.h"

#include "app/GameManager.h"
#include "behaviours/building/StructureTileEntityComponent.h"
#include "config/BuildingTemplate.h"
#include "economy/requirements/RequirementChecker.h"
#include "economy/shop/ShopCommands.h"
#include "profile/UserProfile.h"
#include "ui/Ui.h"
#include "views/world/WorldView.h"
#include "world/TileEntity.h"
#include "world/TileMap.h"

namespace bramble {

// ---- The level badge ----

BRAMBLE_COMPONENT(BuildingLevelUI);

void BuildingLevelUI::Describe(ComponentType<BuildingLevelUI>& type) {
    type.Field("Label", &BuildingLevelUI::Label);
    type.Field("BadLabel", &BuildingLevelUI::BadLabel);
}

BuildingLevelUI* BuildingLevelUI::CreateForStructure(TileEntity& building, Node& view) {
    auto* badge = WorldView::CreateOverlay<BuildingLevelUI>(
        "entities/ui/BuildingLevelUI", view, building.Template()->tileWidth(), VisualisationLayer::Levels);
    if (badge) badge->SetEntity(building);
    return badge;
}

// The flag makes the next frame step draw the badge. Changes in resources only set it again, so a
// burst of them within a frame costs one check.
void BuildingLevelUI::SetEntity(TileEntity& building) {
    entity = &building;
    invalidated = true;
    if (building.parentTileMap)
        building.parentTileMap->onResourceAmountChanged.Add(this, [this] { invalidated = true; });
}

// False while building work is under way and when there is no next level. A building without a
// structure component skips the first test.
bool BuildingLevelUI::IsUpgradable() const {
    const StructureTileEntityComponent* structure = entity->StructureComponent();
    if (structure && (structure->isBeingConstructed || structure->IsUpgrading())) return false;
    const BuildingTemplate* next = entity->FindNextLevelTemplate();
    UserProfile* player = GameManager::profile();
    return next && player && RequirementChecker::CanUpgradeToBuilding(*player, *next, false, 1, false).success;
}

void BuildingLevelUI::FrameStep() {
    // Reads and clears the flag in one go, so that frames without a change stop here and the
    // requirement check is not repeated.
    if (!std::exchange(invalidated, false) || !entity || !Label || !BadLabel) return;
    const bool upgradable = IsUpgradable();
    const std::string level = std::to_string(entity->Template()->level());
    UIUtils::SetText(Label, upgradable ? level : "");
    UIUtils::SetText(BadLabel, upgradable ? "" : level);
    UIUtils::SetActiveIfExists(Label, upgradable);
    UIUtils::SetActiveIfExists(BadLabel, !upgradable);
}

// ---- The clan portal ----

BRAMBLE_COMPONENT(PortalStatusUI);

void PortalStatusUI::Describe(ComponentType<PortalStatusUI>& type) { type.Field("Label", &PortalStatusUI::Label); }

void PortalStatusUI::Refresh() {
    // Without a profile the text stays as it was.
    if (const UserProfile* player = GameManager::profile()) UIUtils::SetText(Label, player->GetAlliancePortalHudText());
}

// ---- Buying a placed building ----

BRAMBLE_COMPONENT(ConstructBuildingUI);

void ConstructBuildingUI::Describe(ComponentType<ConstructBuildingUI>& type) {
    type.Field("cancelButton", &ConstructBuildingUI::cancelButton);
    type.Field("confirmButton", &ConstructBuildingUI::confirmButton);
    type.Handler("OnConfirm", &ConstructBuildingUI::OnConfirm);
    type.Handler("OnCancel", &ConstructBuildingUI::OnCancel);
}

void ConstructBuildingUI::SetEntity(TileEntity& placeholder) {
    entity = &placeholder;
    // The key serves twice, as the button's highlight path and as the key of its translated text.
    const auto populate = [](const Ref<SimpleButtonSymbol>& button, const std::string& key) {
        if (!button) return;
        UIUtils::SetHighlightPath(button, key);
        button->SetText(Lang::GetString(key));
    };
    populate(cancelButton, "ConstructBuildingCancel");
    populate(confirmButton, "ConstructBuildingConfirm");
}

void ConstructBuildingUI::OnConfirm() {
    // The buttons outlast the placeholder by a frame, in which a second tap must not buy again.
    if (!entity || entity->destroyed || !entity->IsPlaceholder()) return;
    BuyBuildingCommand(*GameManager::profile(), *entity->AsBuildingTemplate(), *entity, true).execute();
}

void ConstructBuildingUI::OnCancel() {
    // Only drops the selection; the placeholder itself is not touched here.
    if (WorldView* view = WorldView::current()) view->ClearSelection();
}

}  // namespace bramble
