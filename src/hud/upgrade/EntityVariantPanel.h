#pragma once

#include "ui/root/GameUiPanel.h"
#include "ui/symbols/SymbolDefinition.h"

namespace bramble {

struct VariantLook;

/// One look in the variant panel.
class VariantItemSymbol : public SymbolDefinition {
public:
    using Variation = EntityVariationTemplateWrapper;
    using Click = std::function<void(VariantItemSymbol&)>;

    static void Describe(ComponentType<VariantItemSymbol>& type);

    /// Makes it the slot of the base look.
    virtual void SetFromTemplate(const EntityTemplate& entityTemplate, Click onClick);
    virtual void SetFromVariation(const Variation& shown, bool owned, Click onClick);
    void SetSelected(bool selected);

    Ref<UIImageWithPathSymbol> Image, VariantIcon;
    Ref<SimpleLabelSymbol> LevelLabel;
    Ref<Node> Selected;
    const Variation* variation = nullptr;

private:
    void Show(const VariantLook& look, const std::string& level, const std::string& highlightKey);
    void OnClick();

    Click clickCallback;
};

/// The looks that a building or troop can take; a null variation is the base look. The opener adds a driver to the
/// same node (BuildingVariantPanel or TroopVariantPanel), which fills it, answers its button and closes it.
class EntityVariantPanel : public GameUiPanel {
public:
    using Variation = EntityVariationTemplateWrapper;
    using Variations = std::vector<const Variation*>;
    using EntityVariantOwnedHandle = std::function<bool(const Variation*)>;
    using SelectionHandler = std::function<void(const Variation*)>;

    static constexpr char kViewAsset[] = "UI/EntityVariantPanel";

    static void Describe(ComponentType<EntityVariantPanel>& type);

    void Populate(const EntityTemplate& entityTemplate, const Variations& variations, EntityVariantOwnedHandle isOwned,
                  SelectionHandler onSelected);
    void SetActiveVarient(const Variation* variation, const Variation* top);
    const Variation* GetActiveVariation() const { return SelectedVariation; }
    void SetButton(bool enabled, const std::string& text);

    Ref<LabelWidget> VariantTitle, VariantDesc, VariantDamageText, SidePopupLabel;
    Ref<UIImageWithPathSymbol> VariantImage, VariantIcon;
    Ref<StarLevelsSymbol> Stars;
    Ref<SimpleButtonSymbol> UpgradeButton;
    /// Floats over the building.
    Ref<Node> SidePopupHolder;
    Ref<GridLayout> Grid;
    const Variation* SelectedVariation = nullptr;
    /// The base look, then the variations in their order.
    std::vector<Ref<VariantItemSymbol>> panels;

protected:
    void WhenCreated() override;

private:
    void OnFullyShown();
    void OnVariantSlotClicked(const VariantItemSymbol& slot);

    SelectionHandler OnVariantSelected;
    EntityVariantOwnedHandle OwnedHandler;
    const EntityTemplate* template_ = nullptr;
    bool fullyShown = false;
};

}  // namespace bramble
