#pragma once

#include <deque>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/Routine.h"
#include "proto/Content.h"
#include "services/bundles/AssetBundle.h"

namespace bramble {

class GameConfig;
class Texture;

/// Fetches the images and bundles that the content lists, in the background, one at a time and by priority.
class StreamingContentLoader : public Tracked {
public:
    static constexpr char TYPE_JPG[] = "jpg";
    static constexpr char TYPE_ASSET_BUNDLE[] = "bundle";
    /// The host that content addresses carry; the environment's `streamedAssets` replaces it.
    static constexpr char kLegacyHost[] = "streamed.bramble.invalid";

    /// Makes the loader. Only the first call's player id counts; it is added to image addresses.
    static void Init(const std::string& clide = {});
    static StreamingContentLoader& Instance();
    StreamingContentLoader();

    bool IsLoaded(const std::string& id);
    /// Where the image is, if it is on the device.
    std::optional<std::filesystem::path> GetImageFile(const std::string& id);
    /// The image as a texture, or none when it is not on the device or is no picture. Making a texture is the screens'
    /// work, so this is defined with them (services/screens/LoaderTextures.cpp) and only they can call it.
    std::shared_ptr<Texture> GetTexture(const std::string& id);
    std::shared_ptr<const AssetBundle> GetAssetBundle(const std::string& id);
    /// The built-in picture that stands in for an item.
    std::optional<std::string> GetFallBackPath(const std::string& id) const;
    static int GetBundleVersion(const StreamedContentTemplate& item) { return item.version; }
    static void DeleteAllCache();

private:
    const StreamedContentTemplate* Find(const std::string& id) const;
    bool IsOnDevice(const StreamedContentTemplate& item);
    std::string GetUrl(const StreamedContentTemplate& item, bool addPlayerId);
    void SetUpQueue();
    void LoadNext();
    Routine LoadTemplate(StreamedContentTemplate item);

    /// The content that the queue was built from.
    std::weak_ptr<const GameConfig> queuedContent;
    /// Its list as it was then, since a content diff changes that in place.
    std::vector<StreamedContentTemplate> streamedContent;
    std::vector<StreamedContentTemplate> orderedContent;
    std::deque<StreamedContentTemplate> queuedForLoading;
    std::string clide;
    std::string updatedAssetsUrl;
    RoutineHandle loadingContent;
    RoutineRunner routines;
};

}  // namespace bramble
