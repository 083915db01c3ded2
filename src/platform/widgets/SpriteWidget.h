#pragma once

#include <string>

#include "platform/widgets/Widget.h"

namespace bramble {

class Atlas;
struct AtlasSprite;

/// What a fill amount below 1 does. `Horizontal` and `Vertical` cut the picture, from the left or the bottom;
/// `Shrink` squeezes it to the left, which keeps a bar's end round; `Radial` sweeps clockwise from the top.
BRAMBLE_NAMED_ENUM(FillStyle, Horizontal, Vertical, Shrink, Radial);

/// A picture from an atlas. An empty or unknown name draws nothing; changing the name does not resize.
class SpriteWidget : public Widget {
public:
    static void Describe(ComponentType<SpriteWidget>& type);

    const Atlas* atlas = nullptr;
    std::string spriteName;
    /// Whether the sprite's borders, if it has any, keep their size in units.
    bool sliced = true;
    float fillAmount = 1;
    FillStyle fillStyle = FillStyle::Horizontal;
    /// Fills from the other side.
    bool fillReversed = false;

    /// "Atlas.Sprite". A name with no dot stays in the present atlas.
    void SetPath(std::string_view path);
    const AtlasSprite* GetSprite() const;
    /// Pixel-perfect: the scale becomes the picture's own size.
    void SizeToPicture();
    /// The largest size of the picture's shape that fits the box.
    void FitInto(Vector2 box);

protected:
    void Fill(DrawList& list, const WidgetLook& look) override;

private:
    void SizeAsAuthored();
    Rect FilledPart(Rect rect) const;

    Vector2 authoredFit;
    // The last look-up, as a sprite is asked for every frame.
    mutable const Atlas* knownAtlas = nullptr;
    mutable const Atlas* knownReplacement = nullptr;
    mutable std::string knownName;
    mutable const AtlasSprite* known = nullptr;
};

}  // namespace bramble
