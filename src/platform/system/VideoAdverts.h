#pragma once

#include "foundation/Presenter.h"

#include <functional>
#include <string>

namespace bramble {

/// A phone's advert network. The desktop has none, so no advert is ever ready.
class VideoAdverts {
public:
    enum class ShowResult { Failed, Skipped, Finished };

    static VideoAdverts& Get() { return Presenter<VideoAdverts>(); }
    virtual ~VideoAdverts() = default;

    virtual void Initialize(const std::string& /*gameId*/, bool /*testMode*/) {}
    virtual bool IsReady() const { return false; }
    virtual void Show(std::function<void(ShowResult)> onResult) { onResult(ShowResult::Failed); }
};

}  // namespace bramble
