/*
 * Plays clips through SDL_mixer on a fixed number of channels. A clip is decoded when first played
 * and then reused, and each playing gets a new voice number, stored under its channel. The other
 * methods find the channel by that number, so an old voice has no effect once its channel is
 * reused.
 */
#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <array>
#include <map>

#include "foundation/MathUtils.h"
#include "foundation/Rounding.h"
#include "platform/audio/AudioOutput.h"
#include "platform/audio/SoundClips.h"

namespace bramble {
namespace {

constexpr int channelCount = 32;
constexpr int sampleRate = 44100;
constexpr int bufferFrames = 1024;

class SdlAudioOutput final : public AudioOutput {
public:
    SdlAudioOutput() { Mix_AllocateChannels(channelCount); }

    ~SdlAudioOutput() override {
        Mix_HaltChannel(-1);
        // Chunks must be freed before the mixer closes, and members would otherwise be destroyed
        // only after this body.
        chunks.clear();
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    Voice Play(const std::string& clip, float volume, bool loop) override {
        Mix_Chunk* chunk = ChunkOf(clip);
        // Gives -1 when all channels are busy; the new sound is then dropped rather than cutting
        // off another.
        const int channel = Mix_GroupAvailable(-1);
        if (!chunk || channel < 0) return Voice::None;
        // The mixer's maximum is 128, so a volume of 0.5 gives 64.
        Mix_Volume(channel, RoundHalfEvenToInt(Clamp01(volume) * MIX_MAX_VOLUME));
        if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0) return Voice::None;
        // Counting up first makes the first voice 1, as 0 is None.
        return voices.at(static_cast<std::size_t>(channel)) = Voice{++voicesStarted};
    }

    bool IsPlaying(Voice voice) const override { return ChannelOf(voice) >= 0 && Mix_Playing(ChannelOf(voice)) != 0; }

    void Stop(Voice voice) override {
        if (ChannelOf(voice) >= 0) Mix_HaltChannel(ChannelOf(voice));
    }

    void SetPaused(Voice voice, bool paused) override {
        if (ChannelOf(voice) >= 0) (paused ? Mix_Pause : Mix_Resume)(ChannelOf(voice));
    }

private:
    struct ChunkDeleter {
        void operator()(Mix_Chunk* chunk) const { Mix_FreeChunk(chunk); }
    };

    /// -1 once its channel has gone to another voice.
    int ChannelOf(Voice voice) const {
        const auto* found = std::find(voices.begin(), voices.end(), voice);
        // Unused slots hold None, so a search for None would find a channel if it were not ruled
        // out.
        return voice == Voice::None || found == voices.end() ? -1 : static_cast<int>(found - voices.begin());
    }

    Mix_Chunk* ChunkOf(const std::string& clip) {
        // A clip that fails to load leaves a null entry and is tried again next time.
        auto& chunk = chunks[clip];
        if (chunk) return chunk.get();
        if (const auto bytes = SoundClips::Load(clip)) {
            // The final 1 makes the mixer free the SDL_RWops. The bytes need to last only until
            // the chunk is loaded.
            chunk.reset(Mix_LoadWAV_RW(SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size())), 1));
        }
        return chunk.get();
    }

    std::map<std::string, std::unique_ptr<Mix_Chunk, ChunkDeleter>> chunks;
    std::array<Voice, channelCount> voices{};
    unsigned voicesStarted = 0;
};

}  // namespace

void UseSdlAudio() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
    if (Mix_OpenAudio(sampleRate, MIX_DEFAULT_FORMAT, 2, bufferFrames) != 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    // Comes last, so a failure above leaves the present output in place.
    InstallPresenter<AudioOutput, SdlAudioOutput>();
}

}  // namespace bramble
