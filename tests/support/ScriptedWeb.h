#pragma once

#include <map>

#include "platform/system/Web.h"

namespace bramble {

/// Answers at once from `pages`, by the address up to its query. Any other address fails.
class ScriptedWeb : public Web {
public:
    std::shared_ptr<WebRequest> Send(const WebQuery& query) override {
        queries.push_back(query);
        urls.push_back(query.url);
        const auto page = pages.find(query.url.substr(0, query.url.find('?')));
        if (page == pages.end()) return Web::Send(query);
        return std::make_shared<WebRequest>(
            WebRequest{.isDone = true, .progress = 1, .status = 200, .bytes = page->second});
    }

    std::map<std::string, std::string> pages;
    std::vector<WebQuery> queries;
    std::vector<std::string> urls;
};

}  // namespace bramble
