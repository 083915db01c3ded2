#pragma once

#include <deque>
#include <filesystem>
#include <functional>
#include <string>

#include "foundation/Routine.h"

namespace bramble {

/// Keeps the images that news and contests name by web address as files, fetching one at a time.
/// LoaderTextures reads the files back as textures.
class CachedURLImageLoader : public Tracked {
public:
    using Callback = std::function<void(const std::string& url)>;

    static CachedURLImageLoader& Instance();
    CachedURLImageLoader();

    /// Calls back when the image is on the device, at once if it is already, and never if the download fails.
    void Load(const std::string& url, Callback callback = {});
    static bool IsLoaded(const std::string& url);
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
