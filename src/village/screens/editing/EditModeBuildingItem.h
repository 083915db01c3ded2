#pragma once

#include <functional>
#include <string>

#include "platform/scene/Component.h"
#include "ui/UiFwd.h"

namespace bramble {

class EditModeBuildingItem;
using EditModeBuildingItemClicked = std::function<void(EditModeBuildingItem& slot)>;

/// A slot of the holding area: one kind of building, and how many of it are off the map.
class EditModeBuildingItem : public Component {
public:
    static void Describe(ComponentType<EditModeBuildingItem>& type);

    void SetTemplate(const BuildingTemplate* held, int count);
    void SetEmptyTemplate();
    void UpdateCount(int newCount);
    void Selected();
    void Deselected();

    /// Called when the finger comes down, so that the same press can drag the building out.
    EditModeBuildingItemClicked OnClicked;
    const BuildingTemplate* template_ = nullptr;
    /// Empty for a free slot.
    std::string id;

protected:
    void WhenCreated() override { Deselected(); }

private:
    void OnPress();
    void ShowContent(bool shown);

    Ref<LabelWidget> nameLabel, countLabel;
    Ref<SimpleLabelSymbol> levelLabel;
    Ref<Node> activeGO, normalBackgroundGO;
    Ref<ItemPortraitSymbol> Image;
};

}  // namespace bramble
