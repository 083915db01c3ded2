#pragma once

#include <span>
#include <string>

namespace bramble {

class GameConfig;
struct DeviceSafeRegionsTemplate;

/// What kind of device this is, so that the game can choose lighter effects, another framing or screen insets.
class BrambleDevice {
public:
    /// How far the interface keeps from each edge.
    struct RegionOffsets {
        float SafeRegionLeftOffset = 0;
        float SafeRegionRightOffset = 0;
        float SafeRegionTopOffset = 0;
        float SafeRegionBottomOffset = 0;
        float SafeRegionSideBarOffset = 0;
    };

    /// At start-up.
    static void UpdateDeviceDetails();
    // Whenever content is installed.
    static void UpdateSettingsUsingConfig(const GameConfig& gameConfig);
    static void SetSafeRegions(const GameConfig& config);

    static bool IsTablet();
    static bool IsLowPerformance();
    static bool IsLowMemory();
    /// The screen has a notch.
    static bool SafeRegions();
    /// All zero unless it has.
    static RegionOffsets Offsets();
    static float GetScreenRatio();
    static bool IsSDScreenRatio() { return GetScreenRatio() < 1.6f; }

    static bool IsSafeRegionDevice(const DeviceSafeRegionsTemplate& regionTemplate, const std::string& model);
    /// An expression is a model name, with an optional "*" at either end. Letter case does not count.
    static bool MatchesDeviceExpression(const std::string& model, std::span<const std::string> deviceExpressions);

private:
    static void SetRegionOffsets(const DeviceSafeRegionsTemplate& regionTemplate);
};

}  // namespace bramble
