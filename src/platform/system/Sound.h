#pragma once

#include <string_view>

#include "foundation/Presenter.h"

namespace bramble {

/// Sound as rules see it: `Sound::Get().PostEvent("building_start")`. Silent until the sound engine installs itself.
class Sound {
public:
    static Sound& Get() { return Presenter<Sound>(); }
    virtual ~Sound() = default;

    virtual void PostEvent(std::string_view /*eventName*/) {}
    virtual void StartMusic(std::string_view /*music*/) {}
    /// Takes the player's two switches.
    virtual void ApplySettings(bool /*music*/, bool /*sfx*/) {}
};

}  // namespace bramble
