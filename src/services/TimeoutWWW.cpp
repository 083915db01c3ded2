/*
 * Turns a web request into a download with a status, a result and a progress callback. The
 * constructor starts the request and registers Poll, which copies progress and headers on each
 * frame; at the end it sets Success or Error and lets go of the request, so later polls return at
 * once.
 */
#include "services/TimeoutWWW.h"

#include <stdexcept>

#include "platform/system/FrameScheduler.h"
#include "platform/system/Web.h"
#include "services/WWWUtils.h"

namespace bramble {

std::shared_ptr<WebRequest> TimeoutWebClient::DownloadData(const std::string& url) const {
    return WWWUtils::CreateWWWWithTryCatch(url, LocalAddresses::Refuse, Timeout);
}

TimeoutWWW::TimeoutWWW(const std::string& url, int timeoutMilliseconds)
    : request(TimeoutWebClient{.Timeout = timeoutMilliseconds}.DownloadData(url)) {
    if (!request) Fail("Download cancelled.");
    FrameScheduler::OnFrame().Add(this, [this] { Poll(); });
}

const std::map<std::string, std::string>& TimeoutWWW::responseHeaders() const {
    if (!isDone()) throw std::logic_error("Cannot get responseHeaders before it is done.");
    return headers;
}

void TimeoutWWW::Poll() {
    if (!request) return;
    const bool advanced = std::exchange(progress, request->progress) != request->progress;
    if (request->isDone) headers = request->responseHeaders;
    if (!request->error.empty()) {
        Fail(request->error);
    } else if (request->isDone) {
        status = DownloadStatus::Success;
        // The exchange clears `request` first, and its temporary keeps the object alive until the
        // bytes are moved out.
        bytes = std::move(std::exchange(request, nullptr)->bytes);
        text = bytes;
    }
    // Comes last, so the callback already sees the final status, bytes or error.
    if (advanced && OnDownloadProgress) OnDownloadProgress(progress);
}

void TimeoutWWW::Fail(std::string reason) {
    status = DownloadStatus::Error;
    error = std::move(reason);
    request.reset();
}

}  // namespace bramble
