#pragma once

#include <string>
#include <vector>

#include "foundation/Event.h"
#include "platform/scene/Component.h"

namespace bramble {

class LabelWidget;
class ViewAsset;

/// Shows one of a list of names; a click drops the list down to choose from.
class DropList : public Component {
public:
    static void Describe(ComponentType<DropList>& type);

    std::vector<std::string> items;
    Ref<LabelWidget> label;
    /// Made once for each item; its first label shows the name.
    const ViewAsset* rowAsset = nullptr;
    float rowHeight = 40;
    /// Raised for every change, also one made by code.
    Event<const std::string&> onChange;
    MessageTarget changeMessage;

    const std::string& Selection() const { return selection; }
    void SetSelection(std::string item);

protected:
    void WhenCreated() override;
    void WhenDisabled() override { Close(); }

private:
    void Open();
    void Close();

    std::string selection;
    Ref<Node> dropped;
};

}  // namespace bramble
