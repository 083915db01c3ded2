#pragma once

#include "foundation/Routine.h"
#include "foundation/TimeSpan.h"
#include "services/bundles/BundleCache.h"

namespace bramble {

/// Whether an address may name something on this machine: a file address, or with no scheme a built-in resource.
/// Only the configured manifest and what a local manifest lists may; any other address comes from outside.
enum class LocalAddresses { Refuse, Allow };

/// Starts downloads. A refused address gives a request that has failed; one that cannot start gives none, and is
/// logged. A web download with a time-out fails once it has taken that many milliseconds.
struct WWWUtils {
    static bool IsWebAddress(std::string_view url);
    static std::shared_ptr<WebRequest> CreateWWWWithTryCatch(const std::string& url,
                                                             LocalAddresses local = LocalAddresses::Refuse,
                                                             int timeoutMilliseconds = 0);
    static std::optional<BundleRequest> CreateWWWLoadFromCacheOrDownloadWithTryCatch(
        const std::string& url, int version, std::optional<std::uint32_t> crc = {},
        LocalAddresses local = LocalAddresses::Refuse);
};

/// Tells a download that has stalled from one that is merely slow.
class TimeoutHelper {
public:
    explicit TimeoutHelper(float timeoutInSeconds = 1);

    void MarkAsGood();
    void MarkAsBad();
    bool TimedOut() const { return hasTimedOut; }

    /// Polls `request` until it is done or has made no progress for too long. This and `request` must outlive the wait.
    Routine Watch(const WebRequest& request, std::function<void(float progress)> onProgress);

    float TimeoutInSeconds;

private:
    TimeSpan lastGoodTime;
    bool hasTimedOut = false;
};

}  // namespace bramble
