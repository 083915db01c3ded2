/*
 * Keeps a picture's pixels in memory, behind a loader or on the GPU, and moves them between these
 * places on demand. `drawnInto` says that the GPU holds the newest content, `needsStorage` that
 * its texture must be set up anew, and the stale rows what has been written since. Load shares
 * pictures by path and defers the decoding of PNGs, which LoadTogether can spread over several
 * threads.
 */
#include "platform/render/Texture.h"

#include <algorithm>
#include <atomic>
#include <map>
#include <system_error>
#include <thread>
#include <vector>

#include "foundation/AppWide.h"
#include "platform/render/Gpu.h"
#include "platform/render/PageCache.h"
#include "platform/scene/XmlTemplate.h"
#include "platform/system/Resources.h"

namespace bramble {
namespace {

/// Besides the thread that draws. More would only compete with the software renderer's own threads.
constexpr std::size_t kMostDecodingHelpers = 7;

// The weak pointers let a picture go with its last user; only the white texture is held for good.
struct SharedTextures {
    std::map<std::string, std::weak_ptr<Texture>, std::less<>> pictures;
    std::shared_ptr<Texture> white = Texture::FromImage(Image::Filled(1, 1, Color::White()));
};

int BigEndianAt(std::string_view bytes, std::size_t offset) {
    unsigned value = 0;
    // The cast keeps bytes above 127 from being extended with their sign. The bytes 0, 0, 1, 0
    // give 256.
    for (const char byte : bytes.substr(offset, 4)) value = value << 8 | static_cast<unsigned char>(byte);
    return static_cast<int>(value);
}

/// A PNG states its size in its first bytes, so decoding can wait.
std::shared_ptr<Texture> DeferPng(const std::string& key, std::string_view bytes) {
    // The width stands at byte 16 and the height at byte 20, each 4 bytes long.
    if (bytes.size() < 24) return nullptr;
    return Texture::DeferredPng(BigEndianAt(bytes, 16), BigEndianAt(bytes, 20), key);
}

std::shared_ptr<Texture> ReadPicture(const std::string& key) {
    if (const auto png = Resources::Load(key, ".png")) return DeferPng(key, *png);
    if (const auto jpeg = Resources::Load(key, ".jpg")) return Texture::Decode(*jpeg);
    return nullptr;
}

}  // namespace

std::shared_ptr<Texture> Texture::Load(std::string_view path) {
    auto& pictures = AppWide<SharedTextures>::Get().pictures;
    // An expired entry is treated as unknown and overwritten below. A missing picture is not
    // remembered, so each request looks for it again.
    if (const auto known = pictures.find(path); known != pictures.end() && !known->second.expired()) {
        return known->second.lock();
    }
    const std::string key = "pictures/" + std::string(path);
    std::shared_ptr<Texture> texture = ReadPicture(key);
    if (!texture) return nullptr;
    texture->name = path;
    texture->mipmapped = true;
    // A density file that is absent or holds no number means 1.
    texture->density = static_cast<float>(ToNumber(Resources::Load(key, ".density").value_or("")).value_or(1));
    pictures[std::string(path)] = texture;
    return texture;
}

std::shared_ptr<Texture> Texture::Decode(std::string_view bytes) {
    auto image = Image::Decode(bytes);
    return image ? FromImage(std::move(*image)) : nullptr;
}

std::shared_ptr<Texture> Texture::FromImage(Image image) {
    auto texture = std::make_shared<Texture>(image.width, image.height);
    texture->SetImage(std::move(image));
    return texture;
}

std::shared_ptr<Texture> Texture::Deferred(int width, int height, std::function<Image()> load) {
    auto texture = std::make_shared<Texture>(width, height);
    texture->loader = std::move(load);
    return texture;
}

std::shared_ptr<Texture> Texture::DeferredPng(int width, int height, std::string key) {
    // Holds the key and not the bytes, so the file is read again when it is decoded. Failure gives
    // an empty image, which EnsurePixels turns into a transparent one.
    auto texture = Deferred(width, height, [key = std::move(key)] {
        return Image::Decode(Resources::Load(key, ".png").value_or("")).value_or(Image{});
    });
    texture->loadsAnywhere = true;
    return texture;
}

// Decodes in parallel those textures that still wait for their loader, and returns the ones it
// chose. A lone one is returned without being decoded, since threads would gain nothing.
std::vector<Texture*> Texture::LoadTogether(std::span<Texture* const> textures, std::size_t mostBytes) {
    std::vector<Texture*> waiting;
    std::size_t bytes = 0;
    for (Texture* texture : textures) {
        const bool stale = texture->needsStorage || texture->staleTop < texture->staleBottom;
        const bool waits =
            texture->loader && texture->loadsAnywhere && texture->pixels.pixels.empty() && !texture->drawnInto && stale;
        // A texture given twice is taken once; otherwise two threads could write the same pixels.
        if (!waits || std::find(waiting.begin(), waiting.end(), texture) != waiting.end()) continue;
        const std::size_t size =
            static_cast<std::size_t>(texture->width) * static_cast<std::size_t>(texture->height) * 4;
        // The first is taken whatever its size. Later ones that do not fit are passed over, but
        // smaller ones may follow: with room for 8 MB, sizes 6, 4 and 2 take the first and the
        // last.
        if (!waiting.empty() && bytes + size > mostBytes) continue;
        waiting.push_back(texture);
        bytes += size;
    }
    if (waiting.size() < 2) return waiting;
    Image::PrepareDecoders();

    // A picture that fails here is loaded again where it is first drawn, which reports it as before.
    std::atomic<std::size_t> next = 0;
    const auto work = [&] {
        // The atomic counter gives each index to exactly one thread, so no lock is needed.
        for (std::size_t i = next++; i < waiting.size(); i = next++) {
            try {
                waiting[i]->pixels = waiting[i]->loader();
            } catch (...) {
                // An exception that left a helper thread would end the program.
                waiting[i]->pixels = {};
            }
        }
    };
    // The calling thread works too, hence one less in two places. 20 pictures on 8 hardware
    // threads get 7 helpers, 3 pictures get 2. An unknown thread count is reported as 0 and means
    // no helpers.
    const std::size_t helpers = std::min<std::size_t>(
        {waiting.size() - 1, kMostDecodingHelpers, std::max(std::thread::hardware_concurrency(), 1u) - 1});
    std::vector<std::jthread> threads;
    threads.reserve(helpers);
    try {
        for (std::size_t i = 0; i < helpers; ++i) threads.emplace_back(work);
    } catch (const std::system_error&) {
        // Fewer helpers, then.
    }
    // Finishes the work even if no helper could be started.
    work();
    return waiting;
}

std::shared_ptr<Texture> Texture::CreateTarget(int width, int height) {
    return std::make_shared<Texture>(width, height);
}

const std::shared_ptr<Texture>& Texture::White() { return AppWide<SharedTextures>::Get().white; }

// A side is at least 1 pixel, even for an empty image.
Texture::Texture(int pixelWidth, int pixelHeight) : width(std::max(pixelWidth, 1)), height(std::max(pixelHeight, 1)) {}

Texture::~Texture() {
    // Uses Find, so a texture that outlives the GPU object, or never had one, has nothing to
    // release.
    if (Gpu* gpu = AppWide<Gpu>::Find()) gpu->Release(*this);
}

void Texture::SetImage(Image image) {
    width = std::max(image.width, 1);
    height = std::max(image.height, 1);
    pixels = std::move(image);
    loader = nullptr;
    drawnInto = false;
    needsStorage = true;
}

// Afterwards `pixels` matches the width and height. The GPU's content comes first, as it is newer
// than anything in memory; then the loader; and if neither gives the right size, transparent
// pixels.
void Texture::EnsurePixels() {
    if (drawnInto) SetImage(Gpu::Get().ReadBack(*this));
    if (pixels.pixels.empty() && loader) pixels = loader();
    if (pixels.width != width || pixels.height != height) pixels = Image::Filled(width, height, Color::Clear());
}

void Texture::Write(int x, int y, const Image& patch) {
    if (x < 0 || y < 0 || x + patch.width > width || y + patch.height > height) {
        throw std::out_of_range("the patch does not fit the texture");
    }
    EnsurePixels();
    // Loading again would lose the patch, so the loader goes.
    loader = nullptr;
    for (int row = 0; row < patch.height; ++row) {
        // Four bytes a pixel: in a texture 10 wide, x 3 in row 3 begins at byte 132.
        std::copy_n(patch.pixels.begin() + row * patch.width * 4, patch.width * 4,
                    pixels.pixels.begin() + ((y + row) * width + x) * 4);
    }
    // Equal bounds mean that nothing is stale. Otherwise the range grows to cover both: rows 40 to
    // 50 and then 10 to 20 become 10 to 50.
    staleTop = staleTop == staleBottom ? y : std::min(staleTop, y);
    staleBottom = std::max(staleBottom, y + patch.height);
}

void Texture::Resize(int newWidth, int newHeight) {
    EnsurePixels();
    SetImage(pixels.Resized(std::max(newWidth, 1), std::max(newHeight, 1)));
}

// Drops the content everywhere but keeps the size, so later reads find transparent pixels.
void Texture::Discard() {
    if (Gpu* gpu = AppWide<Gpu>::Find()) gpu->Release(*this);
    handle = framebuffer = 0;
    pixels = {};
    loader = nullptr;
    staleTop = staleBottom = 0;
    drawnInto = opaque = false;
    needsStorage = true;
}

Image Texture::CopyPixels() {
    if (drawnInto) return Gpu::Get().ReadBack(*this);
    // A loader can produce the pixels again, so they are handed over without a copy and memory is
    // freed.
    if (loader) return pixels.pixels.empty() ? loader() : std::exchange(pixels, {});
    EnsurePixels();
    return pixels;
}

// Unlike CopyPixels, leaves loaded pixels in place for the next reader.
Image Texture::ReadPixels() {
    if (drawnInto) return Gpu::Get().ReadBack(*this);
    EnsurePixels();
    return pixels;
}

}  // namespace bramble
