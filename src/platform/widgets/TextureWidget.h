#pragma once

#include <memory>

#include "platform/widgets/Widget.h"

namespace bramble {

/// A whole texture: its own, or else its material's. With neither it draws nothing.
class TextureWidget : public Widget {
public:
    static void Describe(ComponentType<TextureWidget>& type);

    const std::shared_ptr<Texture>& MainTexture() const;
    void SetMainTexture(std::shared_ptr<Texture> picture);
    /// Pixel-perfect: the scale becomes the picture's own size.
    void SizeToPicture();

    /// The part that is shown, from the top left corner.
    Rect uv{0, 0, 1, 1};

protected:
    void Fill(DrawList& list, const WidgetLook& look) override;

private:
    std::shared_ptr<Texture> texture;
};

/// A rectangle of one colour.
class SolidWidget : public Widget {
public:
    static void Describe(ComponentType<SolidWidget>& type);

protected:
    void Fill(DrawList& list, const WidgetLook& look) override;
};

}  // namespace bramble
