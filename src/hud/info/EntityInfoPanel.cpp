/*
 * Draws the body that the info panels share from a set of entity parameters, and runs a countdown
 * while the panel is open. Draw stores the parameters, takes the template from them and calls
 * DrawBase and DrawVariation, which are virtual so that a derived panel can add its own parts.
 * Update refreshes the countdown on each frame step, and its end leads to UpdateUpgradeButton and
 * OnFinishUpgrade.
 */
#include "hud/info/EntityInfoPanel.h"

#include "app/GameManager.h"
#include "app/Navigation.h"
#include "foundation/MathUtils.h"
#include "hud/info/EntityInfoRow.h"
#include "hud/info/InfoDisplayUtil.h"
#include "hud/info/VariantLook.h"
#include "ui/Ui.h"
#include "world/parameters/EntityParameters.h"

namespace bramble {

BRAMBLE_COMPONENT(EntityInfoPanel);

void EntityInfoPanel::Describe(ComponentType<EntityInfoPanel>& type) {
    using Self = EntityInfoPanel;
    type.Field("DetailsLabel", &Self::DetailsLabel);
    type.Field("Dialog", &Self::Dialog);
    type.Field("Grid", &Self::Grid);
    type.Field("VarientNameLabel", &Self::VarientNameLabel);
    type.Field("VarientDescLabel", &Self::VarientDescLabel);
    type.Field("VarientValue", &Self::VarientValue);
    type.Field("VarientLevel", &Self::VarientLevel);
    type.Field("VarientImage", &Self::VarientImage);
    type.Field("VarientIcon", &Self::VarientIcon);
    type.Field("VariationsHolder", &Self::VariationsHolder);
    type.Field("SwitchWeaponButton", &Self::SwitchWeaponButton);
    type.Field("UpgradeButton", &Self::UpgradeButton);
    type.Field("timeRemainingHolder", &Self::timeRemainingHolder);
    type.Field("timeRemainingLabel", &Self::timeRemainingLabel);
    type.Handler("OnPreShow", &Self::OnPreShow);
    type.Handler("OnFullyShown", &Self::OnFullyShown);
    // These are pointers to virtual members, so a call on a derived panel runs its override.
    type.Handler("UpgradeClicked", &Self::UpgradeClicked);
    type.Handler("SwitchWeaponClicked", &Self::SwitchWeaponClicked);
}

// The row is dropped only when a base row exists and the two values are about equal; without a
// base row it stays.
bool EntityInfoPanel::ShouldIgnoreFaceRicochetInfo(const EntityInfoItem& finalItem, const EntityInfoItem* baseItem) {
    return finalItem.Name == "Info_FakeRicochetInfo" && baseItem && Approximately(baseItem->Value, finalItem.Value);
}

void EntityInfoPanel::SetTemplate(const EntityTemplate* shown, const Variation* variation) {
    Draw(EntityParameters::Create(shown, Owner_Defence, variation));
}

void EntityInfoPanel::OnPreShow() {
    UpdateUpgradeButton();
    if (SwitchWeaponButton) SwitchWeaponButton->SetEnabled(ShouldShowSwitchButton());
}

void EntityInfoPanel::OnFullyShown() {
    if (Template) GameManager::instance().navigation->SetContext(StateContext::info, Template->type);
}

void EntityInfoPanel::Draw(std::shared_ptr<const EntityParameters> shown) {
    parameters = std::move(shown);
    // Both members must be set before the virtual calls below, since DrawVariation dereferences
    // them unchecked. With no template the method stops and the widgets keep what they showed.
    Template = parameters ? parameters->Template() : nullptr;
    if (!Template) return;
    if (Dialog) Dialog->SetTitleText(parameters->GetLocalName());
    UIUtils::SetText(DetailsLabel, parameters->GetLocalDesc());
    DrawBase();
    DrawVariation();
}

void EntityInfoPanel::DrawBase() {
    if (Grid) {
        // Draw runs again on an open panel, so the old rows are removed first or the grid would
        // hold them twice.
        UIUtils::RemoveAllChildren(Grid);
        // The template alone gives the base values and the parameters give the final ones, matched
        // by name. A base of 100 and a final 120 make a row of 100 with +20, while a final row
        // without a match is shown wholly as a gain.
        const EntityInfoList baseRows = InfoDisplayUtil::GenerateInfo(Template);
        for (const EntityInfoItem& row : InfoDisplayUtil::GenerateInfo(parameters.get())) {
            const EntityInfoItem* baseRow = InfoDisplayUtil::Find(baseRows, row.Name);
            if (!ShouldIgnoreFaceRicochetInfo(row, baseRow))
                EntityInfoRow::Create(Grid->node(), parameters.get(), row, baseRow);
        }
        // Laid out once, after the last row has been added.
        Grid->Reposition();
    }
    UpdateUpgradeButton();
    UpdateCountdown();
}

// A null variation is a normal case: the look is still computed from the template, and the level
// label is blanked so that no earlier level stays visible.
void EntityInfoPanel::DrawVariation() {
    const Variation* variation = parameters->variation;
    const VariantLook look = VariantLook::Of(*Template, variation);
    UIUtils::SetText(VarientNameLabel, look.Name());
    UIUtils::SetText(VarientDescLabel, look.Description());
    UIUtils::SetText(VarientValue, look.Ability());
    UIUtils::SetImage(VarientImage, look.image);
    UIUtils::SetImage(VarientIcon, look.icon);
    if (VarientLevel) VarientLevel->SetText(variation ? std::to_string(variation->level()) : "");
    if (SwitchWeaponButton) SwitchWeaponButton->SetEnabled(ShouldShowSwitchButton());
}

void EntityInfoPanel::Update() { UpdateCountdown(); }

// The holder's visibility doubles as the memory of the last refresh. If it was visible and the
// text is now empty, the countdown has just ended: the holder is hidden and the two calls at the
// end run. On the next frame the holder is already hidden, so they do not run again.
void EntityInfoPanel::UpdateCountdown() {
    // At the first refresh the holder is still as the view left it, which says nothing about a countdown.
    const bool wasCounting =
        std::exchange(haveExecutedFirstUpdate, true) && UIUtils::GetActiveIfExists(timeRemainingHolder);
    const std::string remaining = GetTimeRemainingText();
    UIUtils::SetActiveIfExists(timeRemainingHolder, !remaining.empty());
    UIUtils::SetText(timeRemainingLabel, remaining);
    if (!wasCounting || !remaining.empty()) return;
    UpdateUpgradeButton();
    OnFinishUpgrade();
}

}  // namespace bramble
