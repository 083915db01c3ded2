#pragma once

#include <optional>

#include "platform/render/Atlas.h"
#include "platform/render/Drawable.h"

namespace bramble {

/// A sprite in the x-y plane of its node, at 69 pixels a unit. <Sprite> in view assets.
class WorldSprite : public Drawable {
public:
    static void Describe(ComponentType<WorldSprite>& type);

    /// "name" in the present collection, or "Atlas.name". An unknown name shows nothing and answers false.
    bool SetSprite(std::string_view name);
    bool SetSprite(const Atlas& from, std::string_view name);
    void SetSprite(const AtlasSprite* shown) { sprite = shown; }
    /// Shows a whole texture. The anchor is a fraction of it from the bottom left corner.
    void SetTexture(std::shared_ptr<Texture> texture, Vector2 anchor);
    const AtlasSprite* CurrentSprite() const { return sprite; }
    std::string SpriteName() const { return sprite ? sprite->name : std::string(); }
    const Atlas& Collection() const { return collection ? *collection : Atlas::World(); }

    /// In the node's space, with the sprite's own scale.
    Rect Bounds() const;
    /// The middle of the sprite on its texture, y from the bottom, as shaders take it.
    Vector2 TextureCentre() const;

    void Draw(DrawList& list) override;

    /// None is the world collection.
    const Atlas* collection = nullptr;
    /// Multiplies the picture, and may exceed 1.
    Color color = Color::White();
    /// Not inherited by children; a negative x mirrors.
    Vector3 scale{1, 1, 1};
    /// Hides the picture while the component, such as an animator, runs on.
    bool visible = true;

private:
    Rect Area() const;

    const AtlasSprite* sprite = nullptr;
    std::shared_ptr<Atlas> ownCollection;
};

}  // namespace bramble
