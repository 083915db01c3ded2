/*
 * Carries out web requests with one libcurl multi handle that all transfers share. Send queues a
 * transfer and gives the caller the request to watch; Pump, run every frame, moves the bytes,
 * updates progress and fills in the requests that are done. A transfer holds its request only
 * weakly, so letting go of the request cancels the transfer at the next Pump. Finish is the
 * blocking way: it pumps until one request is done.
 */
#include "platform/desktop/CurlWeb.h"

#include <curl/curl.h>

#include "foundation/StringUtils.h"
#include "platform/system/FrameScheduler.h"

namespace bramble {
namespace {

constexpr long kConnectSeconds = 20;
constexpr long kStallSeconds = 60;
constexpr long kMostRedirects = 8;
constexpr int kWaitMilliseconds = 100;

// Returning count tells libcurl that every byte was taken; any other number would abort the
// transfer.
std::size_t AppendBytes(char* bytes, std::size_t /*one*/, std::size_t count, void* body) {
    static_cast<std::string*>(body)->append(bytes, count);
    return count;
}

bool HasLineBreak(const std::string& text) { return text.find_first_of("\r\n") != std::string::npos; }

}  // namespace

// One request under way. libcurl keeps the address of its body, so it must stay where it was
// built: copying is deleted, and the list that holds it never moves its elements.
class CurlWeb::Transfer {
public:
    Transfer(CURLM* owner, const WebQuery& query, std::weak_ptr<WebRequest> watcher)
        : request(std::move(watcher)), multi(owner) {
        curl_easy_setopt(easy, CURLOPT_URL, query.url.c_str());
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https,file");
        // A server must not send us to a local file.
        curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(easy, CURLOPT_MAXREDIRS, kMostRedirects);
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, kConnectSeconds);
        // Fewer than 1 byte a second for kStallSeconds ends the transfer, so a slow but living
        // download may take as long as it needs unless the query sets a timeout.
        curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, 1L);
        curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, kStallSeconds);
        if (query.timeoutMilliseconds > 0)
            curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(query.timeoutMilliseconds));
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, AppendBytes);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, &body);
        if (query.body) {
            // The size must come before the copy: without it libcurl would measure the body as a C
            // string and cut it at the first zero byte.
            curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(query.body->size()));
            curl_easy_setopt(easy, CURLOPT_COPYPOSTFIELDS, query.body->data());
        }
        for (const auto& header : query.headers) {
            const std::string line = header.first + ": " + header.second;
            // A line break inside a header would begin another header, so such a line is left out
            // and the rest are still sent.
            if (!HasLineBreak(line)) headers = curl_slist_append(headers, line.c_str());
        }
        curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers);
        curl_multi_add_handle(multi, easy);
    }
    Transfer(const Transfer&) = delete;
    Transfer& operator=(const Transfer&) = delete;
    ~Transfer() {
        // The handle leaves the multi handle before it is cleaned up, and the header list is freed
        // last because the handle refers to it until then.
        curl_multi_remove_handle(multi, easy);
        curl_easy_cleanup(easy);
        curl_slist_free_all(headers);
    }

    void ReportProgress() const {
        curl_off_t total = 0;
        curl_easy_getinfo(easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &total);
        const auto watcher = request.lock();
        // The total is -1 when the server names no length, and progress then stays as it was. With
        // 250 of 1000 bytes it is 0.25.
        if (watcher && total > 0) watcher->progress = static_cast<float>(body.size()) / static_cast<float>(total);
    }

    void Finish(CURLcode result) {
        // Emptying the weak pointer marks this transfer as expired, so Pump's last step removes
        // it.
        const auto watcher = std::exchange(request, {}).lock();
        if (!watcher) return;
        long status = 0;
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
        *watcher = {true, 1, static_cast<int>(status), std::move(body), {}, ResponseHeaders()};
        // A failed transfer is reported before a bad status. A 404 gives "HTTP status 404" and
        // still keeps the body that came with it.
        if (result != CURLE_OK)
            watcher->error = curl_easy_strerror(result);
        else if (status >= 400)
            watcher->error = "HTTP status " + std::to_string(status);
    }

    CURL* const easy = curl_easy_init();
    /// Expired once it is finished or nobody wants it any more.
    std::weak_ptr<WebRequest> request;

private:
    std::map<std::string, std::string> ResponseHeaders() const {
        // After redirects, -1 selects the headers of the final answer alone.
        constexpr int kLastAnswer = -1;
        std::map<std::string, std::string> found;
        for (curl_header* header = nullptr; (header = curl_easy_nextheader(easy, CURLH_HEADER, kLastAnswer, header));) {
            // Names are put in lower case, so look them up that way. A header sent twice, with a
            // and then b, becomes "a, b".
            std::string& value = found[StringUtils::ToLower(header->name)];
            value.append(value.empty() ? "" : ", ").append(header->value);
        }
        return found;
    }

    CURLM* multi;
    curl_slist* headers = nullptr;
    std::string body;
};

CurlWeb::CurlWeb() {
    curl_global_init(CURL_GLOBAL_DEFAULT);
    multi = curl_multi_init();
    FrameScheduler::OnFrame().Add(this, [this] { Pump(); });
}

CurlWeb::~CurlWeb() {
    // Each transfer takes itself out of the multi handle as it is destroyed, so they must all go
    // before that handle does.
    transfers.clear();
    curl_multi_cleanup(multi);
    curl_global_cleanup();
}

std::shared_ptr<WebRequest> CurlWeb::Send(const WebQuery& query) {
    auto request = std::make_shared<WebRequest>();
    transfers.emplace_back(multi, query, request);
    return request;
}

void CurlWeb::Finish(WebRequest& request) {
    // Pumping comes before the test, so a request that is already complete returns without
    // waiting. The wait ends early when a socket has news, and other transfers advance meanwhile.
    // The loop also ends when no transfer is left.
    for (Pump(); !request.isDone && !transfers.empty(); Pump())
        curl_multi_wait(multi, nullptr, 0, kWaitMilliseconds, nullptr);
}

bool CurlWeb::IsIdle() const { return transfers.empty(); }

void CurlWeb::Pump() {
    const auto dropUnwanted = [this] {
        transfers.remove_if([](const Transfer& each) { return each.request.expired(); });
    };
    dropUnwanted();
    if (transfers.empty()) return;

    int count = 0;
    curl_multi_perform(multi, &count);
    for (const Transfer& transfer : transfers) transfer.ReportProgress();
    while (const CURLMsg* message = curl_multi_info_read(multi, &count)) {
        for (Transfer& transfer : transfers) {
            if (message->msg == CURLMSG_DONE && transfer.easy == message->easy_handle)
                transfer.Finish(message->data.result);
        }
    }
    // Only now, with the message queue read to its end: removing a handle makes the messages that
    // libcurl gave for it invalid.
    dropUnwanted();
}

}  // namespace bramble
