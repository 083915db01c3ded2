/*
 * Keeps a ticked state, its mark and the rest of a radio group in step. Clicks and code both go
 * through SetChecked, which clears the rivals, stores the value, updates the mark and then tells
 * the listeners.
 */
#include "platform/widgets/CheckboxWidget.h"

#include "platform/scene/ComponentType.h"
#include "platform/widgets/HitBox.h"

namespace bramble {

BRAMBLE_COMPONENT(CheckboxWidget);

void CheckboxWidget::Describe(ComponentType<CheckboxWidget>& type) {
    type.Field("checkMark", &CheckboxWidget::checkMark);
    type.Field("group", &CheckboxWidget::radioGroup);
    type.Field("checked", &CheckboxWidget::checked);
    type.Field("onChange", &CheckboxWidget::changeMessage);
    type.Handler("OnClick", &CheckboxWidget::OnClick);
}

void CheckboxWidget::WhenCreated() {
    HitBox::EnsureOn(node());
    // SetChecked does nothing for an equal value, so the mark is matched to the loaded state here.
    if (checkMark) checkMark->SetActive(checked);
}

void CheckboxWidget::OnClick() {
    // In a group this always asks for true, so clicking the ticked box changes nothing.
    if (IsEnabled()) SetChecked(!checked || radioGroup);
}

void CheckboxWidget::SetChecked(bool value) {
    if (value == checked) return;
    // First, so that every handler sees at most one box of the group ticked.
    if (value) ClearRivals();
    checked = value;
    if (checkMark) checkMark->SetActive(value);
    onChange(value);
    if (changeMessage) changeMessage.Send(node(), value);
}

void CheckboxWidget::ClearRivals() {
    if (!radioGroup) return;
    for (CheckboxWidget* rival : radioGroup->GetAllInChildren<CheckboxWidget>(Search::IncludeInactive)) {
        // Rivals raise their own change events. The recursion stops there, since clearing a box
        // does not look for rivals.
        if (rival != this && rival->radioGroup == radioGroup) rival->SetChecked(false);
    }
}

}  // namespace bramble
