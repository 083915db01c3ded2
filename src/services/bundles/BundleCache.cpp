/*
 * Keeps bundle archives as files in one folder and hands them out as opened bundles. Load reads
 * from that folder, while BundleRequest passes a finished download to Store, and both go through
 * OpenChecked, so an archive that fails the check is neither returned nor written.
 */
#include "services/bundles/BundleCache.h"

#include "foundation/Digest.h"
#include "platform/system/Files.h"

namespace bramble {
namespace {

Files::Path Folder() { return Files::DataFolder() / "bundles"; }

// Hashing gives 64 hexadecimal digits whatever the address contains, so version 3 is stored as
// those digits followed by "_3".
Files::Path PathOf(const std::string& url, int version) {
    return Folder() / fmt::format("{}_{}", Digest::ToHex(Digest::Sha256(url)), version);
}

// Without a checksum only the opening decides.
std::shared_ptr<const AssetBundle> OpenChecked(std::string archive, std::optional<std::uint32_t> crc) {
    return crc && *crc != AssetBundle::Crc(archive) ? nullptr : AssetBundle::Open(std::move(archive));
}

}  // namespace

bool BundleCache::IsVersionCached(const std::string& url, int version) { return Files::Exists(PathOf(url, version)); }

std::shared_ptr<const AssetBundle> BundleCache::Load(const std::string& url, int version,
                                                     std::optional<std::uint32_t> crc) {
    auto archive = Files::Read(PathOf(url, version));
    auto bundle = archive ? OpenChecked(std::move(*archive), crc) : nullptr;
    // Removes a file that failed the check, so that IsVersionCached stops reporting it.
    if (archive && !bundle) Files::Delete(PathOf(url, version));
    return bundle;
}

std::shared_ptr<const AssetBundle> BundleCache::Store(const std::string& url, int version,
                                                      std::optional<std::uint32_t> crc, std::string archive) {
    auto bundle = OpenChecked(archive, crc);
    // A failed write costs only the caching: the opened bundle is still returned.
    try {
        if (bundle) Files::Write(PathOf(url, version), archive);
    } catch (const std::system_error& error) {
        Logger::WarnCh(LogChannels::AssetBundle, "The bundle '", url, "' could not be cached. ", error);
    }
    return bundle;
}

void BundleCache::Clear() {
    std::error_code ignored;
    std::filesystem::remove_all(Folder(), ignored);
}

std::shared_ptr<const AssetBundle> BundleRequest::Bundle() {
    // Moves the bytes out of the request, and later calls return the stored bundle.
    if (!bundle && web->isDone && web->error.empty())
        bundle = BundleCache::Store(url, version, crc, std::exchange(web->bytes, {}));
    return bundle;
}

}  // namespace bramble
