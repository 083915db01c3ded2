#pragma once

#include <string>

#include "foundation/Event.h"
#include "foundation/Presenter.h"

namespace bramble {

/// Scene loading as rules see it. With no stage installed it only remembers the name.
class Scenes {
public:
    static Scenes& Get() { return Presenter<Scenes>(); }
    virtual ~Scenes() = default;

    /// Raised as a scene is replaced, for rules whose work belongs to one scene.
    static Event<>& OnSceneLeft() { return AppWide<Events>::Get().sceneLeft; }

    /// Replaces the scene at the start of the next frame.
    virtual void Load(const std::string& name) {
        OnSceneLeft().Raise();
        lastLoaded = name;
    }
    virtual std::string CurrentName() const { return lastLoaded; }

private:
    struct Events {
        Event<> sceneLeft;
    };

    std::string lastLoaded;
};

}  // namespace bramble
