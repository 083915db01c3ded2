#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/EnumNames.h"
#include "platform/render/Texture.h"
#include "platform/scene/Geometry.h"

namespace bramble {

/// Logical pixels of world art in one world unit.
inline constexpr float pixelsPerUnit = 69;

struct AtlasSprite {
    std::string name;
    /// The page that it lies on; an atlas has many.
    std::shared_ptr<Texture> texture;
    /// In texture pixels, y from the top. `inner` is the part that stretches when the sprite is sliced.
    Rect outer, inner;
    /// In logical pixels, which are UI units.
    Vector2 size;
    /// The origin, in logical pixels from the bottom left corner.
    Vector2 anchor;

    /// `outer` and `inner` as fractions of the texture, y from the top.
    Rect OuterUv() const { return ToUv(outer); }
    Rect InnerUv() const { return ToUv(inner); }
    /// The fixed borders in logical pixels: x left, y top, z right, w bottom.
    Vector4 Borders() const;

private:
    Rect ToUv(const Rect& rect) const;
};

BRAMBLE_NAMED_ENUM(ClipWrap, Loop, Once, PingPong);

struct SpriteClip {
    struct Frame {
        const AtlasSprite* sprite = nullptr;
        std::string event;
    };

    std::string name;
    float fps = 12;
    ClipWrap wrap = ClipWrap::Loop;
    std::vector<Frame> frames;
};

/// Named sprites and their clips, baked from one folder of assets/art/atlases. It serves as a UI atlas, a world sprite
/// collection and a clip library. Built-in atlases live as long as the application.
class Atlas {
public:
    /// None when there is no such atlas. "WorldAnimations" is another name for "WorldSprites".
    static const Atlas* Find(std::string_view name);
    /// The sprite of a path "Atlas.Sprite"; a miss is reported to MissingAssets.
    static const AtlasSprite* SpriteAtPath(std::string_view path);
    static std::vector<std::string> AllNames();
    /// "WorldSprites"; empty when there is no world art.
    static const Atlas& World();
    /// One sprite that covers the texture. The anchor is a fraction of it from the bottom left corner.
    static std::shared_ptr<Atlas> OfTexture(std::shared_ptr<Texture> texture, Vector2 anchor);

    std::string name;
    /// When set, every look-up is answered by this atlas instead.
    const Atlas* replacement = nullptr;

    bool HasSprite(std::string_view sprite) const { return Source().sprites.contains(sprite); }
    bool HasClip(std::string_view clip) const { return Source().clips.contains(clip); }
    /// None for an unknown name, which is reported to MissingAssets unless it is empty.
    const AtlasSprite* GetSprite(std::string_view sprite) const;
    const SpriteClip* GetClip(std::string_view clip) const;

    std::map<std::string, AtlasSprite, std::less<>> sprites;
    std::map<std::string, SpriteClip, std::less<>> clips;

private:
    const Atlas& Source() const { return replacement ? replacement->Source() : *this; }
};

}  // namespace bramble
