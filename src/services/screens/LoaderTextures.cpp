// The two background loaders keep pictures as files; reading one back makes a texture, which only the screens may
// do, so their GetTexture is defined here rather than beside the rest of them.

#include <stdexcept>

#include "foundation/Logger.h"
#include "platform/render/Texture.h"
#include "platform/system/Files.h"
#include "services/streaming/CachedURLImageLoader.h"
#include "services/streaming/StreamingContentLoader.h"

namespace bramble {
namespace {

std::shared_ptr<Texture> ReadPicture(const Files::Path& file) {
    const auto bytes = Files::Read(file);
    if (!bytes) throw std::runtime_error("Cannot read " + file.string());
    std::shared_ptr<Texture> picture = Texture::Decode(*bytes);
    if (!picture) throw std::runtime_error(file.string() + " is no picture");
    return picture;
}

std::shared_ptr<Texture> ReadTexture(const Files::Path& file, const std::string& getting, const std::string& failure) {
    Logger::LogCh(LogChannels::Asset, getting + file.string());
    try {
        return ReadPicture(file);
    } catch (const std::exception& error) {
        Logger::ErrorCh(LogChannels::Asset, ErrorCode::STREAM_ERROR, failure + error.what());
        return nullptr;
    }
}

}  // namespace

std::shared_ptr<Texture> StreamingContentLoader::GetTexture(const std::string& id) {
    const auto file = GetImageFile(id);
    return file ? ReadTexture(*file, "Get Streamed Texture: ", "Error loading streamed asset cache: ") : nullptr;
}

std::shared_ptr<Texture> CachedURLImageLoader::GetTexture(const std::string& url) {
    if (!IsLoaded(url)) return nullptr;
    return ReadTexture(GetFilePath(url), "Get Cached Image Texture: ", "Error loading cached image: ");
}

}  // namespace bramble
