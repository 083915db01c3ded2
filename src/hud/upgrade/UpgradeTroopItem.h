#pragma once

#include "ui/UiFwd.h"

namespace bramble {

class UpgradeTroopItem;

using ItemClicked = std::function<void(UpgradeTroopItem&)>;

/// A troop as a choice in a list of research; the view is "UI/UpgradeTroopItem".
class UpgradeTroopItem : public Component {
public:
    static void Describe(ComponentType<UpgradeTroopItem>& type);

    void SetTemplate(const TroopTemplate& troop, ItemClicked onClick, bool inResearch);
    const TroopTemplate* Template() const { return _template; }

    Ref<LabelWidget> label;
    Ref<SimpleLabelSymbol> levelSymbol;
    Ref<ButtonWidget> button;
    /// These three are found by their names unless the view sets them.
    Ref<Node> upgradingIndicator, highlightSprite;
    Ref<ScaleToFitUISprite> placeholder;

protected:
    void WhenCreated() override;

private:
    void OnClick();

    ItemClicked onClicked;
    const TroopTemplate* _template = nullptr;
};

}  // namespace bramble
