#pragma once

#include <functional>
#include <string>
#include <vector>

#include "foundation/Color.h"
#include "platform/scene/Component.h"
#include "ui/UiFwd.h"

namespace bramble {

class Widget;

/// One thing for sale, on its card.
class ShopItem : public Component {
public:
    using Action = std::function<void()>;

    static void Describe(ComponentType<ShopItem>& type);

    /// The actions close the whole shop, and refresh every item of the row.
    void SetUpShopItem(Action closeShop, Action refreshRow);
    virtual void Refresh() = 0;
    /// The buy button.
    virtual void OnClick() { ClosePanel(); }

protected:
    void ClosePanel() const;
    void RefreshPanel() const;
    void ToggleEnabled(bool enabled);
    /// The banner's two lines; an empty text hides it. A level above 0 stands beside the second line.
    void SetCrossBannerTexts(const std::string& text, int level = 0, bool isCastleLevel = false);

    Ref<LabelWidget> label, descLabel;
    Ref<CurrencyButtonSymbol> buyButton;

private:
    Action close, refreshCallback;
    Ref<Node> CrosBannerHolder;
    Ref<LabelWidget> RequirementTopLabel, RequirementBottomLabel, RequirementCastleLabel;
    Ref<SimpleLabelSymbol> RequirementCastleLevel, RequirementHonourLevel;
    Color EnabledColor = Color::White();
    Color DisabledColor = Color::Grey();
    std::vector<Ref<Widget>> ToApplyEnableDisableColorTint;
    Ref<Node> EnabledHolder, DisabledHolder;
};

}  // namespace bramble
