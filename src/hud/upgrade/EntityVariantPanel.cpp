/*
 * Shows the looks of one entity as a row of slots with details of the selected one, and leaves
 * decisions to a driver. The driver calls Populate with its handlers first and SetActiveVarient
 * afterwards, since the latter uses the stored template and ownership test. A click on a slot
 * travels through OnVariantSlotClicked to the driver, which answers by setting the active look.
 * The navigation context is held back until the panel is fully shown.
 */
#include "hud/upgrade/EntityVariantPanel.h"

#include "app/GameManager.h"
#include "app/Navigation.h"
#include "hud/info/VariantLook.h"
#include "ui/Ui.h"

namespace bramble {

BRAMBLE_COMPONENT(VariantItemSymbol);
BRAMBLE_COMPONENT(EntityVariantPanel);

void VariantItemSymbol::Describe(ComponentType<VariantItemSymbol>& type) {
    type.Field("Image", &VariantItemSymbol::Image);
    type.Field("VariantIcon", &VariantItemSymbol::VariantIcon);
    type.Field("LevelLabel", &VariantItemSymbol::LevelLabel);
    type.Field("Selected", &VariantItemSymbol::Selected);
    type.Handler("OnClick", &VariantItemSymbol::OnClick);
}

void VariantItemSymbol::SetFromTemplate(const EntityTemplate& entityTemplate, Click onClick) {
    // Null marks the slot of the base look, and a click passes it on to the driver as such.
    variation = nullptr;
    clickCallback = std::move(onClick);
    Show(VariantLook::Of(entityTemplate, nullptr), "", "variant:null");
}

void VariantItemSymbol::SetFromVariation(const Variation& shown, bool owned, Click onClick) {
    // Only the address is kept, so the variation must outlive its use in the slot.
    // SetActiveVarient also finds the selected slot by this address.
    variation = &shown;
    clickCallback = std::move(onClick);
    // The tutorial names these slots without the prefix of the base look's.
    Show(VariantLook(shown), owned && shown.level() > 0 ? std::to_string(shown.level()) : "", shown.type());
}

void VariantItemSymbol::Show(const VariantLook& look, const std::string& level, const std::string& highlightKey) {
    if (LevelLabel) LevelLabel->SetText(level);
    UIUtils::SetImage(Image, look.image);
    UIUtils::SetImage(VariantIcon, look.icon);
    UIUtils::SetHighlightPath(node(), highlightKey);
}

void VariantItemSymbol::SetSelected(bool selected) { UIUtils::SetActiveIfExists(Selected, selected); }

void VariantItemSymbol::OnClick() {
    // A copy, because choosing a look can fill the slots anew.
    if (const Click callback = clickCallback) callback(*this);
}

void EntityVariantPanel::Describe(ComponentType<EntityVariantPanel>& type) {
    using Self = EntityVariantPanel;
    type.Field("VariantTitle", &Self::VariantTitle);
    type.Field("VariantDesc", &Self::VariantDesc);
    type.Field("VariantDamageText", &Self::VariantDamageText);
    type.Field("VariantImage", &Self::VariantImage);
    type.Field("VariantIcon", &Self::VariantIcon);
    type.Field("Stars", &Self::Stars);
    type.Field("UpgradeButton", &Self::UpgradeButton);
    type.Field("SidePopupHolder", &Self::SidePopupHolder);
    type.Field("SidePopupLabel", &Self::SidePopupLabel);
    type.Field("Grid", &Self::Grid);
    type.Handler("OnFullyShown", &Self::OnFullyShown);
}

// The popup stays hidden until a driver has something to put in it.
void EntityVariantPanel::WhenCreated() { UIUtils::SetActiveIfExists(SidePopupHolder, false); }

void EntityVariantPanel::Populate(const EntityTemplate& entityTemplate, const Variations& variations,
                                  EntityVariantOwnedHandle isOwned, SelectionHandler onSelected) {
    template_ = &entityTemplate;
    // The test is moved into the member here, so the loop below must call OwnedHandler and no
    // longer isOwned.
    OwnedHandler = std::move(isOwned);
    OnVariantSelected = std::move(onSelected);
    // One slot more than there are variations, for the base look: 3 variations need 4 slots. Slots
    // are reused and not removed, so a later call with 2 hides the fourth.
    while (panels.size() <= variations.size()) {
        panels.emplace_back(UIUtils::AddChild<VariantItemSymbol>(Grid, "UI/Symbols/slots/VariantItemSymbol"));
    }
    for (std::size_t i = 0; i < panels.size(); ++i) panels[i]->node().SetActive(i <= variations.size());

    const auto click = [this](const VariantItemSymbol& slot) { OnVariantSlotClicked(slot); };
    panels.front()->SetFromTemplate(entityTemplate, click);
    for (std::size_t i = 0; i < variations.size(); ++i) {
        panels[i + 1]->SetFromVariation(*variations[i], OwnedHandler(variations[i]), click);
    }
    Grid->Reposition();
}

void EntityVariantPanel::OnVariantSlotClicked(const VariantItemSymbol& slot) {
    // The handler is copied before the call, because the driver may call Populate from inside it,
    // which would replace the function while it runs.
    if (const SelectionHandler handler = OnVariantSelected) handler(slot.variation);
}

// Needs an earlier Populate. Variation may be null for the base look, and top is then null too in
// the building's driver.
void EntityVariantPanel::SetActiveVarient(const Variation* variation, const Variation* top) {
    SelectedVariation = variation;
    const VariantLook look = VariantLook::Of(*template_, variation);
    UIUtils::SetText(VariantTitle, look.Name());
    UIUtils::SetText(VariantDesc, look.Description());
    UIUtils::SetText(VariantDamageText, look.Ability());
    UIUtils::SetImage(VariantImage, look.image);
    UIUtils::SetImage(VariantIcon, look.icon);

    const bool owned = variation && OwnedHandler(variation);
    // An owned look at level 2 of 5 gives 2 and 5, the same look not owned gives 0 and 5, and the
    // base look gives 0 and 0.
    Stars->Set(owned ? variation->level() : 0, variation && top ? top->level() : 0);
    // Only an owned look at its top level and the base look cannot rise. A look not yet owned can,
    // even if its first level is also its top.
    const bool canRise = variation && !(owned && variation == top);
    // This is the general state; a driver that knows more calls SetButton afterwards to replace
    // it.
    SetButton(canRise, Lang::GetString(canRise ? "TEXT_UPGRADE" : "Max Upgrade Level Reached"));

    for (const auto& slot : panels) slot->SetSelected(slot->variation == variation);
    // Until then the selection is only stored, and OnFullyShown reports it.
    if (!fullyShown) return;
    GameManager::instance().navigation->SetContext(StateContext::variants,
                                                   variation ? std::optional(variation->type()) : std::nullopt);
}

void EntityVariantPanel::SetButton(bool enabled, const std::string& text) {
    UpgradeButton->SetText(text);
    UpgradeButton->SetEnabled(enabled);
}

void EntityVariantPanel::OnFullyShown() {
    // Set before the test below, so that a panel filled only after it was shown still reports its
    // first selection through SetActiveVarient.
    fullyShown = true;
    if (!template_) return;
    GameManager::instance().navigation->SetContext(StateContext::variants,
                                                   SelectedVariation ? SelectedVariation->type() : template_->type);
}

}  // namespace bramble
