#pragma once

#include <memory>
#include <string>

namespace bramble {

class Texture;

/// The pictures that the two background loaders keep as files, read back as textures. The loaders themselves make no
/// textures, so this lives with the screens. Each gives nothing for a picture that is not on the device, without
/// reading any file, and logs a file that cannot be read as a picture.
struct LoaderTextures {
    /// The streamed image that the content lists as `id`.
    static std::shared_ptr<Texture> GetStreamedTexture(const std::string& id);
    /// The image fetched from a web address.
    static std::shared_ptr<Texture> GetCachedImageTexture(const std::string& url);
};

}  // namespace bramble
