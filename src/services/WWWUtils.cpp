/*
 * Decides how an address is fetched, and watches running requests for stalls. Web addresses, and
 * file addresses where local ones are allowed, go to Web; other allowed addresses are read at once
 * as built-in resources. Such a result is wrapped in a request that is already done, so callers
 * handle a single type.
 */
#include "services/WWWUtils.h"

#include "foundation/Clock.h"
#include "platform/system/Resources.h"

namespace bramble {
namespace {

constexpr double kPollSeconds = 0.1;

bool HasScheme(std::string_view url, std::string_view scheme) {
    // substr stops at the end of a shorter `url`, which then simply fails to match.
    return EqualsIgnoreCase(url.substr(0, scheme.size()), scheme);
}

std::shared_ptr<WebRequest> Succeeded(std::string bytes) {
    return std::make_shared<WebRequest>(WebRequest{.isDone = true, .progress = 1, .bytes = std::move(bytes)});
}

std::shared_ptr<WebRequest> Failed(std::string error) {
    return std::make_shared<WebRequest>(WebRequest{.isDone = true, .error = std::move(error)});
}

std::shared_ptr<WebRequest> Start(const std::string& url, LocalAddresses local, int timeoutMilliseconds = 0) {
    const bool allowLocal = local == LocalAddresses::Allow;
    if (WWWUtils::IsWebAddress(url) || (allowLocal && HasScheme(url, "file://")))
        return Web::Get().Send({.url = url, .timeoutMilliseconds = timeoutMilliseconds});
    if (!allowLocal) return Failed("Only http and https addresses are downloaded.");
    auto bytes = Resources::Load(url, "");
    return bytes ? Succeeded(std::move(*bytes)) : Failed("There is no built-in file '" + url + "'.");
}

}  // namespace

bool WWWUtils::IsWebAddress(std::string_view url) { return HasScheme(url, "http://") || HasScheme(url, "https://"); }

std::shared_ptr<WebRequest> WWWUtils::CreateWWWWithTryCatch(const std::string& url, LocalAddresses local,
                                                            int timeoutMilliseconds) {
    try {
        return Start(url, local, timeoutMilliseconds);
    } catch (const std::exception& error) {
        Logger::Error(ErrorCode::WWW_ERROR, fmt::format("Couldn't create WWW for url '{}'. {}", url, error.what()));
        return nullptr;
    }
}

std::optional<BundleRequest> WWWUtils::CreateWWWLoadFromCacheOrDownloadWithTryCatch(const std::string& url, int version,
                                                                                    std::optional<std::uint32_t> crc,
                                                                                    LocalAddresses local) {
    try {
        const auto cached = BundleCache::Load(url, version, crc);
        // A cache hit carries an empty request that is done with progress 1, so code that waits
        // for it ends at once and sees no failure. The bundle itself travels in `cached`.
        return BundleRequest{url, version, crc, cached ? Succeeded({}) : Start(url, local), cached};
    } catch (const std::exception& error) {
        Logger::Error(ErrorCode::WWW_ERROR,
                      fmt::format("Couldn't create WWW for loading from cache or downloading url '{}' version {}. {}",
                                  url, version, error.what()));
        return std::nullopt;
    }
}

TimeoutHelper::TimeoutHelper(float timeoutInSeconds)
    : TimeoutInSeconds(timeoutInSeconds), lastGoodTime(Clock::Monotonic()) {}

void TimeoutHelper::MarkAsGood() {
    // After a time-out the last good time stays frozen, so late progress cannot undo it.
    if (!hasTimedOut) lastGoodTime = Clock::Monotonic();
}

void TimeoutHelper::MarkAsBad() { hasTimedOut = (Clock::Monotonic() - lastGoodTime).TotalSeconds() > TimeoutInSeconds; }

Routine TimeoutHelper::Watch(const WebRequest& request, std::function<void(float)> onProgress) {
    // `previous` is the progress seen one poll earlier. Polls that read 0.2, 0.2 and 0.5 count as
    // good, bad and good, and a bad one ends the wait only when the last good one is more than
    // TimeoutInSeconds ago. A request that is done beforehand never reaches `onProgress`.
    for (float previous = 0; !request.isDone && !hasTimedOut; previous = request.progress) {
        co_await WaitSeconds(kPollSeconds);
        onProgress(request.progress);
        request.progress > previous ? MarkAsGood() : MarkAsBad();
    }
}

}  // namespace bramble
