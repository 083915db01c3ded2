#pragma once

#include "platform/render/Drawable.h"
#include "platform/render/Texture.h"

namespace bramble {

/// A whole texture on a quad in the x-y plane of its node, or over the whole screen: grounds, stills and beams.
/// The texture is the material's main texture.
class Picture : public Drawable {
public:
    static void Describe(ComponentType<Picture>& type);

    void SetTexture(std::shared_ptr<Texture> texture) { OwnMaterial().mainTexture = std::move(texture); }
    Texture* GetTexture() const { return material ? material->mainTexture.get() : nullptr; }

    void Draw(DrawList& list) override;

    /// In the node's units. Zero takes the texture's logical size at 69 pixels a unit.
    Vector2 size;
    /// The node's origin, as a fraction of the quad from its bottom left corner.
    Vector2 pivot{0.5f, 0.5f};
    Color color = Color::White();
    /// How often the texture repeats across and up, and the repeats a second by which it slides.
    Vector2 tiling{1, 1};
    Vector2 scroll;
    bool fullScreen = false;
    /// Draws only the diamond between the middles of its edges, for a picture whose corners are empty.
    bool diamond = false;
};

}  // namespace bramble
