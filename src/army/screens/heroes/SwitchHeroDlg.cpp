/*
 * Lists the player's heroes in a dialog and passes the chosen one to a hero building.
 * PopulateTable sorts the heroes, creates one item for each and gives it a callback; a click on an
 * item runs that callback, which selects the hero in the building and closes the dialog. Each item
 * reads its hero's texts and active state when SetHero is called, and its timers through
 * UpdateTimers.
 */
#include "army/screens/heroes/SwitchHeroDlg.h"

#include "app/GameManager.h"
#include "army/heroes/HeroBuildingComponent.h"
#include "army/heroes/OwnedHero.h"
#include "army/screens/ArmyDisplay.h"
#include "config/TroopTemplate.h"
#include "profile/UserProfile.h"
#include "ui/Ui.h"
#include "ui/widgets/SmallWidgets.h"

namespace bramble {
namespace {

// A hero whose troop the content lacks goes last: equal to every hero, it would make an order the sort cannot follow.
bool IsListedBefore(const OwnedHero* a, const OwnedHero* b) {
    const TroopTemplate* first = a->GetTroopTemplate();
    const TroopTemplate* second = b->GetTroopTemplate();
    // With a as a known troop and b as an unknown one this is true, and the other way round it is
    // false. Two unknown ones give false both ways, so they count as equal.
    return first && (!second || first->Sort(*second) < 0);
}

void ShowTimer(const Ref<LabelWidget>& label, const std::string& key, TimeSpan left) {
    // A time of zero or less clears the label, so a finished timer leaves no text behind.
    UIUtils::SetLabel(label, left > TimeSpan() ? TextWithTime(key, left) : "");
}

}  // namespace

BRAMBLE_COMPONENT(SwitchHeroItem);

void SwitchHeroItem::Describe(ComponentType<SwitchHeroItem>& type) {
    type.Field("Image", &SwitchHeroItem::Image);
    type.Field("NameLabel", &SwitchHeroItem::NameLabel);
    type.Field("DescriptionLabel", &SwitchHeroItem::DescriptionLabel);
    type.Field("RechargeLabel", &SwitchHeroItem::RechargeLabel);
    type.Field("UpgradeLabel", &SwitchHeroItem::UpgradeLabel);
    type.Field("SelectedArea", &SwitchHeroItem::SelectedArea);
    type.Field("SelectableArea", &SwitchHeroItem::SelectableArea);
    type.Handler("OnClaimClicked", &SwitchHeroItem::OnClaimClicked);
}

void SwitchHeroItem::SetHero(OwnedHero& shown, SelectAction select) {
    hero = shown;
    onSelect = std::move(select);
    // Both updates read hero, so it has to be assigned first.
    UpdateFields();
    UpdateTimers();
}

void SwitchHeroItem::UpdateFields() {
    const TroopTemplate* troop = hero->GetTroopTemplate();
    // Without a template the item keeps the texts, image and areas it was created with.
    if (!troop) return;
    NameLabel->text = troop->GetLocalName();
    DescriptionLabel->text = troop->GetLocalDesc();
    if (troop->HasTag(EntityTemplateTags::smallTroopInfoImage)) {
        // This halves the present size, not a stored one, so a second call on the same item would
        // shrink the image again. PopulateTable calls SetHero once on each new item.
        Image->Width /= 2;
        Image->Height /= 2;
    }
    Image->SetPath(troop->uiImage());
    const bool active = GameManager::profile()->IsOwnedHeroActive(*hero);
    // The active hero shows the selected area and the others the selectable one, never both.
    SelectedArea->SetActive(active);
    SelectableArea->SetActive(!active);
}

void SwitchHeroItem::UpdateTimers() {
    if (!hero) return;
    ShowTimer(RechargeLabel, "hero-select-recharge-time", hero->GetTimeUntilRecharge());
    ShowTimer(UpgradeLabel, "hero-select-upgrade-time", hero->GetTimeUntilFinishedUpgrade());
}

void SwitchHeroItem::OnClaimClicked() {
    if (onSelect) onSelect(hero.Get());
}

BRAMBLE_COMPONENT(SwitchHeroDlg);

void SwitchHeroDlg::Describe(ComponentType<SwitchHeroDlg>& type) { type.Field("table", &SwitchHeroDlg::table); }

SwitchHeroDlg* SwitchHeroDlg::AddToRootUI(HeroBuildingComponent* building) {
    auto* dialog = RootUI::Queue<SwitchHeroDlg>("UI/SwitchHeroDlg");
    if (dialog) dialog->PopulateTable(building);
    return dialog;
}

void SwitchHeroDlg::PopulateTable(HeroBuildingComponent* toFill) {
    building = toFill;
    auto heroes = GameManager::profile()->GetAllHeroes();
    // Heroes that compare as equal, including those without a template, keep the profile's order.
    std::ranges::stable_sort(heroes, IsListedBefore);
    int index = 0;
    for (OwnedHero* hero : heroes) {
        auto* item = UIUtils::AddChild<SwitchHeroItem>(table, "UI/SwitchHeroItem");
        // The callback captures this dialog, so Guarded ties it to the dialog's lifetime.
        item->SetHero(*hero, Guarded(this, [this](OwnedHero* chosen) { SelectCallback(chosen); }));
        if (auto* stripes = item->node().Get<CellBackgroundAlternater>()) stripes->SetListIndex(index++);
        item->node().name = "Hero" + std::to_string(index);
    }
    table->Reposition();
}

void SwitchHeroDlg::SelectCallback(OwnedHero* hero) {
    // The dialog closes even when there is no building or hero to act on, in which case nothing is
    // selected.
    if (hero && building) building->SelectHero(hero);
    Close();
}

}  // namespace bramble
