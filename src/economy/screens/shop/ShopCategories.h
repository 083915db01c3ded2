#pragma once

#include <optional>
#include <string>

#include "ui/UiFwd.h"
#include "ui/symbols/SymbolDefinition.h"

namespace bramble {

/// The categories that the code treats in a way of their own. The view asset of the list names all of them.
namespace ShopCategoryKeys {
inline constexpr char Shield[] = "catShield";
inline constexpr char Premium[] = "catPrem";
inline constexpr char Viral[] = "catViral";
inline constexpr char Decoration[] = "catDeco";
inline constexpr char BlackMarket[] = "catBlack";
}  // namespace ShopCategoryKeys

/// One card of the list.
class ShopCategory : public SymbolDefinition {
public:
    static void Describe(ComponentType<ShopCategory>& type);

    /// How many kinds of building the player could buy here, given the resources.
    int GetRoosterCount() const;

    /// Also the key of its title.
    std::string Category;

protected:
    void Start() override;
    void FrameStep() override;

private:
    Ref<SimpleLabelSymbol> InternalRooster;
    Ref<SimpleButtonSymbol> InternalButton;
    Ref<UIImageWithPathSymbol> InternalImage;
    std::string ImagePath;
    Ref<Node> OnClickCallbackTarget;
    std::optional<std::string> prevHighlight;
};

class ShopCategories : public Component {
public:
    static void Describe(ComponentType<ShopCategories>& type);

    /// Is sent "OnShopCategoryClicked" with the key.
    Ref<Node> OnShopCategoryCallbackTarget;

protected:
    void Start() override;

private:
    void OnShopCategoryClicked(ShopCategory* category);

    Ref<Node> ShieldCategory, ShieldComingSoon;
};

}  // namespace bramble
