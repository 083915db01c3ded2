#pragma once

namespace bramble {

/// The marker that floats over a mine while it can be collected. It is a view, so the rules know it only by this.
class ICollectMarker {
public:
    virtual bool CanGatherNow() const = 0;

protected:
    ~ICollectMarker() = default;
};

}  // namespace bramble
