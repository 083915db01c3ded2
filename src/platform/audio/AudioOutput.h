#pragma once

#include <string>

#include "foundation/Presenter.h"

namespace bramble {

/// Names one playing of a clip.
enum class Voice : unsigned { None };

/// Where sound comes out. This one is silent; the window installs one with a device behind it.
class AudioOutput {
public:
    static AudioOutput& Get() { return Presenter<AudioOutput>(); }
    virtual ~AudioOutput() = default;

    /// `clip` is a resource key. Gives `None` when nothing plays.
    virtual Voice Play(const std::string& /*clip*/, float /*volume*/, bool /*loop*/) { return Voice::None; }
    /// A paused voice still counts.
    virtual bool IsPlaying(Voice /*voice*/) const { return false; }
    virtual void Stop(Voice /*voice*/) {}
    virtual void SetPaused(Voice /*voice*/, bool /*paused*/) {}
};

/// Opens the sound device through SDL_mixer. Without a device the game stays silent.
void UseSdlAudio();

}  // namespace bramble
