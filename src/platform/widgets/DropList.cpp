/*
 * Shows the selected name and, on a click, builds a temporary child node with one row for each
 * item. That node also carries a huge hit box, so a click outside the rows closes the list.
 * Choosing a row closes the list first and then sets the selection, which updates the label before
 * the listeners hear of it.
 */
#include "platform/widgets/DropList.h"

#include "platform/scene/ComponentType.h"
#include "platform/scene/ViewAsset.h"
#include "platform/widgets/Buttons.h"
#include "platform/widgets/HitBox.h"
#include "platform/widgets/LabelWidget.h"

namespace bramble {
namespace {

constexpr float inFront = -10;
constexpr Vector3 beyondTheScreen{10000, 10000, 0};

}  // namespace

BRAMBLE_COMPONENT(DropList);

void DropList::Describe(ComponentType<DropList>& type) {
    type.Field("items", &DropList::items);
    type.Field("selection", &DropList::selection);
    type.Field("label", &DropList::label);
    type.Field("rowAsset", &DropList::rowAsset);
    type.Field("rowHeight", &DropList::rowHeight);
    type.Field("onChange", &DropList::changeMessage);
    type.Handler("OnClick", &DropList::Open);
}

void DropList::WhenCreated() {
    HitBox::EnsureOn(node());
    // The first item becomes the default without raising a change.
    if (selection.empty() && !items.empty()) selection = items.front();
    if (label) label->text = selection;
}

void DropList::SetSelection(std::string item) {
    if (item == selection) return;
    selection = std::move(item);
    if (label) label->text = selection;
    onChange(selection);
    if (changeMessage) changeMessage.Send(node(), selection);
}

void DropList::Open() {
    // A list that is already open is not built a second time.
    if (dropped || !rowAsset || !IsEnabled()) return;
    dropped = node().AddChild("dropped");
    dropped->SetLocalZ(inFront);
    dropped->Add<HitBox>().size = beyondTheScreen;
    PointerEvents::Of(*dropped).onClick.Add(this, [this] { Close(); });

    float y = 0;
    for (const std::string& item : items) {
        Node& row = rowAsset->InstantiateUnder(*dropped);
        row.name = item;
        // Rows go downwards, starting one height below the node: -40, -80, -120 for a height of
        // 40.
        row.SetLocalY(y -= rowHeight);
        if (auto* caption = row.GetInChildren<LabelWidget>()) caption->text = item;
        // The name is captured by copy, so the row stays valid if items changes while the list is
        // open.
        PointerEvents::Of(row).onClick.Add(this, [this, item] {
            Close();
            SetSelection(item);
        });
    }
}

void DropList::Close() {
    // Also called when nothing is open, as when the component is disabled.
    if (dropped) dropped->Destroy();
    dropped = nullptr;
}

}  // namespace bramble
