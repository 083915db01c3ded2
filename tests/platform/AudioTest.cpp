/*
 * Checks which sounds an event starts and stops, first against an output that merely records, then
 * against the SDL one. Events posted by name reach the sources of a loaded view, which ask the
 * installed AudioOutput for voices. Clips in the recording output end only when a test says so,
 * which makes playlists and voice limits predictable.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <set>

#include "platform/audio/AudioEvents.h"
#include "platform/audio/SoundSources.h"
#include "platform/scene/Stage.h"
#include "platform/scene/ViewAsset.h"
#include "platform/system/Resources.h"

namespace bramble {
namespace {

using Clips = std::vector<std::string>;

// A voice is the running count of started clips, so no number comes twice. It counts as playing
// until it is stopped or a test clears the set.
struct RecordingOutput : AudioOutput {
    Voice Play(const std::string& clip, float volume, bool /*loop*/) override {
        started.push_back(clip);
        lastVolume = volume;
        return *sounding.insert(static_cast<Voice>(started.size())).first;
    }
    bool IsPlaying(Voice voice) const override { return sounding.contains(voice); }
    void Stop(Voice voice) override { sounding.erase(voice); }

    Clips started;
    std::set<Voice> sounding;
    float lastVolume = 0;
};

class Audio : public testing::Test {
protected:
    Audio() { AudioEvents::Load(content); }

    // Emptying the set makes every clip look finished; the frame then lets the sources notice and
    // start what comes next.
    void LetClipsEnd() {
        output.sounding.clear();
        Stage::Get().RunFrame(0.1f);
    }

    // Members are initialised before the constructor body runs, so the output is installed and the
    // view instantiated by the time the events are loaded.
    RecordingOutput& output = InstallPresenter<AudioOutput, RecordingOutput>();
    Node& content = ViewAsset::Define("audio/Test", R"(<View>
        <Sound name="hit" clip="thud" maxVoices="2"/>
        <RandomSound name="cheer"><Sound name="inner" clip="hey"/><Sound clip="ho"/></RandomSound>
        <SoundSequence name="music" loop="true" volume="0.5"><Sound clip="verse" volume="0.5"/></SoundSequence>
      </View>)")
                        .Instantiate();
};

TEST_F(Audio, OnlyLoadedTopLevelSourcesAreEvents) {
    EXPECT_FALSE(AudioEvents::Post("inner"));
    EXPECT_FALSE(AudioEvents::Post("unheard_of"));
    // Loaded events outlive a change of scene; it takes Unload to remove them.
    Stage::Get().LoadScene("BlankScene");
    LetClipsEnd();
    EXPECT_TRUE(AudioEvents::Post("hit"));
    AudioEvents::Unload("Test");
    EXPECT_FALSE(AudioEvents::Post("hit"));
}

TEST_F(Audio, APlaylistLoopsTakesNewTracksAndStops) {
    AudioEvents::Post("music");
    // The volumes of sequence and clip multiply: 0.5 * 0.5.
    EXPECT_EQ(output.lastVolume, 0.25f);
    content.FindChild("music")->AddChild().Add<ClipPlayer>().clip = "chorus";
    // The first call moves on from verse to the added chorus, the second loops back to verse. The
    // call after the stop must start nothing, so the list ends at three.
    LetClipsEnd();
    LetClipsEnd();
    AudioEvents::Post("music", AudioAction::Stop);
    EXPECT_TRUE(output.sounding.empty());
    LetClipsEnd();
    EXPECT_EQ(output.started, (Clips{"verse", "chorus", "verse"}));
}

TEST_F(Audio, ARandomContainerPlaysOneClipAndNeverTheSameTwiceRunning) {
    for (int i = 0; i < 6; ++i) {
        AudioEvents::Post("cheer");
        LetClipsEnd();
    }
    EXPECT_EQ(output.started.size(), 6U);
    // adjacent_find returns the end when no two neighbours are equal. With two clips to choose
    // from, they have to alternate.
    EXPECT_EQ(std::adjacent_find(output.started.begin(), output.started.end()), output.started.end());
}

TEST_F(Audio, ACrowdOfOneSoundIsThinnedOut) {
    for (int frame = 0; frame < 4; ++frame) {
        for (int archer = 0; archer < 50; ++archer) AudioEvents::Post("hit");
        Stage::Get().RunFrame(0.1f);
    }
    // Of 50 posts in a frame one starts a clip, making 4 in all. No clip ends by itself here, so
    // for 2 to be left, as maxVoices asks, the older ones must have been stopped.
    EXPECT_EQ(output.started.size(), 4U);
    EXPECT_EQ(output.sounding.size(), 2U);
}

TEST(SdlAudio, PlaysAClipThroughADeviceAndIsSilentWithoutOne) {
    using namespace std::string_literals;
    // The s suffix keeps the zero bytes; converted from a plain literal, the string would end at
    // the first of them.
    const std::string header =
        "RIFF\x44\x1f\0\0WAVEfmt \x10\0\0\0\1\0\1\0\x40\x1f\0\0\x40\x1f\0\0\1\0\x08\0data\x20\x1f\0\0"s;
    Resources::Provide("sound/hush", ".wav", header + std::string(0x1f20, '\x80'));

    // Override priority makes the hint win over a driver set in the environment. UseSdlAudio is
    // called again after each change so that the new driver is the one opened.
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "no such driver", SDL_HINT_OVERRIDE);
    UseSdlAudio();
    EXPECT_EQ(AudioOutput::Get().Play("sound/hush", 1, true), Voice::None);

    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    UseSdlAudio();
    AudioOutput& output = AudioOutput::Get();
    EXPECT_EQ(output.Play("sound/absent", 1, false), Voice::None);
    // Looping keeps the clip from ending by itself before the checks below.
    const Voice first = output.Play("sound/hush", 1, true);
    EXPECT_TRUE(output.IsPlaying(first));
    output.Stop(first);
    const Voice second = output.Play("sound/hush", 1, true);
    output.Stop(first);
    EXPECT_TRUE(output.IsPlaying(second)) << "a stale voice must not stop the one that took its channel";
}

}  // namespace
}  // namespace bramble
