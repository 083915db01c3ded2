#pragma once

#include <memory>
#include <string>

namespace bramble {

class Texture;

/// A picture and its optional mask, as loaded by path. Its user calls `Destroy` when done with it.
struct JPGAlphaTexture {
    /// Lets go of the pictures, into the pool when the content asks for one.
    void Destroy();
    void Pool() const;
    void Reset();
    bool CanResize() const { return CanDestroy; }
    /// Once: a pair that comes back from the pool is small already.
    void Resize(float scale);

    std::shared_ptr<Texture> MainTexture;
    std::shared_ptr<Texture> AlphaTexture;
    /// False for pictures that are shared with others.
    bool CanDestroy = false;
    /// What `Resize` has made of it.
    float resizedBy = 1;
    std::string path;
};

}  // namespace bramble
