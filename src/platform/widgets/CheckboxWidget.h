#pragma once

#include "foundation/Event.h"
#include "platform/scene/Component.h"

namespace bramble {

/// A box that a click ticks and clears. The node is given a hit box if it has none.
class CheckboxWidget : public Component {
public:
    static void Describe(ComponentType<CheckboxWidget>& type);

    /// Active while the box is ticked.
    Ref<Node> checkMark;
    /// Of the boxes below this node that name it, only one is ticked, and a click never clears it.
    Ref<Node> radioGroup;
    /// Raised for every change, also one made by code.
    Event<bool> onChange;
    MessageTarget changeMessage;

    bool IsChecked() const { return checked; }
    void SetChecked(bool value);

protected:
    void WhenCreated() override;

private:
    void OnClick();
    void ClearRivals();

    bool checked = false;
};

}  // namespace bramble
