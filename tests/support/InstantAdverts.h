#pragma once

#include "platform/system/VideoAdverts.h"

namespace bramble {

/// An advert network that always has an advert ready and ends each at once with `result`.
struct InstantAdverts : VideoAdverts {
    bool IsReady() const override { return true; }
    void Show(std::function<void(ShowResult)> onResult) override { onResult(result); }

    ShowResult result = ShowResult::Finished;
};

}  // namespace bramble
