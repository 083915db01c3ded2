/*
 * Looks up a recorded sound by trying the .wav resource first and the .ogg one after it, so the
 * .wav wins when a key has both.
 */
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/system/Resources.h"

namespace bramble {

/// Recorded sound, by resource key.
struct SoundClips {
    static bool Exists(std::string_view key) {
        return Resources::Exists(key, ".wav") || Resources::Exists(key, ".ogg");
    }

    static std::optional<std::string> Load(std::string_view key) {
        auto bytes = Resources::Load(key, ".wav");
        return bytes ? bytes : Resources::Load(key, ".ogg");
    }
};

}  // namespace bramble
