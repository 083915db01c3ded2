/*
 * Shows one kind of building in a slot, with its name, picture, count and level, and passes
 * presses on to OnClicked. SetTemplate() fills the slot, or empties it when given null. The id
 * records which of the two holds, and OnPress() goes by it.
 */
#include "village/screens/editing/EditModeBuildingItem.h"

#include "config/BuildingTemplate.h"
#include "ui/Ui.h"
#include "ui/symbols/ItemPortraitSymbol.h"

namespace bramble {

BRAMBLE_COMPONENT(EditModeBuildingItem);

void EditModeBuildingItem::Describe(ComponentType<EditModeBuildingItem>& type) {
    type.Field("nameLabel", &EditModeBuildingItem::nameLabel);
    type.Field("countLabel", &EditModeBuildingItem::countLabel);
    type.Field("levelLabel", &EditModeBuildingItem::levelLabel);
    type.Field("activeGO", &EditModeBuildingItem::activeGO);
    type.Field("normalBackgroundGO", &EditModeBuildingItem::normalBackgroundGO);
    type.Field("Image", &EditModeBuildingItem::Image);
    type.Handler("OnSlotPressed", &EditModeBuildingItem::OnPress);
}

void EditModeBuildingItem::SetTemplate(const BuildingTemplate* held, int count) {
    // This is stored before the test for null, so that an emptied slot does not go on pointing at
    // its former building.
    template_ = held;
    if (!held) return SetEmptyTemplate();
    id = held->id;
    ShowContent(true);
    UIUtils::SetText(nameLabel, held->GetLocalNameWithLevel());
    Image->SetTemplate(held);
    UpdateCount(count);
    levelLabel->SetText(std::to_string(held->level()));
}

void EditModeBuildingItem::SetEmptyTemplate() {
    id.clear();
    ShowContent(false);
}

void EditModeBuildingItem::ShowContent(bool shown) {
    UIUtils::SetActiveIfExists(nameLabel, shown);
    UIUtils::SetActiveIfExists(countLabel, shown);
    UIUtils::SetActiveIfExists(Image, shown);
}

void EditModeBuildingItem::UpdateCount(int newCount) { UIUtils::SetText(countLabel, std::to_string(newCount)); }

void EditModeBuildingItem::Selected() { UIUtils::SetActiveIfExists(activeGO, true); }

void EditModeBuildingItem::Deselected() { UIUtils::SetActiveIfExists(activeGO, false); }

void EditModeBuildingItem::OnPress() {
    // Clearing the id is what makes an empty slot deaf to presses, even with a handler attached.
    if (OnClicked && !id.empty()) OnClicked(*this);
}

}  // namespace bramble
