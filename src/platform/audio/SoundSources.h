#pragma once

#include <string>
#include <vector>

#include "platform/audio/AudioOutput.h"
#include "platform/scene/Component.h"

namespace bramble {

/// A node of audio content. One that does not lie in a container is an event, named as its node.
class SoundSource : public Component {
public:
    static void Describe(ComponentType<SoundSource>& type);

    /// Multiplies the volume of everything below it too.
    float volume = 1;
    bool loop = false;
    /// Starts when enabled and stops when disabled: ambience.
    bool autoplay = false;

    virtual void Play() = 0;
    virtual void Stop() = 0;
    virtual void SetPaused(bool paused) = 0;
    virtual bool IsPlaying() const = 0;

    /// The container that it lies in, if any.
    SoundSource* Container() const;

protected:
    void WhenEnabled() override;
    void WhenDisabled() override { Stop(); }
    float TotalVolume() const { return volume * (Container() ? Container()->TotalVolume() : 1); }
};

/// Plays one clip, several times over if asked to.
class ClipPlayer : public SoundSource {
public:
    static void Describe(ComponentType<ClipPlayer>& type);

    /// A resource key.
    std::string clip;
    /// When this many are sounding, the oldest makes way. Keeps fifty archers from drowning the battle.
    int maxVoices = 3;

    void Play() override;
    void Stop() override;
    void SetPaused(bool paused) override;
    bool IsPlaying() const override;

private:
    std::vector<Voice> voices;
    double lastStartedAt = -1;
};

/// Plays the sources that are its node's children. To add one at run time, make it a child.
class SoundContainer : public SoundSource {
public:
    void Play() override;
    void Stop() override;
    void SetPaused(bool paused) override;
    bool IsPlaying() const override;

    std::vector<SoundSource*> Members() const;

protected:
    void FrameStep() override;
    /// The place of the member to play after the one at `previous`, which is -1 at the start; -1 to end.
    virtual int Next(int previous, int count) = 0;

private:
    void Advance();

    int place = -1;
    Ref<SoundSource> current;
};

/// One member, never the same twice running. With `loop`, one after another.
class RandomContainer : public SoundContainer {
public:
    static void Describe(ComponentType<RandomContainer>& type);

protected:
    int Next(int previous, int count) override;

private:
    int lastChoice = -1;
};

/// All members in order: a playlist.
class SequenceContainer : public SoundContainer {
public:
    static void Describe(ComponentType<SequenceContainer>& type);

protected:
    int Next(int previous, int count) override;
};

/// Marks where the player's ears are. Our sound is not placed in space, so moving it changes nothing.
class ListenerMark : public Component {};

}  // namespace bramble
