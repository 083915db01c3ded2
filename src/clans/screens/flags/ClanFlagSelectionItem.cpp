/*
 * Fills one swatch of the flag editor with either a sprite or a colour and passes clicks on. Both
 * setters store the row's id in `rowId`, and a click hands over the swatch itself, so the listener
 * can read from it which row was picked.
 */
#include "clans/screens/flags/ClanFlagSelectionItem.h"

#include "clans/screens/flags/ClanFlagSymbol.h"
#include "config/GameConfig.h"
#include "foundation/StringUtils.h"
#include "ui/Ui.h"

namespace bramble {

BRAMBLE_COMPONENT(ClanFlagSelectionItem);

void ClanFlagSelectionItem::Describe(ComponentType<ClanFlagSelectionItem>& type) {
    type.Field("FlagSymbol", &ClanFlagSelectionItem::FlagSymbol);
    type.Field("ColorSprite", &ClanFlagSelectionItem::ColorSprite);
    type.Field("SelectedGo", &ClanFlagSelectionItem::SelectedGo);
    type.Handler("OnClick", &ClanFlagSelectionItem::OnClick);
}

void ClanFlagSelectionItem::SetFlagSprite(const ClanFlagSprite& sprite, bool selected) {
    rowId = sprite.id;
    // The sprite's id goes into `flag` even when it is an emblem, since a swatch shows a single
    // picture.
    FlagSettings alone;
    alone.flag = sprite.id;
    FlagSymbol->DrawUsingSettings(alone);
    SetSelected(selected);
}

// Leaves the selection mark alone, unlike SetFlagSprite; the caller sets it through SetSelected.
void ClanFlagSelectionItem::SetFlagColor(const ClanFlagColor& color) {
    rowId = color.id;
    ColorSprite->color = StringUtils::GetColorFromHexString(color.color);
}

void ClanFlagSelectionItem::SetSelected(bool selected) { UIUtils::SetActiveIfExists(SelectedGo, selected); }

void ClanFlagSelectionItem::OnClick() {
    if (OnClickCallback) OnClickCallback(*this);
}

}  // namespace bramble
