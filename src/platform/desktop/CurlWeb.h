#pragma once

#include <list>
#include <memory>

#include "foundation/Tracked.h"
#include "platform/system/Web.h"

namespace bramble {

/// Web requests through libcurl, advanced once a frame without blocking. Speaks http, https and file.
class CurlWeb : public Web, public Tracked {
public:
    CurlWeb();
    ~CurlWeb() override;

    std::shared_ptr<WebRequest> Send(const WebQuery& query) override;
    void Finish(WebRequest& request) override;
    bool IsIdle() const override;

private:
    class Transfer;

    void Pump();

    void* multi;
    std::list<Transfer> transfers;
};

}  // namespace bramble
