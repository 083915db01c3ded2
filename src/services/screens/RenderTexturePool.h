#pragma once

#include <memory>
#include <string>

namespace bramble {

class Texture;

/// Textures to draw into, reused by size.
struct RenderTexturePool {
    static std::shared_ptr<Texture> Get(int width, int height, const std::string& debugName = {});
    /// Discards what was drawn. Anything that did not come from the pool, null included, is left alone.
    static void Release(const std::shared_ptr<Texture>& rt);
    static bool IsInUse(const std::shared_ptr<Texture>& texture);
    /// The side of the square to use on this device for a picture wanted at `size` pixels.
    static int GetPreferedSize(int size);
    static std::string GetKey(int width, int height);
    static void Report();
};

}  // namespace bramble
