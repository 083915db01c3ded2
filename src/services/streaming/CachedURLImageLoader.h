#pragma once

#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "foundation/Routine.h"

namespace bramble {

class Texture;

/// Keeps the images that news and contests name by web address as files, fetching one at a time.
/// GetTexture reads a file back as a texture.
class CachedURLImageLoader : public Tracked {
public:
    using Callback = std::function<void(const std::string& url)>;

    static CachedURLImageLoader& Instance();
    CachedURLImageLoader();

    /// Calls back when the image is on the device, at once if it is already, and never if the download fails.
    void Load(const std::string& url, Callback callback = {});
    static bool IsLoaded(const std::string& url);
    /// The image as a texture, or none when it is not on the device or is no picture. Making a texture is the screens'
    /// work, so this is defined with them (services/screens/LoaderTextures.cpp) and only they can call it.
    static std::shared_ptr<Texture> GetTexture(const std::string& url);
    static void DeleteAllCachedImages();

    static std::string GetFileName(const std::string& url);
    static std::filesystem::path GetDirPath();
    static std::filesystem::path GetFilePath(const std::string& url) { return GetDirPath() / GetFileName(url); }

private:
    struct CachedURLImageQueue {
        std::string URL;
        Callback callback;
    };

    void LoadNext();
    static Routine Fetch(CachedURLImageQueue image);

    std::deque<CachedURLImageQueue> Queue;
    RoutineHandle currentImage;
    RoutineRunner routines;
};

}  // namespace bramble
