#pragma once

#include <span>

namespace bramble {

class UserProfile;

/// An army to try a hand-made village with.
struct ArmyPreset {
    static std::span<const ArmyPreset> All();

    /// Sets the troops' levels, and replaces the player's army.
    void Apply(UserProfile& profile) const;

    const char* name;
    // Both are lists of "type number".
    const char* levels;
    const char* counts;
};

}  // namespace bramble
