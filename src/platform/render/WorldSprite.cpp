/*
 * Resolves a name, an atlas sprite or a whole texture to one sprite pointer and draws it as a quad
 * around the node. Drawing and measuring both start from that pointer, and null means that there
 * is nothing to show.
 */
#include "platform/render/WorldSprite.h"

#include <cmath>

#include "platform/scene/ComponentType.h"

namespace bramble {

BRAMBLE_COMPONENT(WorldSprite);

void WorldSprite::Describe(ComponentType<WorldSprite>& type) {
    type.Tag("Sprite");
    type.OwnNode();
    type.Field("collection", &WorldSprite::collection);
    // The name is looked up at once, so a collection that is set later does not change the sprite.
    type.Attribute<std::string>("sprite", [](WorldSprite& self, const std::string& name) { self.SetSprite(name); });
    type.Field("color", &WorldSprite::color);
    type.Attribute<float>("alpha", [](WorldSprite& self, float alpha) { self.color.a = alpha; });
    type.Field("spriteScale", &WorldSprite::scale);
    type.Field("visible", &WorldSprite::visible);
    type.State(&WorldSprite::sprite);
    // The sprite may point into this atlas, so a clone shares its ownership to keep the copied
    // pointer valid.
    type.State(&WorldSprite::ownCollection);
}

bool WorldSprite::SetSprite(std::string_view name) {
    // A dotted name is first tried whole in the present collection, and only then as an atlas
    // path.
    const bool isPath = name.find('.') != std::string_view::npos && !Collection().HasSprite(name);
    sprite = isPath ? Atlas::SpriteAtPath(name) : Collection().GetSprite(name);
    return sprite != nullptr;
}

bool WorldSprite::SetSprite(const Atlas& from, std::string_view name) {
    // This stays the collection for later lookups, even when the name is not found. It is not
    // owned, so the atlas must outlive its use here.
    collection = &from;
    return SetSprite(name);
}

void WorldSprite::SetTexture(std::shared_ptr<Texture> texture, Vector2 anchor) {
    ownCollection = texture ? Atlas::OfTexture(std::move(texture), anchor) : nullptr;
    sprite = ownCollection ? &ownCollection->sprites.begin()->second : nullptr;
}

/// Its width and height are negative where the sprite is mirrored.
Rect WorldSprite::Area() const {
    if (!sprite) return {};
    // At 69 pixels a unit, a sprite 138 wide with its anchor at 69 gets x = -1 and width 2. With a
    // scale of -1 that becomes x = 1 and width -2, which Bounds turns back into -1 and 2.
    const Vector2 unit = scale.XY() / pixelsPerUnit;
    return {-sprite->anchor.x * unit.x, -sprite->anchor.y * unit.y, sprite->size.x * unit.x, sprite->size.y * unit.y};
}

Rect WorldSprite::Bounds() const {
    const Rect area = Area();
    return {std::min(area.x, area.MaxX()), std::min(area.y, area.MaxY()), std::abs(area.width), std::abs(area.height)};
}

Vector2 WorldSprite::TextureCentre() const {
    const Rect uv = sprite ? sprite->OuterUv() : Rect{0, 0, 1, 1};
    // Flips y: a sprite in the top half of its texture, with uv.y 0 and height 0.5, has its centre
    // at 0.75.
    return {uv.x + uv.width / 2, 1 - uv.y - uv.height / 2};
}

void WorldSprite::Draw(DrawList& list) {
    if (!sprite || !visible) return;
    list.AddQuad(node().ToWorld(), Area(), sprite->OuterUv(), color, {sprite->texture.get(), material.get()});
}

}  // namespace bramble
