/*
 * Works through the streamed items of the game config in descending priority and downloads those
 * not yet on the device, images into a folder and bundles through the bundle cache. SetUpQueue
 * copies the list; LoadNext, run on every frame, takes one item at a time and starts a routine
 * where a download is needed. Once the queue is empty, LoadNext compares the current config with
 * the copy and rebuilds the queue if they differ. Lookups by id search the sorted copy rather than
 * the queue, so they work for items whose turn has not come.
 */
#include "services/streaming/StreamingContentLoader.h"

#include "app/GameManager.h"
#include "config/EnvConfig.h"
#include "config/GameConfig.h"
#include "foundation/Containers.h"
#include "foundation/StringUtils.h"
#include "platform/system/Files.h"
#include "platform/system/FrameScheduler.h"
#include "services/WWWUtils.h"
#include "services/streaming/ImageDownload.h"

namespace bramble {
namespace {

constexpr auto kChannel = LogChannels::Asset;

Files::Path Folder() { return Files::DataFolder() / "streamed"; }

// Nothing for an id that would lead out of the folder.
std::optional<Files::Path> ImagePath(const StreamedContentTemplate& item) {
    if (item.id.find('/') != std::string::npos) return std::nullopt;
    // The version is part of the name, so a changed version points to a new file and the image is
    // downloaded again: version 3 of "a.jpg" is "3_a.jpg".
    return Files::Inside(Folder(), fmt::format("{}_{}", item.version, item.id));
}

bool IsBundle(const StreamedContentTemplate& item) { return item.type == StreamingContentLoader::TYPE_ASSET_BUNDLE; }

// Parameters are taken by value because the routine is suspended across frames and must own what
// it uses.
Routine LoadImage(std::string id, std::string url, Files::Path path) {
    Logger::InfoCh(kChannel, fmt::format("Load Streamed JPG: {} @ {}", id, url));
    const auto request = WWWUtils::CreateWWWWithTryCatch(url);
    while (request && !request->isDone) co_await NextFrame();
    if (!request || !request->error.empty() || request->bytes.empty()) {
        Logger::WarnCh(kChannel, "Failed to download image at url: " + url);
    } else if (SaveDownloadedImage(path, request->bytes, id)) {
        Logger::InfoCh(kChannel, fmt::format("Loaded Streamed: {} @ {}. Save to {}", id, url, path.string()));
    }
}

Routine LoadBundle(std::string id, std::string url, int version) {
    Logger::InfoCh(kChannel, fmt::format("Load Streamed Bundle: {} @ {}   {}", id, url, version));
    auto request = WWWUtils::CreateWWWLoadFromCacheOrDownloadWithTryCatch(url, version);
    if (!request) co_return;
    while (!request->web->isDone) co_await NextFrame();
    co_await NextFrame();
    if (!request->web->error.empty()) {
        Logger::WarnCh(kChannel,
                       fmt::format("Failed to download asset bundle at url: {} {}", url, request->web->error));
    } else if (request->Bundle()) {
        Logger::InfoCh(kChannel, fmt::format("Loaded Bundle: {} @ {}", id, url));
    } else {
        // A download that came through whole but holds no bundle is kept nowhere, and loaded it is not.
        Logger::WarnCh(kChannel, fmt::format("Failed to download asset bundle at url: {} {}", url, kNotABundle));
    }
}

}  // namespace

// Has to come before any other use of Instance, which makes the loader as well: once it exists,
// the id given here is ignored.
void StreamingContentLoader::Init(const std::string& clide) {
    if (!AppWide<StreamingContentLoader>::Find()) Instance().clide = clide;
}

StreamingContentLoader& StreamingContentLoader::Instance() { return AppWide<StreamingContentLoader>::Get(); }

// The game config must be in place by now, since SetUpQueue reads its list straight away.
StreamingContentLoader::StreamingContentLoader() {
    SetUpQueue();
    FrameScheduler::OnFrame().Add(this, [this] { LoadNext(); });
}

bool StreamingContentLoader::IsLoaded(const std::string& id) {
    const auto* item = Find(id);
    return item && IsOnDevice(*item);
}

std::optional<std::filesystem::path> StreamingContentLoader::GetImageFile(const std::string& id) {
    // IsLoaded is true only for an id that Find knows, so the second Find cannot be null.
    return IsLoaded(id) ? ImagePath(*Find(id)) : std::nullopt;
}

std::shared_ptr<const AssetBundle> StreamingContentLoader::GetAssetBundle(const std::string& id) {
    const auto* item = Find(id);
    // The cache is asked by address and version, so both must be formed just as they are for the
    // download.
    return item ? BundleCache::Load(GetUrl(*item, false), GetBundleVersion(*item)) : nullptr;
}

std::optional<std::string> StreamingContentLoader::GetFallBackPath(const std::string& id) const {
    const auto* item = Find(id);
    return item ? std::optional<std::string>(item->fallback) : std::nullopt;
}

void StreamingContentLoader::DeleteAllCache() {
    std::error_code ignored;
    std::filesystem::remove_all(Folder(), ignored);
    BundleCache::Clear();
    Logger::InfoCh(kChannel, "Deleted all streamed content cache.");
}

// The pointer leads into orderedContent and is good only until SetUpQueue next replaces that list,
// so don't keep it across frames.
const StreamedContentTemplate* StreamingContentLoader::Find(const std::string& id) const {
    return FindIf(orderedContent, [&id](const StreamedContentTemplate& item) { return item.id == id; });
}

bool StreamingContentLoader::IsOnDevice(const StreamedContentTemplate& item) {
    if (IsBundle(item)) return BundleCache::IsVersionCached(GetUrl(item, false), GetBundleVersion(item));
    const auto path = ImagePath(item);
    return path && IsImageOnDevice(*path);
}

// Gives the address with the current host in place of the legacy one. The host is looked up on
// first use and then kept; without one in the environment the legacy host stands in, and the last
// replacement changes nothing. Bundles get no player id whatever the flag says, so the address
// they are downloaded from equals the one used to look them up in the cache. An image address
// ending in "a.jpg" ends in "a.jpg?clide=7" for player id 7.
std::string StreamingContentLoader::GetUrl(const StreamedContentTemplate& item, bool addPlayerId) {
    if (updatedAssetsUrl.empty()) updatedAssetsUrl = EnvConfig::CreateFromFile().streamedAssets;
    if (updatedAssetsUrl.empty()) {
        Logger::ErrorCh(kChannel, ErrorCode::STREAMED_ASSET_URL_NOT_FOUND,
                        "Couldn't find a new streamed asset url from env config so using old one.");
        updatedAssetsUrl = kLegacyHost;
    }
    std::string url = item.url;
    if (IsBundle(item)) {
        url = StringUtils::ReplaceAll(url, "[os]", "android");
    } else if (addPlayerId && !clide.empty()) {
        url += "?clide=" + clide;
    }
    return StringUtils::ReplaceAll(url, kLegacyHost, updatedAssetsUrl);
}

void StreamingContentLoader::SetUpQueue() {
    queuedContent = GameManager::instance().sharedGameConfig();
    // streamedContent stays in the config's own order, because LoadNext compares it with the
    // config's list; only orderedContent is sorted.
    orderedContent = streamedContent = GameManager::gameConfig()->streamedContent();
    // Stable, so items of equal priority keep the config's order: priorities 1, 5, 5 load as the
    // first 5, the second 5, then 1.
    std::ranges::stable_sort(orderedContent, std::greater(), &StreamedContentTemplate::priority);
    queuedForLoading.assign(orderedContent.begin(), orderedContent.end());
}

void StreamingContentLoader::LoadNext() {
    if (loadingContent.IsRunning()) return;
    // An item is taken off the queue before its download, so a failed one waits until the queue is
    // next rebuilt. The config is compared only when the queue is empty; a config object that has
    // since been destroyed locks to null and counts as changed.
    if (!queuedForLoading.empty()) {
        StreamedContentTemplate item = std::move(queuedForLoading.front());
        queuedForLoading.pop_front();
        if (!IsOnDevice(item)) loadingContent = routines.StartRoutine(LoadTemplate(std::move(item)));
    } else if (queuedContent.lock().get() != GameManager::gameConfig() ||
               streamedContent != GameManager::gameConfig()->streamedContent()) {
        Logger::LogCh(kChannel,
                      "Game config changed since stream loader started loading. will need to re-check all assets...");
        SetUpQueue();
    }
}

// Takes the item by value, since the local in LoadNext is gone while this routine is still
// waiting.
Routine StreamingContentLoader::LoadTemplate(StreamedContentTemplate item) {
    if (item.url.empty()) co_return Logger::WarnCh(kChannel, "Blank streming content url: " + item.id);
    const std::string url = GetUrl(item, true);
    const auto path = ImagePath(item);
    if (item.type == TYPE_JPG && path) {
        co_await LoadImage(item.id, url, *path);
    } else if (IsBundle(item)) {
        co_await LoadBundle(item.id, url, GetBundleVersion(item));
    } else {
        // An image whose id gives no usable path ends up here too, along with unknown types.
        Logger::WarnCh(kChannel, fmt::format("Invalid streaming content template: {} {}", item.id, url));
    }
}

}  // namespace bramble
