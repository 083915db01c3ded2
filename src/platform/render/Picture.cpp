/*
 * Draws one texture as a single quad, either in the node's plane or over the whole render target.
 * Draw works out the texture window from tiling and scroll first, and the full-screen, rectangular
 * and diamond forms all use it.
 */
#include "platform/render/Picture.h"

#include <cmath>

#include "foundation/Time.h"
#include "platform/render/Atlas.h"
#include "platform/scene/ComponentType.h"

namespace bramble {

BRAMBLE_COMPONENT(Picture);

void Picture::Describe(ComponentType<Picture>& type) {
    type.OwnNode();
    type.Attribute<std::shared_ptr<Texture>>("texture", &Picture::SetTexture);
    type.Field("size", &Picture::size);
    type.Field("pivot", &Picture::pivot);
    type.Field("color", &Picture::color);
    type.Attribute<float>("alpha", [](Picture& self, float alpha) { self.color.a = alpha; });
    type.Field("tiling", &Picture::tiling);
    type.Field("scroll", &Picture::scroll);
    type.Field("fullScreen", &Picture::fullScreen);
    type.Field("diamond", &Picture::diamond);
}

void Picture::Draw(DrawList& list) {
    Texture* texture = GetTexture();
    if (!texture) return;
    // The remainder is taken before narrowing to float, so sliding stays smooth however long the
    // clock has run.
    const auto slid = [](float speed) { return static_cast<float>(std::fmod(Time::Now() * speed, 1)); };
    const Rect uv{-slid(scroll.x), slid(scroll.y), tiling.x, tiling.y};
    // Coordinates leave the range 0 to 1 here. The flag belongs to the texture, so others that
    // draw it see it too.
    if (tiling != Vector2::One() || scroll != Vector2{}) texture->repeats = true;

    const Paint paint{texture, material.get()};
    if (fullScreen)
        return list.AddQuad(list.PixelsToWorld(), {0, 0, list.TargetSize().x, list.TargetSize().y}, uv, color, paint);

    const Vector2 pixels{static_cast<float>(texture->Width()), static_cast<float>(texture->Height())};
    // Only a size of zero both ways counts as unset. At 69 pixels a unit, 138 pixels of density 2
    // make 1 unit.
    const Vector2 extent = size != Vector2{} ? size : pixels / (texture->density * pixelsPerUnit);
    if (!diamond) {
        return list.AddQuad(node().ToWorld(), {-pivot.x * extent.x, -pivot.y * extent.y, extent.x, extent.y}, uv, color,
                            paint);
    }
    const auto corner = [&](float x, float y) {
        // Texture rows run downwards while y runs up, hence the subtraction from MaxY.
        return Vertex{
            Vector2::Scale(Vector2{x, y} - pivot, extent), {uv.x + x * uv.width, uv.MaxY() - y * uv.height}, color};
    };
    const Vertex corners[] = {corner(0, 0.5f), corner(0.5f, 1), corner(1, 0.5f), corner(0.5f, 0)};
    list.AddQuads(node().ToWorld(), corners, paint);
}

}  // namespace bramble
