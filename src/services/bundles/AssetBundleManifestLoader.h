#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/ErrorCode.h"
#include "services/WWWUtils.h"

namespace bramble {

/// One bundle of the manifest. The JSON members have the names of the fields.
struct BundleManifestEntry {
    /// Also the bundle's identity.
    std::string url;
    bool shouldLoadOnStartup = false;
    std::vector<std::string> shouldLoadOnLanguage;
    std::int64_t sizeBytes = 0;
    std::uint32_t crc = 0;
    /// Not read from the document: it follows from where the manifest itself lies.
    LocalAddresses local = LocalAddresses::Refuse;
};

/// Fetches the list of bundles from the address that the environment names. One loader serves one load.
class AssetBundleManifestLoader {
public:
    static constexpr float DownloadProgressStuckTimeOutSeconds = 30;

    struct IProgressHandler {
        virtual ~IProgressHandler() = default;
        virtual void OnStartManifestLoad() {}
        virtual void OnManifestLoadProgress(float /*percentage*/) {}
        virtual void OnClearCachedManifestDueToError() {}
        virtual void OnManifestLoadSuccess(const std::vector<BundleManifestEntry>&) {}
        virtual void OnManifestLoadFailure(AssetBundleManifestLoader&) {}
    };

    /// The loader and the handler must outlive the routine.
    Routine LoadViaRoutine(IProgressHandler& handler);
    static void ClearCachedManifest(IProgressHandler& handler);
    static void DeleteCachedManifestKeys();

    std::optional<std::vector<BundleManifestEntry>> ManifestEntries;

private:
    bool HasEntries() const { return ManifestEntries && !ManifestEntries->empty(); }
    void ReadCachedManifest(const std::string& address, IProgressHandler& handler);
    Routine Attempt(std::string address, IProgressHandler& handler);
    static Routine FailRetryManifestDownload(ErrorCode code, std::string text, IProgressHandler& handler);
    void FailManifestDownload(IProgressHandler& handler);
};

}  // namespace bramble
