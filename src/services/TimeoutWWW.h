#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "foundation/Tracked.h"

namespace bramble {

struct WebRequest;

/// A web client whose every request fails once it has taken `Timeout` milliseconds. It fetches web addresses only;
/// a request that cannot start gives none, and is logged.
class TimeoutWebClient {
public:
    std::shared_ptr<WebRequest> DownloadData(const std::string& url) const;

    int Timeout = 60000;
};

enum class DownloadStatus { Unknown, Pending, Success, Error };

/// One download that gives up after a fixed time, however well it is going. It starts at once.
class TimeoutWWW : public Tracked {
public:
    explicit TimeoutWWW(const std::string& url, int timeoutMilliseconds = 5000);

    bool isDone() const { return status == DownloadStatus::Success || status == DownloadStatus::Error; }
    /// Names are in lower case. Throws std::logic_error until the download is done.
    const std::map<std::string, std::string>& responseHeaders() const;
    void Dispose() { Fail("Connection was disposed."); }

    DownloadStatus status = DownloadStatus::Pending;
    /// 0 to 1.
    float progress = 0;
    std::string bytes;
    /// The bytes read as text, which is UTF-8 throughout.
    std::string text;
    std::string error;
    std::function<void(float progress)> OnDownloadProgress;

private:
    void Poll();
    void Fail(std::string reason);

    std::shared_ptr<WebRequest> request;
    std::map<std::string, std::string> headers;
};

}  // namespace bramble
