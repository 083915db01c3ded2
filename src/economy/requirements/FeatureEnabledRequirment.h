#pragma once

#include <cstdint>

namespace bramble {

enum class Features : std::int32_t;

// Features that the server can take down for maintenance.
class FeatureEnabledRequirment {
public:
    FeatureEnabledRequirment() = delete;

    static bool IsAvailable(Features feature);
    // True when the feature is off: the player has been told, and the caller stops.
    static bool CheckAndShowDialog(Features feature);
};

}  // namespace bramble
