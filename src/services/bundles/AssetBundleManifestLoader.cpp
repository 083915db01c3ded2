/*
 * Gets the list of bundles, from the stored preferences if they hold a manifest for the same
 * address, and otherwise by download in up to three attempts. LoadViaRoutine drives this:
 * ReadCachedManifest and Attempt both report by filling ManifestEntries or leaving it unset, and
 * while it is unset the attempts go on. A failed attempt is logged and followed by a pause. The
 * handler is told of the final success or failure once, at the end.
 */
#include "services/bundles/AssetBundleManifestLoader.h"

#include <nlohmann/json.hpp>

#include "app/GameManager.h"
#include "config/EnvConfig.h"
#include "foundation/Constants.h"
#include "foundation/JsonWrapper.h"
#include "platform/system/Preferences.h"

namespace bramble {

// A member missing from the JSON takes the default given here, so a partial entry still loads. The
// function must stay in the namespace of BundleManifestEntry, because nlohmann/json finds it by
// argument-dependent lookup.
static void from_json(const Json& json, BundleManifestEntry& entry) {
    entry.url = json.value("url", "");
    entry.shouldLoadOnStartup = json.value("shouldLoadOnStartup", false);
    entry.shouldLoadOnLanguage = json.value("shouldLoadOnLanguage", std::vector<std::string>());
    entry.sizeBytes = json.value("sizeBytes", std::int64_t{0});
    entry.crc = json.value("crc", std::uint32_t{0});
}

namespace {

constexpr int kAttempts = 3;
constexpr double kRetryPauseSeconds = 2;
constexpr auto kChannel = LogChannels::AssetBundle;
constexpr auto kDownloadError = ErrorCode::ASSET_BUNDLE_MANIFEST_DOWNLOAD_ERROR;

struct BundleManifestList {
    // Unset if the member is missing or null, which leads to another attempt. An empty array gives
    // a list that is present but empty, which ends the attempts.
    std::optional<std::vector<BundleManifestEntry>> entries;
};

void from_json(const Json& json, BundleManifestList& list) {
    if (const Json entries = json.value("entries", Json()); !entries.is_null()) {
        list.entries = entries.get<std::vector<BundleManifestEntry>>();
    }
}

}  // namespace

Routine AssetBundleManifestLoader::LoadViaRoutine(IProgressHandler& handler) {
    const std::string address = GameManager::safeEnvConfig()->assetBundle;
    Logger::DebugCh(kChannel, fmt::format("Starting download of asset manifest '{}'.", address));
    handler.OnStartManifestLoad();

    ReadCachedManifest(address, handler);
    // Asks only whether a list is present, so a downloaded empty list stops the loop and is then
    // refused by HasEntries below. Three reported failures cost 3 x 2 = 6 seconds in pauses, since
    // the last attempt pauses as well.
    for (int attempt = 1; !ManifestEntries && attempt <= kAttempts; ++attempt) {
        Logger::InfoCh(kChannel, fmt::format("Begining manifest attempt {}/{}.", attempt, kAttempts));
        co_await Attempt(address, handler);
    }
    if (!HasEntries()) co_return FailManifestDownload(handler);

    for (auto& entry : *ManifestEntries) {
        // Entries of a manifest that came from the web may not point to local addresses. This runs
        // for cached entries too, as neither source sets the field.
        entry.local = WWWUtils::IsWebAddress(address) ? LocalAddresses::Refuse : LocalAddresses::Allow;
    }
    Logger::DebugCh(kChannel, "Downloaded asset bundle manifest successfully.");
    handler.OnManifestLoadSuccess(*ManifestEntries);
}

void AssetBundleManifestLoader::ClearCachedManifest(IProgressHandler& handler) {
    Logger::DebugCh(kChannel, "Clearing cached manifest information.");
    DeleteCachedManifestKeys();
    handler.OnClearCachedManifestDueToError();
}

void AssetBundleManifestLoader::DeleteCachedManifestKeys() {
    Preferences::DeleteKey(Constants::PREF_ASSET_BUNDLE_MANIFEST_URL);
    Preferences::DeleteKey(Constants::PREF_ASSET_BUNDLE_MANIFEST_CONTENT);
}

// We never store a manifest, since a stored one would never be refreshed, but one that is there is honoured.
void AssetBundleManifestLoader::ReadCachedManifest(const std::string& address, IProgressHandler& handler) {
    const std::string cachedAddress = Preferences::GetString(Constants::PREF_ASSET_BUNDLE_MANIFEST_URL);
    if (cachedAddress.empty()) return;
    // A manifest stored for another environment's address must not be used for this one.
    if (cachedAddress != address) {
        Logger::InfoCh(kChannel, "Cached manifest url differes from expected so clearing cache.");
        return ClearCachedManifest(handler);
    }
    Logger::InfoCh(kChannel, "Using cached manifest information.");
    // The stored text is a bare array of entries, whereas a downloaded document wraps the array in
    // an "entries" member.
    ManifestEntries = JsonWrapper::Deserialize<std::vector<BundleManifestEntry>>(
        Preferences::GetString(Constants::PREF_ASSET_BUNDLE_MANIFEST_CONTENT));
    // Drops an empty list, because the loop in LoadViaRoutine would take its presence for success
    // and skip the download.
    if (!HasEntries()) ManifestEntries.reset();
}

// The address is taken by value so that the coroutine keeps its own copy while it is suspended.
Routine AssetBundleManifestLoader::Attempt(std::string address, IProgressHandler& handler) {
    const auto request = WWWUtils::CreateWWWWithTryCatch(address, LocalAddresses::Allow);
    TimeoutHelper timeout(DownloadProgressStuckTimeOutSeconds);
    if (request) {
        const Routine download =
            timeout.Watch(*request, [&handler](float progress) { handler.OnManifestLoadProgress(progress); });
        co_await download;
    }

    Routine failure;
    if (!request) {
        failure = FailRetryManifestDownload(kDownloadError, "Failed to download asset manifest.", handler);
    } else if (timeout.TimedOut()) {
        // Tested before the request's own error, so that a timeout is logged under its own code
        // whatever the request reports.
        failure = FailRetryManifestDownload(ErrorCode::ASSET_BUNDLE_MANIFEST_DOWNLOAD_TIMEOUT_ERROR,
                                            "Timeout downloading asset manifest '" + address + "'.", handler);
    } else if (!request->error.empty()) {
        failure =
            FailRetryManifestDownload(kDownloadError, "Failed to download asset manifest. " + request->error, handler);
    } else if (request->bytes.empty()) {
        // An empty body leaves ManifestEntries unset without an error or a pause, so the next
        // attempt follows at once.
        co_return;
    } else if (auto document = JsonWrapper::Deserialize<BundleManifestList>(request->bytes)) {
        ManifestEntries = std::move(document->entries);
        co_return;
    } else {
        failure =
            FailRetryManifestDownload(kDownloadError, "Failed to deserialize the asset manifest content.", handler);
    }
    co_await failure;
}

Routine AssetBundleManifestLoader::FailRetryManifestDownload(ErrorCode code, std::string text,
                                                             IProgressHandler& handler) {
    Logger::ErrorCh(kChannel, code, text);
    ClearCachedManifest(handler);
    co_await WaitSeconds(kRetryPauseSeconds);
}

void AssetBundleManifestLoader::FailManifestDownload(IProgressHandler& handler) {
    Logger::ErrorCh(kChannel, kDownloadError,
                    "Manifest download failed, or manifest didn't contain any asset bundles.");
    ClearCachedManifest(handler);
    handler.OnManifestLoadFailure(*this);
}

}  // namespace bramble
