#pragma once

#include <string>
#include <string_view>

#include "foundation/EnumNames.h"

namespace bramble {

class Node;
struct ProfileSettingsTO;

/// A block of sound content, "audio/" + name + "Audio".
BRAMBLE_NAMED_ENUM(SoundLocation, Other, Canvas, Battle, Map, Territory);

/// All of the game's sound: named events, one piece of music at a time, and the player's two switches. Nothing here
/// throws; a game with no sound content is silent.
class SoundEngine {
public:
    using Locations = SoundLocation;

    static constexpr char SoundListenerName[] = "AudioListener";

    /// Lets rules be heard through `Sound::Get()`.
    static void Install();

    static void PostEvent(std::string_view eventName);
    /// The event "Music_" + `music`. What is playing already goes on.
    static void StartMusic(std::string_view music);
    static void SwitchLocation(Locations location);
    static void PlaySplashSound();

    static bool MusicEnabled();
    static void SetMusicEnabled(bool enabled);
    static bool SfxEnabled();
    static void SetSfxEnabled(bool enabled);
    static void ApplySettings(const ProfileSettingsTO* settings);

    static void ResumeMusic();
    static void PauseMusic();
    // For the application's trips to the background.
    static void PauseEngine();
    static void ResumeEngine();

    // Content is loaded on first use and then stays.
    static void EnsureInitialized();
    static void InitListener();
    static void PreloadShared() { LoadLocation(Locations::Canvas); }
    static void LoadLocation(Locations location);
    static void UnloadLocation(Locations location);
    static void LoadMusic(std::string_view music);
    /// Adds the downloaded tracks to the built-in playlist, the container named "Music".
    static void MergeMusic(Node& streamed, Node& builtIn);

    /// Null until the engine has been used.
    static Node* SoundListener();
    /// Writes every event to the console.
    static bool& LogPostEvents();
};

}  // namespace bramble
