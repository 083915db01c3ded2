#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "foundation/Presenter.h"

namespace bramble {

struct WebQuery {
    std::string url;
    /// Makes it a POST.
    std::optional<std::string> body;
    std::vector<std::pair<std::string, std::string>> headers;
    /// The whole request fails once it has taken this long; none when zero.
    int timeoutMilliseconds = 0;
};

/// A request in flight, which its back end fills in on the main thread. Letting go of it cancels it.
struct WebRequest {
    bool isDone = false;
    /// 0 to 1.
    float progress = 0;
    int status = 0;
    std::string bytes;
    /// Empty on success. A status of 400 or above is an error.
    std::string error;
    /// Of the last answer, if there were redirects. Names are in lower case.
    std::map<std::string, std::string> responseHeaders{};
};

/// Web requests: `auto request = Web::Get().Send({url}); while (!request->isDone) co_await NextFrame();`.
/// With no back end installed every request fails at once.
class Web {
public:
    static Web& Get() { return Presenter<Web>(); }
    virtual ~Web() = default;

    virtual std::shared_ptr<WebRequest> Send(const WebQuery& /*query*/) {
        return std::make_shared<WebRequest>(WebRequest{.isDone = true, .error = "No network"});
    }
    /// Blocks until the request is done. For developer tools only; a back end that answers later must override it.
    virtual void Finish(WebRequest& /*request*/) {}

    /// True while no request is in flight.
    virtual bool IsIdle() const { return true; }
};

}  // namespace bramble
