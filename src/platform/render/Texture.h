#pragma once

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/Image.h"

namespace bramble {

struct PageLayout;

/// A picture to draw with, or into. Files are decoded, and the GPU is touched, only when it is first drawn.
/// Texture coordinates run from the top left corner.
class Texture : public std::enable_shared_from_this<Texture> {
public:
    /// The built-in picture at a resource path without extension; none when it is missing. A picture is shared by
    /// everyone who holds it.
    static std::shared_ptr<Texture> Load(std::string_view path);
    /// From the bytes of a PNG or JPEG file; none when they are neither.
    static std::shared_ptr<Texture> Decode(std::string_view bytes);
    static std::shared_ptr<Texture> FromImage(Image image);
    static std::shared_ptr<Texture> Deferred(int width, int height, std::function<Image()> load);
    /// The PNG resource at a key without extension, decoded when first drawn, on any thread.
    static std::shared_ptr<Texture> DeferredPng(int width, int height, std::string key);
    /// Decodes side by side those of these textures that wait for their pictures, as many as fit in that many bytes
    /// (at least one), so that a screen that shows many for the first time waits less. Returns them, to be uploaded;
    /// with only one it is left to the upload.
    static std::vector<Texture*> LoadTogether(std::span<Texture* const> textures, std::size_t mostBytes);
    /// A transparent texture that cameras and blits can draw into.
    static std::shared_ptr<Texture> CreateTarget(int width, int height);
    static const std::shared_ptr<Texture>& White();

    Texture(int width, int height);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    std::string name;
    /// Tiles instead of clamping outside 0..1. Set these two before the first draw.
    bool repeats = false;
    bool mipmapped = false;
    /// Texture pixels for each logical pixel of the art.
    float density = 1;
    /// Set on an atlas page, whose sprites can then be drawn from PageCache's shared layers.
    std::shared_ptr<PageLayout> layout;

    int Width() const { return width; }
    int Height() const { return height; }
    /// Of a texture array; 0 for a plain texture.
    int LayerCount() const { return layers; }

    void SetImage(Image image);
    /// Overwrites the rectangle whose top left corner is (x, y).
    void Write(int x, int y, const Image& patch);
    void Resize(int newWidth, int newHeight);
    /// Makes it transparent again and gives its memory on the GPU back.
    void Discard();
    /// Whether the GPU holds something that was drawn there.
    bool WasDrawnInto() const { return drawnInto; }
    /// The present pixels, read back from the GPU if they were drawn there.
    Image ReadPixels();
    /// The same, decoded again if need be; pixels that can be loaded again are handed over, not kept here.
    Image CopyPixels();

private:
    friend class Gpu;

    void EnsurePixels();

    int width;
    int height;
    int layers = 0;
    Image pixels;
    std::function<Image()> loader;
    /// The loader only reads and decodes, so it may run on another thread.
    bool loadsAnywhere = false;
    /// The rows that the GPU has not seen yet.
    int staleTop = 0;
    int staleBottom = 0;
    bool drawnInto = false;
    bool opaque = false;
    bool needsStorage = true;
    bool fixedStorage = false;
    unsigned handle = 0;
    unsigned framebuffer = 0;
};

}  // namespace bramble
