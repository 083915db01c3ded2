/*
 * Downloads images by web address into files and reports each one through a callback once its file
 * exists. Load either calls back at once or queues the request, and a handler run on every frame
 * starts the next queued fetch when none is running. The file name is derived from the address
 * alone, so the files themselves are the record of what is loaded and no separate index is kept.
 */
#include "services/streaming/CachedURLImageLoader.h"

#include <unicode/uchar.h>

#include "foundation/Utf16.h"
#include "platform/system/Files.h"
#include "platform/system/FrameScheduler.h"
#include "services/WWWUtils.h"
#include "services/streaming/ImageDownload.h"

namespace bramble {
namespace {

constexpr std::size_t kLongestName = 128;

bool BelongsInFileName(char16_t unit) {
    constexpr std::uint32_t kWordCharacters = U_GC_L_MASK | U_GC_M_MASK | U_GC_ND_MASK | U_GC_PC_MASK;
    return unit == '.' || unit == '-' || (U_GET_GC_MASK(unit) & kWordCharacters) != 0;
}

}  // namespace

CachedURLImageLoader& CachedURLImageLoader::Instance() { return AppWide<CachedURLImageLoader>::Get(); }

CachedURLImageLoader::CachedURLImageLoader() {
    FrameScheduler::OnFrame().Add(this, [this] { LoadNext(); });
}

void CachedURLImageLoader::Load(const std::string& url, Callback callback) {
    if (url.empty()) return Logger::WarnCh(LogChannels::Asset, "Requesting invalid cached image '" + url + "'.");
    if (!IsLoaded(url)) return Queue.push_back({url, std::move(callback)});
    if (callback) callback(url);
}

bool CachedURLImageLoader::IsLoaded(const std::string& url) { return IsImageOnDevice(GetFilePath(url)); }

void CachedURLImageLoader::DeleteAllCachedImages() {
    std::error_code ignored;
    std::filesystem::remove_all(GetDirPath(), ignored);
}

std::string CachedURLImageLoader::GetFileName(const std::string& url) {
    std::u16string name = Utf16::FromUtf8(url);
    std::erase_if(name, std::not_fn(BelongsInFileName));
    return Utf16::ToUtf8(name.substr(name.size() - std::min(name.size(), kLongestName)));
}

std::filesystem::path CachedURLImageLoader::GetDirPath() { return Files::DataFolder() / "imgs"; }

// The request leaves the queue before its fetch starts, so a failed download is not tried again
// until someone calls Load again.
void CachedURLImageLoader::LoadNext() {
    if (Queue.empty() || currentImage.IsRunning()) return;
    CachedURLImageQueue next = std::move(Queue.front());
    Queue.pop_front();
    currentImage = routines.StartRoutine(Fetch(std::move(next)));
}

Routine CachedURLImageLoader::Fetch(CachedURLImageQueue image) {
    // Checked again because an address may be queued twice: the second request finds the file that
    // the first one wrote and only calls back.
    if (!IsLoaded(image.URL)) {
        Logger::InfoCh(LogChannels::Asset, "Load Cached Image: " + image.URL);
        const auto request = WWWUtils::CreateWWWWithTryCatch(image.URL);
        while (request && !request->isDone) co_await NextFrame();
        // An empty body counts as a failure too, or an empty file would pass for a loaded image
        // from then on.
        if (!request || !request->error.empty() || request->bytes.empty()) {
            co_return Logger::WarnCh(LogChannels::Asset, "Failed to download cached image at url: " + image.URL);
        }
        const auto path = GetFilePath(image.URL);
        if (!SaveDownloadedImage(path, request->bytes, image.URL)) co_return;
        Logger::InfoCh(LogChannels::Asset, fmt::format("Loaded CachedImage: {} @ {}", image.URL, path.string()));
    }
    if (image.callback) image.callback(image.URL);
}

}  // namespace bramble
