/*
 * Edits a clan's flag as two layers, each with a shape and a color. EditLayer picks the layer, and
 * SpriteId and ColorId then lead to that layer's two ids inside workingSettings. A tap on a swatch
 * goes to Choose, which writes the id, moves the mark and redraws the preview. SetClan has to come
 * first, since drawing and choosing both read the settings it stores.
 */
#include "clans/screens/settings/ClanSettingsFlag.h"

#include "app/GameManager.h"
#include "clans/screens/flags/ClanFlagSelectionItem.h"
#include "clans/screens/flags/ClanFlagSymbol.h"
#include "config/GameConfig.h"
#include "profile/UserProfile.h"
#include "ui/Ui.h"

namespace bramble {
namespace {

// Visits the whole grid, so the old mark goes as the new one comes; an id that matches no swatch
// leaves none selected.
void MarkSelection(const GridLayout& grid, const std::string& id) {
    for (auto* swatch : grid.node().GetAllInChildren<ClanFlagSelectionItem>()) swatch->SetSelected(swatch->rowId == id);
}

}  // namespace

BRAMBLE_COMPONENT(ClanSettingsFlag);

void ClanSettingsFlag::Describe(ComponentType<ClanSettingsFlag>& type) {
    type.Field("FlagPreview", &ClanSettingsFlag::FlagPreview);
    type.Field("SpritesGrid", &ClanSettingsFlag::SpritesGrid);
    type.Field("SpritesPanel", &ClanSettingsFlag::SpritesPanel);
    type.Field("ColorsGrid", &ClanSettingsFlag::ColorsGrid);
    type.Field("SelectShapeLabel", &ClanSettingsFlag::SelectShapeLabel);
    type.Field("SelectColorLabel", &ClanSettingsFlag::SelectColorLabel);
    type.Field("TabBackground", &ClanSettingsFlag::TabBackground);
    type.Field("TabIcon", &ClanSettingsFlag::TabIcon);
    type.Handler("OnBackgroundTabClicked", &ClanSettingsFlag::OnBackgroundTabClicked);
    type.Handler("OnIconTabClicked", &ClanSettingsFlag::OnIconTabClicked);
}

void ClanSettingsFlag::SetClan(ClanPtr, std::shared_ptr<AllianceSettings> settings, bool creation) {
    workingSettings = std::move(settings);
    // Whoever creates a clan may edit its flag before holding any role in it.
    canChange = creation || GameManager::profile()->GetClanRole() == ClanRoleTO::Leader;
    FlagPreview->DrawUsingSettings(workingSettings->flagSetting);
    // The color swatches must exist before OnIconTabClicked, because EditLayer marks one of them.
    DrawColorsGrid();
    OnIconTabClicked();
}

std::optional<std::string> ClanSettingsFlag::GetEditError() const {
    if (canChange) return std::nullopt;
    return Lang::GetString("CSLeaderRequired");
}

// The reference leads into the shared settings, so assigning to it changes them even though the
// method is const.
std::string& ClanSettingsFlag::SpriteId() const {
    return FilteringLayer == 0 ? workingSettings->flagSetting.flag : workingSettings->flagSetting.flagIcon;
}

std::string& ClanSettingsFlag::ColorId() const {
    return FilteringLayer == 0 ? workingSettings->flagSetting.flagColor : workingSettings->flagSetting.flagIconColor;
}

void ClanSettingsFlag::EditLayer(int layer) {
    // Set first, because the redraw and the marks below find their ids through it.
    FilteringLayer = layer;
    UIUtils::SetKey(SelectShapeLabel, layer == 0 ? "SelectFlagBg" : "SelectFlagEmblem");
    UIUtils::SetKey(SelectColorLabel, layer == 0 ? "SelectFlagBgColor" : "SelectFlagEmblemColor");
    (layer == 0 ? TabIcon : TabBackground)->SetEnabled(true);
    (layer == 0 ? TabBackground : TabIcon)->DisableUsingPressedState();
    DrawSpritesGrid();
    // Both layers offer the same colors, so only the mark moves, while the shapes are filtered by
    // layer and rebuilt.
    MarkSelection(*ColorsGrid, ColorId());
}

void ClanSettingsFlag::DrawSpritesGrid() {
    UIUtils::RemoveAllChildrenImmediately(SpritesGrid);
    for (const ClanFlagSprite& sprite : GameManager::gameConfig()->clanFlagSprites()) {
        if (sprite.layer != FilteringLayer) continue;
        auto* swatch = UIUtils::AddChild<ClanFlagSelectionItem>(SpritesGrid, "UI/clan/ClanFlagSelectionItem");
        swatch->node().name = sprite.id;
        swatch->SetFlagSprite(sprite, sprite.id == SpriteId());
        swatch->OnClickCallback = [this](ClanFlagSelectionItem& tapped) { Choose(SpriteId(), tapped, *SpritesGrid); };
    }
    SpritesGrid->Reposition();
    SpritesPanel->ResetPosition();
}

void ClanSettingsFlag::DrawColorsGrid() {
    UIUtils::RemoveAllChildren(ColorsGrid);
    for (const ClanFlagColor& color : GameManager::gameConfig()->clanFlagColors()) {
        auto* swatch = UIUtils::AddChild<ClanFlagSelectionItem>(ColorsGrid, "UI/clan/ClanFlagColorSelectionItem");
        swatch->node().name = color.id;
        swatch->SetFlagColor(color);
        // ColorId() is resolved at the tap. These swatches outlive a change of layer, so the same
        // one writes flagColor on layer 0 and flagIconColor on layer 1.
        swatch->OnClickCallback = [this](ClanFlagSelectionItem& tapped) { Choose(ColorId(), tapped, *ColorsGrid); };
    }
    ColorsGrid->Reposition();
}

void ClanSettingsFlag::Choose(std::string& id, const ClanFlagSelectionItem& swatch, const GridLayout& grid) {
    // Players without the right can still look through both tabs, but their taps change nothing.
    if (!canChange) return;
    // id is a field of workingSettings, so the preview drawn below already shows the choice.
    id = swatch.rowId;
    MarkSelection(grid, id);
    FlagPreview->DrawUsingSettings(workingSettings->flagSetting);
}

}  // namespace bramble
