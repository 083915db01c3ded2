#pragma once

#include <string>
#include <string_view>

namespace bramble {

class Node;

enum class AudioAction { Play, Stop, Pause, Unpause };

/// Named sound events. They come from audio content: view assets of clip players and containers.
class AudioEvents {
public:
    /// Stands as the stack of every error raised by playing content.
    static constexpr std::string_view ErrorSource = "bramble::AudioEvents";

    /// Makes the events of an instance playable. A top-level instance then survives scene loads.
    /// Where two instances have an event of one name, the one loaded first holds.
    static void Load(Node& instance);
    /// Destroys the loaded instances of that name.
    static void Unload(std::string_view name);

    /// Answers whether the event exists. One that does not is silence, not an error.
    static bool Post(std::string_view event, AudioAction action = AudioAction::Play);
    /// Plays a clip once, by resource key, with no content behind it.
    static void PlayClip(const std::string& clip);
};

}  // namespace bramble
