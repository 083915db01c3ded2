#pragma once

#include <string>

#include "foundation/Presenter.h"

namespace bramble {

/// Scene loading as rules see it. With no stage installed it only remembers the name.
class Scenes {
public:
    static Scenes& Get() { return Presenter<Scenes>(); }
    virtual ~Scenes() = default;

    /// Replaces the scene at the start of the next frame.
    virtual void Load(const std::string& name) { lastLoaded = name; }
    virtual std::string CurrentName() const { return lastLoaded; }

private:
    std::string lastLoaded;
};

}  // namespace bramble
