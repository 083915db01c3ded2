#pragma once

#include <string>

namespace bramble {

// The firework show of players who own its token.
class FireworksUtil {
public:
    FireworksUtil() = delete;

    static std::string GetTokenRequired() { return "tk_firework"; }
    static constexpr float GetSecondsPerSpawn() { return 0.1f; }
    static constexpr float GetChanceOfSpawn() { return 0.1f; }
    // The resource path of one of the effects, at random.
    static std::string PickFireworkEffect();
};

}  // namespace bramble
