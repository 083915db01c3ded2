#pragma once

#include <functional>
#include <optional>

#include "foundation/Event.h"
#include "platform/render/WorldSprite.h"

namespace bramble {

/// A sprite that plays the clips of a library. <Animator> in view assets.
class SpriteAnimator : public WorldSprite {
public:
    static void Describe(ComponentType<SpriteAnimator>& type);

    const Atlas& Library() const { return library ? *library : Collection(); }
    bool HasClip(std::string_view name) const { return Library().HasClip(name); }
    const SpriteClip* CurrentClip() const { return clip; }
    std::string ClipName() const { return clip ? clip->name : std::string(); }
    int FrameCount() const { return clip ? static_cast<int>(clip->frames.size()) : 0; }

    /// Shows the clip's first frame at once and resets the rate, but leaves a pause in place. An unknown clip changes
    /// nothing and answers false.
    bool Play(std::string_view name);
    /// The current clip again, or else the default one.
    void Play();
    void Stop() { playing = false; }
    bool IsPlaying() const { return playing; }
    void Pause() { paused = true; }
    void Resume() { paused = false; }
    bool IsPaused() const { return paused; }

    int CurrentFrame() const { return frame; }
    /// Clamped to the clip. Raises no frame event.
    void SetFrame(int index);

    /// Frames a second. Setting 0 returns to the clip's own.
    float Rate() const { return rate > 0 || !clip ? rate : clip->fps; }
    void SetRate(float framesPerSecond) { rate = framesPerSecond; }
    ClipWrap Wrap() const { return wrapOverride.value_or(clip ? clip->wrap : ClipWrap::Loop); }

    /// For each frame with an event text that playing reaches, even one skipped by a slow frame.
    Event<SpriteAnimator&, const SpriteClip&, int> onFrameEvent;
    /// At the end of a Once clip, or of a PingPong clip's round trip.
    std::function<void()> onCompleted;

    /// None is the sprite's collection.
    const Atlas* library = nullptr;
    std::string defaultClip;
    bool playAutomatically = true;
    std::optional<ClipWrap> wrapOverride;

protected:
    void Start() override;
    void AnimateStep() override;

private:
    void Begin(const SpriteClip& next);
    void Advance();
    void Show(int index);
    void RaiseFrameEvent();

    const SpriteClip* clip = nullptr;
    int frame = 0;
    /// Frames since the clip began, and the part of the next one that has passed.
    int steps = 0;
    float carry = 0;
    float rate = 0;
    bool playing = false;
    bool paused = false;
};

}  // namespace bramble
