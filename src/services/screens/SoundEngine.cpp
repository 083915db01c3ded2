/*
 * Plays the game's sound events and music through the audio middleware and keeps the player's two
 * switches. One app-wide state holds the listener node, the root content, what has been asked for
 * and the tune last started. The first question about a switch sets up the listener and reads the
 * saved preferences; the first event or tune then loads the root content, without which nothing
 * else can be loaded or posted. Places and tunes load their built-in content first and add
 * streamed content when it is on the device.
 */
#include "services/screens/SoundEngine.h"

#include <algorithm>
#include <cctype>
#include <set>

#include "foundation/Console.h"
#include "foundation/Constants.h"
#include "foundation/Logger.h"
#include "platform/audio/AudioEvents.h"
#include "platform/audio/SoundSources.h"
#include "platform/scene/ViewAsset.h"
#include "platform/system/Preferences.h"
#include "platform/system/Sound.h"
#include "proto/state/Profile.pb.h"
#include "services/screens/BundleViews.h"
#include "services/screens/SoundComponents.h"
#include "services/streaming/StreamingContentLoader.h"

namespace bramble {
namespace {

struct SoundState {
    Ref<Node> listener;
    Ref<Node> content;
    // Both switches hold these values only until InitListener reads the preferences.
    bool musicEnabled = true;
    bool sfxEnabled = true;
    bool logPostEvents = false;
    // Starting at Other makes the first switch to a real place count as a change.
    SoundLocation currentLocation = SoundLocation::Other;
    // Asked for, not necessarily found: a failed load is not tried again.
    std::set<SoundLocation> loadedLocations;
    // Holds event names such as "Music_Battle", noted before the load is tried.
    std::set<std::string> loadedMusic;
    // The full event name. It is kept while the music is off or stopped, which is how ResumeMusic
    // knows what to play.
    std::string lastMusic;
};

SoundState& State() { return AppWide<SoundState>::Get(); }

class EngineSound : public Sound {
    void PostEvent(std::string_view eventName) override { SoundEngine::PostEvent(eventName); }
    void StartMusic(std::string_view music) override { SoundEngine::StartMusic(music); }
    void ApplySettings(bool music, bool sfx) override {
        SoundEngine::SetMusicEnabled(music);
        SoundEngine::SetSfxEnabled(sfx);
    }
};

// With an empty argument this is the bare prefix, whose length ResumeMusic uses to get back to the
// tune's name.
std::string MusicEvent(std::string_view music) { return "Music_" + std::string(music); }

std::string ContentName(SoundLocation location) { return EnumText(location) + "Audio"; }

/// What the middleware knows a location's content by, "Audio_CANVAS_CanvasAudio".
std::string UnloadName(SoundLocation location) {
    std::string upper = EnumText(location);
    std::ranges::transform(upper, upper.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return "Audio_" + upper + "_" + ContentName(location);
}

// The middleware's manager and its event manager come with the root content, "audio/Audio": until that is found,
// nothing can be loaded into the middleware or heard through it.
bool HasManagers() { return static_cast<bool>(State().content); }

// A start-up bundle that holds the same name takes precedence over the content shipped with the
// game, because the lookup goes through BundleViews.
Node* LoadBuiltIn(const std::string& name) {
    Node* instance = BundleViews::Instantiate("audio/" + name);
    if (instance) AudioEvents::Load(*instance);
    return instance;
}

// Null means that there is nothing to add: not on the device, no bundle, or a bundle with no main
// view. The callers then carry on with the built-in content alone.
Node* LoadStreamed(const std::string& id, std::string_view channel, const char* announcement) {
    StreamingContentLoader& loader = StreamingContentLoader::Instance();
    if (!loader.IsLoaded(id)) return nullptr;
    Logger::InfoCh(channel, announcement + id);
    const auto bundle = loader.GetAssetBundle(id);
    Node* instance = bundle ? BundleViews::InstantiateMainAsset(*bundle) : nullptr;
    if (instance) AudioEvents::Load(*instance);
    return instance;
}

// Acts on the remembered tune, so callers that change lastMusic must stop the old tune first.
void PostToMusic(AudioAction action) {
    if (!State().lastMusic.empty() && HasManagers()) AudioEvents::Post(State().lastMusic, action);
}

template <class Container>
Node* FindPlaylist(const Node& content) {
    for (Container* container : content.GetAllInChildren<Container>()) {
        if (container->node().name == "Music") return &container->node();
    }
    return nullptr;
}

}  // namespace

void SoundEngine::Install() { InstallPresenter<Sound, EngineSound>(); }

Node* SoundEngine::SoundListener() { return State().listener.Get(); }

bool& SoundEngine::LogPostEvents() { return State().logPostEvents; }

void SoundEngine::InitListener() {
    SoundState& state = State();
    // Once there is a listener the preferences are not read again; from then on the state is what
    // counts, and the setters keep both in step.
    if (state.listener) return;
    state.musicEnabled = Preferences::GetInt(Constants::PREF_MUSIC, 1) > 0;
    state.sfxEnabled = Preferences::GetInt(Constants::PREF_SFX, 1) > 0;

    // A listener that is already in the scene is used as it stands, without adding the components
    // below.
    state.listener = Node::Find(std::string("/") + SoundListenerName);
    if (state.listener) return;
    state.listener = Node::Create(SoundListenerName);
    // The root content is hung under this node, so losing it with a scene would take the sound
    // along.
    state.listener->survivesSceneLoads = true;
    state.listener->Add<ListenerMark>();
    state.listener->Add<AudioResumer>();
}

void SoundEngine::EnsureInitialized() {
    SoundState& state = State();
    // Content that was not found leaves this empty, so the next event or tune looks for it again.
    if (state.content) return;
    try {
        InitListener();
        Logger::DebugCh(LogChannels::Audio, "Starting Loading Sound");
        state.content = LoadBuiltIn("Audio");
        if (!state.content) return Logger::WarnCh(LogChannels::Audio, "The audio content was not found");
        state.content->SetParent(state.listener.Get());
        Logger::DebugCh(LogChannels::Audio, "Sound Loaded");
    } catch (const std::exception& error) {
        // Turns sound off in memory only. The preferences keep the player's choice for the next
        // run.
        state.musicEnabled = state.sfxEnabled = false;
        Logger::ErrorCh(LogChannels::Audio, ErrorCode::AUDIO_ERROR,
                        std::string("Error initialising sound engine: ") + error.what());
    }
}

void SoundEngine::SwitchLocation(Locations location) {
    // Records the new place and compares the old one in a single step. Going Map, Battle, Map
    // calls LoadLocation three times, but the last call finds Map already noted and stops.
    if (std::exchange(State().currentLocation, location) == location) return;
    Logger::InfoCh(LogChannels::Asset, "SwitchLocation " + EnumText(location));
    LoadLocation(location);
}

void SoundEngine::LoadLocation(Locations location) {
    // Not noted as loaded, so that a later switch to the place tries again.
    if (!HasManagers())
        return Logger::WarnCh(LogChannels::Asset, "The audio manager is missing, so the sound of ", location,
                              " is not loaded");
    // Other has no content and must be tested first, so that it does not enter the set. The
    // insertion both checks and notes the place.
    if (location == Locations::Other || !State().loadedLocations.insert(location).second) return;
    const std::string name = ContentName(location);
    Logger::InfoCh(LogChannels::Audio, "LOAD: audio/" + name);
    try {
        Node* instance = LoadBuiltIn(name);
        // Thrown so that a missing asset ends in the same log entry as a failed load.
        if (!instance) throw std::runtime_error("There is no such asset");
        // The streamed content below gets this name too, so that one name stands for both when the
        // place is unloaded.
        instance->name = UnloadName(location);
        if (Node* streamed = LoadStreamed(name, LogChannels::Audio, "Loading streamed audio "))
            streamed->name = instance->name;
    } catch (const std::exception& error) {
        Logger::ErrorCh(LogChannels::Audio, ErrorCode::ASSET_ERROR,
                        fmt::format("Error loading location audio asset {}  {}", name, error.what()));
    }
}

void SoundEngine::UnloadLocation(Locations location) {
    if (location == Locations::Other) return;
    const std::string name = UnloadName(location);
    Console::Log("UNLOAD: " + name);
    AudioEvents::Unload(name);
}

void SoundEngine::PostEvent(std::string_view eventName) {
    // With effects off this returns before the root content is loaded.
    if (!SfxEnabled()) return;
    try {
        EnsureInitialized();
        if (!HasManagers())
            return Logger::WarnCh(LogChannels::Audio, fmt::format("No Audio Event Manager Sound FAIL: {}", eventName));
        const bool played = AudioEvents::Post(eventName);
        if (!LogPostEvents()) return;
        if (played) {
            Console::Log("Sound success: " + std::string(eventName));
        } else {
            Console::Warning("Sound FAILED: " + std::string(eventName));
        }
    } catch (const std::exception& error) {
        Logger::ErrorCh(LogChannels::Audio, ErrorCode::AUDIO_ERROR,
                        std::string("Error posting audio event: ") + error.what());
    }
}

void SoundEngine::StartMusic(std::string_view music) {
    const std::string eventName = MusicEvent(music);
    Logger::InfoCh(LogChannels::Asset, fmt::format("StartMusic: {}", music));
    try {
        if (MusicEnabled()) {
            EnsureInitialized();
            // Asking for the tune that is already remembered changes nothing, so it plays on
            // without a restart.
            if (State().lastMusic != eventName) {
                // Must run while lastMusic still names the old tune, since that is the event it
                // stops.
                PauseMusic();
                // An empty name only stops the music; "Music_" is then remembered, and resuming it
                // plays nothing.
                if (!music.empty()) {
                    // The managers come together with the root content. Without them the tune cannot be loaded: the
                    // start fails and is not remembered, so that the same tune is tried again when next asked for.
                    if (!HasManagers()) throw std::runtime_error("the audio manager is missing");
                    LoadMusic(music);
                    AudioEvents::Post(eventName);
                    if (LogPostEvents()) Console::Log("Music: " + eventName);
                }
            }
        }
        // Also with the music off, so that switching it on plays what belongs to this place.
        State().lastMusic = eventName;
    } catch (const std::exception& error) {
        Logger::ErrorCh(LogChannels::Audio, ErrorCode::AUDIO_ERROR,
                        fmt::format("Error starting music, Music: {} error: {}", music, error.what()));
    }
}

void SoundEngine::LoadMusic(std::string_view music) {
    const std::string name = MusicEvent(music);
    // The battle screen loads its music ahead, outside any start of music: this must not throw. Like a place's sound,
    // the music is not noted as loaded, and the next load tries again.
    if (!HasManagers())
        return Logger::WarnCh(LogChannels::Asset, "The audio manager is missing, so ", name, " is not loaded");
    // Noting the name before loading means that a missing tune is warned about once, not at each
    // start.
    if (!State().loadedMusic.insert(name).second) return;
    Logger::InfoCh(LogChannels::Asset, "LOAD MUSIC: audio/" + name);
    Node* builtIn = LoadBuiltIn(name);
    if (!builtIn) return Logger::WarnCh(LogChannels::Asset, "FAILED TO LOAD MUSIC: " + name);
    // Streamed tracks are an extra: when they fail, the error is logged and the built-in tune can
    // still play.
    try {
        if (Node* streamed = LoadStreamed(name, LogChannels::Asset, "Loading streamed music "))
            MergeMusic(*streamed, *builtIn);
    } catch (const std::exception& error) {
        Logger::ErrorCh(LogChannels::Asset, ErrorCode::STREAM_ERROR,
                        fmt::format("Error loading streamed music asset {}  {}", name, error.what()));
    }
}

void SoundEngine::MergeMusic(Node& streamed, Node& builtIn) {
    // A random playlist is preferred to a sequence. With neither, the streamed tracks stay where
    // they are.
    Node* shuffled = FindPlaylist<RandomContainer>(builtIn);
    Node* playlist = shuffled ? shuffled : FindPlaylist<SequenceContainer>(builtIn);
    if (!playlist) return;
    // A random playlist receives only the active players, a sequence the inactive ones as well.
    for (ClipPlayer* track :
         streamed.GetAllInChildren<ClipPlayer>(shuffled ? Search::ActiveOnly : Search::IncludeInactive))
        track->node().SetParent(playlist);
}

bool SoundEngine::MusicEnabled() {
    // Without this, the first question would be answered with the default instead of the saved
    // preference.
    InitListener();
    return State().musicEnabled;
}

void SoundEngine::SetMusicEnabled(bool enabled) {
    if (MusicEnabled() == enabled) return;
    // Must be set before ResumeMusic, because StartMusic asks for the switch and would otherwise
    // only remember the tune.
    State().musicEnabled = enabled;
    Preferences::SetInt(Constants::PREF_MUSIC, enabled);
    if (enabled) {
        ResumeMusic();
    } else {
        PauseMusic();
    }
}

bool SoundEngine::SfxEnabled() {
    InitListener();
    return State().sfxEnabled;
}

// Affects later events only; effects that are already sounding are not stopped.
void SoundEngine::SetSfxEnabled(bool enabled) {
    if (SfxEnabled() == enabled) return;
    State().sfxEnabled = enabled;
    Preferences::SetInt(Constants::PREF_SFX, enabled);
}

void SoundEngine::ApplySettings(const ProfileSettingsTO* settings) {
    // Null settings leave both switches as they are.
    if (!settings) return;
    SetMusicEnabled(settings->music);
    SetSfxEnabled(settings->sfx);
}

// Music that was asked for while the switch was off has not been loaded yet.
void SoundEngine::ResumeMusic() {
    // Emptied so that StartMusic does not take the tune for one that is already playing.
    // "Music_Map" is cut to "Map" and started afresh.
    const std::string eventName = std::exchange(State().lastMusic, {});
    if (eventName.empty()) return;
    StartMusic(eventName.substr(MusicEvent({}).size()));
    // A start that failed keeps the tune, so that switching the music on again still knows what to play.
    if (State().lastMusic.empty()) State().lastMusic = eventName;
}

// Stops rather than pauses, so ResumeMusic has to post the event anew; PauseEngine and
// ResumeEngine hold the tune and let it go on.
void SoundEngine::PauseMusic() { PostToMusic(AudioAction::Stop); }

void SoundEngine::PauseEngine() {
    // Reads the state directly, so that a trip to the background does not create a listener. With
    // the music off there is nothing to hold.
    if (State().musicEnabled) PostToMusic(AudioAction::Pause);
}

void SoundEngine::ResumeEngine() {
    if (State().musicEnabled) PostToMusic(AudioAction::Unpause);
}

void SoundEngine::PlaySplashSound() {
    // Played as a plain clip, without loading the root content first.
    if (SfxEnabled()) AudioEvents::PlayClip("audio/intro");
}

}  // namespace bramble
