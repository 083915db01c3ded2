/*
 * Turns positions in the AtlasNames list into z values, and pads into widget depths. The GetZ
 * overloads for pads and atlases search the list through FindZ, which hands the index found to
 * GetZOfIndex. The overload for nodes first decides by the node's components which of these rules
 * applies.
 */
#include "ui/layering/UILayeringLaw.h"

#include <algorithm>
#include "foundation/AppWide.h"
#include "foundation/Rounding.h"
#include "platform/render/Atlas.h"
#include "platform/scene/ComponentType.h"
#include "platform/scene/ViewAsset.h"
#include "platform/widgets/LabelWidget.h"
#include "platform/widgets/SpriteWidget.h"
#include "platform/widgets/TextureWidget.h"

namespace bramble {
namespace {

// The pointer leads either to the asset's component or to the member beside it, so a copy of this
// struct would point into the original.
struct SharedLaw {
    SharedLaw() {
        const ViewAsset* asset = ViewAsset::Load(UILayeringLaw::ResPath);
        if (const auto* found = asset ? asset->Get<UILayeringLaw>() : nullptr) law = found;
    }

    UILayeringLaw empty;
    const UILayeringLaw* law = &empty;
};

}  // namespace

std::span<const EnumEntry<UILayeringPad>> EnumTable(UILayeringPad) {
    using enum UILayeringPad;
    static constexpr EnumEntry<UILayeringPad> table[] = {{Bottom, "Bottom"},   {Bottom2, "Bottom2"}, {Middle, "Middle"},
                                                         {Middle2, "Middle2"}, {Middle3, "Middle3"}, {Top, "Top"},
                                                         {Top2, "Top2"},       {Text, "Text"}};
    // The span doesn't own its entries; the table has to be static to outlive the call.
    return table;
}

BRAMBLE_COMPONENT(UILayeringLaw);
BRAMBLE_COMPONENT(UILayeringLawImmune);
BRAMBLE_COMPONENT(UIZSortingFlag);

void UILayeringLaw::Describe(ComponentType<UILayeringLaw>& type) {
    type.Field("AtlasNames", &UILayeringLaw::AtlasNames);
}

const UILayeringLaw& UILayeringLaw::Shared() { return *AppWide<SharedLaw>::Get().law; }

// Each later entry gets a z lower by 1: index 0 gives 2, index 1 gives 1 and index 5 gives -3.
float UILayeringLaw::GetZOfIndex(int index) { return RoundHalfEven(Z_Add + Z_Multiplier * static_cast<float>(index)); }

int UILayeringLaw::GetUIWidgetDepth(UILayeringPad layer) {
    const auto scaled = [](UILayeringPad pad) {
        return RoundHalfEvenToInt(static_cast<float>(pad) * Depth_Multiplier);
    };
    // Depth is counted from Middle, which gets 0: Top gives 250 - 125 = 125 and Bottom gives 50 -
    // 125 = -75.
    return scaled(layer) - scaled(UILayeringPad::Middle);
}

std::optional<float> UILayeringLaw::FindZ(const std::string& entry) const {
    const auto found = std::find(AtlasNames.begin(), AtlasNames.end(), entry);
    if (found == AtlasNames.end()) return std::nullopt;
    return GetZOfIndex(static_cast<int>(found - AtlasNames.begin()));
}

float UILayeringLaw::GetZ(UILayeringPad layer) const { return FindZ("-" + EnumText(layer)).value_or(0); }

// An atlas that isn't listed takes the z of the Middle pad, and 0 if that isn't listed either.
float UILayeringLaw::GetZ(const Atlas& atlas) const { return FindZ(atlas.name).value_or(GetZ(UILayeringPad::Middle)); }

float UILayeringLaw::GetZ(const Node& go) const {
    const float own = go.LocalPosition().z;
    if (go.Get<UILayeringImmune>()) return own;
    // A sprite without an atlas falls through to the tests below, and the node ends at 0 if it has
    // neither a texture nor a label.
    if (const auto* sprite = go.Get<SpriteWidget>(); sprite && sprite->atlas) return GetZ(*sprite->atlas);
    if (go.Get<TextureWidget>()) {
        const float middle = GetZ(UILayeringPad::Middle);
        return middle <= own && own <= GetZ(UILayeringPad::Middle3) ? own : middle;
    }
    return go.Get<LabelWidget>() ? GetZ(UILayeringPad::Text) : 0;
}

}  // namespace bramble
