#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/scene/Geometry.h"

namespace bramble {

class EntityTemplate;
class Texture;

/// The picture of what a node unlocks, as a texture and a region of it in pixels. Its user calls `Clear` when done.
class MapNodeUnlockTexture {
public:
    void SetTemplate(const EntityTemplate* unlocked) { template_ = unlocked; }
    /// "Atlas.Sprite". A path that names no sprite changes nothing.
    void SetImagePath(const std::string& path);
    /// A building is rendered anew at each call.
    std::shared_ptr<Texture> GetWholeTexture();
    Rect GetRegion() const;
    /// Gives a rendered portrait back to the pool.
    void Clear();

private:
    const EntityTemplate* template_ = nullptr;
    std::shared_ptr<Texture> texture;
    std::optional<Rect> cachedRegion;
};

}  // namespace bramble
