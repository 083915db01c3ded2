#include "platform/render/Texture.h"

#include <algorithm>
#include <map>

#include "foundation/AppWide.h"
#include "platform/render/Gpu.h"
#include "platform/scene/XmlTemplate.h"
#include "platform/system/Resources.h"

namespace bramble {
namespace {

struct SharedTextures {
    std::map<std::string, std::weak_ptr<Texture>, std::less<>> pictures;
    std::shared_ptr<Texture> white = Texture::FromImage(Image::Filled(1, 1, Color::White()));
};

int BigEndianAt(std::string_view bytes, std::size_t offset) {
    unsigned value = 0;
    for (const char byte : bytes.substr(offset, 4)) value = value << 8 | static_cast<unsigned char>(byte);
    return static_cast<int>(value);
}

/// A PNG states its size in its first bytes, so decoding can wait.
std::shared_ptr<Texture> DeferPng(const std::string& key, std::string_view bytes) {
    if (bytes.size() < 24) return nullptr;
    return Texture::Deferred(BigEndianAt(bytes, 16), BigEndianAt(bytes, 20), [key] {
        return Image::Decode(Resources::Load(key, ".png").value_or("")).value_or(Image{});
    });
}

std::shared_ptr<Texture> ReadPicture(const std::string& key) {
    if (const auto png = Resources::Load(key, ".png")) return DeferPng(key, *png);
    if (const auto jpeg = Resources::Load(key, ".jpg")) return Texture::Decode(*jpeg);
    return nullptr;
}

}  // namespace

std::shared_ptr<Texture> Texture::Load(std::string_view path) {
    auto& pictures = AppWide<SharedTextures>::Get().pictures;
    if (const auto known = pictures.find(path); known != pictures.end() && !known->second.expired()) {
        return known->second.lock();
    }
    const std::string key = "pictures/" + std::string(path);
    std::shared_ptr<Texture> texture = ReadPicture(key);
    if (!texture) return nullptr;
    texture->name = path;
    texture->mipmapped = true;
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

std::shared_ptr<Texture> Texture::CreateTarget(int width, int height) {
    return std::make_shared<Texture>(width, height);
}

const std::shared_ptr<Texture>& Texture::White() { return AppWide<SharedTextures>::Get().white; }

Texture::Texture(int pixelWidth, int pixelHeight) : width(std::max(pixelWidth, 1)), height(std::max(pixelHeight, 1)) {}

Texture::~Texture() {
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
    loader = nullptr;
    for (int row = 0; row < patch.height; ++row) {
        std::copy_n(patch.pixels.begin() + row * patch.width * 4, patch.width * 4,
                    pixels.pixels.begin() + ((y + row) * width + x) * 4);
    }
    staleTop = staleTop == staleBottom ? y : std::min(staleTop, y);
    staleBottom = std::max(staleBottom, y + patch.height);
}

void Texture::Resize(int newWidth, int newHeight) {
    EnsurePixels();
    SetImage(pixels.Resized(std::max(newWidth, 1), std::max(newHeight, 1)));
}

void Texture::Discard() {
    if (Gpu* gpu = AppWide<Gpu>::Find()) gpu->Release(*this);
    handle = framebuffer = 0;
    pixels = {};
    loader = nullptr;
    staleTop = staleBottom = 0;
    drawnInto = opaque = false;
    needsStorage = true;
}

Image Texture::ReadPixels() {
    if (drawnInto) return Gpu::Get().ReadBack(*this);
    EnsurePixels();
    return pixels;
}

}  // namespace bramble
