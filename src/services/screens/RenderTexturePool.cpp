/*
 * Keeps drawable textures for reuse, sorted by exact size. Get moves a spare texture of the wanted
 * size to the used list, or creates one; Release moves it back. Both lists hold owning pointers in
 * one app-wide pool, so a texture that is not released stays alive there even when its user has
 * dropped it.
 */
#include "services/screens/RenderTexturePool.h"

#include <fmt/format.h>
#include <algorithm>
#include <map>
#include <vector>
#include "foundation/AppWide.h"
#include "foundation/Logger.h"
#include "foundation/NumberFormat.h"
#include "platform/render/Texture.h"
#include "services/device/BrambleDevice.h"

namespace bramble {
namespace {

using Textures = std::vector<std::shared_ptr<Texture>>;

// A texture from Get is in one of the two at a time: in use, or spare under the key of its size.
struct Pool {
    std::map<std::string, Textures> SizeToTextureMap;
    Textures UsedTextures;
};

Pool& ThePool() { return AppWide<Pool>::Get(); }

void LogChange(const char* change, const Texture& texture) {
    Logger::LogCh(LogChannels::Asset,
                  fmt::format("{} RenderTexture {}x{}: {}", change, texture.Width(), texture.Height(), texture.name));
}

/// Gives their number of pixels.
std::int64_t List(const Textures& textures) {
    // Widened to 64 bits before multiplying, so that large textures cannot overflow an int.
    std::int64_t pixels = 0;
    for (const auto& texture : textures) {
        Logger::LogCh(LogChannels::Asset, fmt::format("{}x{}  {}", texture->Width(), texture->Height(), texture->name));
        pixels += std::int64_t{texture->Width()} * texture->Height();
    }
    return pixels;
}

}  // namespace

std::string RenderTexturePool::GetKey(int width, int height) { return fmt::format("{},{}", width, height); }

std::shared_ptr<Texture> RenderTexturePool::Get(int width, int height, const std::string& debugName) {
    Textures& spare = ThePool().SizeToTextureMap[GetKey(width, height)];
    const bool reused = !spare.empty();
    // The spare released last is taken first.
    std::shared_ptr<Texture> texture = reused ? spare.back() : Texture::CreateTarget(width, height);
    if (reused) spare.pop_back();
    texture->name = debugName;
    LogChange(reused ? "Reused" : "Created", *texture);
    return ThePool().UsedTextures.emplace_back(std::move(texture));
}

void RenderTexturePool::Release(const std::shared_ptr<Texture>& rt) {
    // Also stops a second release of the same texture, which would put it among the spares twice
    // and hand it to two users.
    if (!IsInUse(rt)) return;
    rt->Discard();
    LogChange("Released", *rt);
    // The key comes from the texture's own size, so a 256x128 one is filed under "256,128", where
    // Get looks for it.
    const auto& released = ThePool().SizeToTextureMap[GetKey(rt->Width(), rt->Height())].emplace_back(rt);
    std::erase(ThePool().UsedTextures, released);
}

bool RenderTexturePool::IsInUse(const std::shared_ptr<Texture>& texture) {
    const Pool* pool = AppWide<Pool>::Find();
    return pool && std::find(pool->UsedTextures.begin(), pool->UsedTextures.end(), texture) != pool->UsedTextures.end();
}

int RenderTexturePool::GetPreferedSize(int size) {
    // The steps are 48 to 32, 49 to 64, 97 to 128, 161 to 256 and 321 to 512. A slow device stays
    // at 128 for anything larger than 96, and one short of memory stops at 256.
    if (size < 49) return 32;
    if (size < 97) return 64;
    if (size <= 160 || BrambleDevice::IsLowPerformance()) return 128;
    return size < 321 || BrambleDevice::IsLowMemory() ? 256 : 512;
}

void RenderTexturePool::Report() {
    Textures pooled;
    for (const auto& ofSize : ThePool().SizeToTextureMap)
        pooled.insert(pooled.end(), ofSize.second.begin(), ofSize.second.end());
    Logger::InfoCh(LogChannels::Asset, "RenderTexturePool Report:");
    Logger::InfoCh(LogChannels::Asset, "Used");
    std::int64_t pixels = List(ThePool().UsedTextures);
    Logger::InfoCh(LogChannels::Asset, "Pooled:");
    pixels += List(pooled);
    // Bytes are reckoned at four per pixel: one 256x256 texture counts as 65536 pixels and 262144
    // bytes.
    Logger::InfoCh(LogChannels::Asset,
                   fmt::format("Used: {} Pooled: {} Total pixels = {} Total bytes = {}", ThePool().UsedTextures.size(),
                               pooled.size(), NumberFormat::Grouped(pixels), NumberFormat::Grouped(4 * pixels)));
}

}  // namespace bramble
