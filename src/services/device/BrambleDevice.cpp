/*
 * Works out what the device is and keeps the answers in one app-wide DeviceProfile, which the
 * getters read. UpdateDeviceDetails measures the screen, and the two methods that take a
 * GameConfig look up the device model in lists from the content. Until those have run, the flags
 * hold their default of false.
 */
#include "services/device/BrambleDevice.h"

#include "config/GameConfig.h"
#include "foundation/Constants.h"
#include "foundation/Containers.h"
#include "foundation/NumberFormat.h"
#include "foundation/StringUtils.h"
#include "platform/system/Device.h"

namespace bramble {
namespace {

struct DeviceProfile {
    bool isTablet = false;
    bool isLowPerformance = false;
    bool isLowMemory = false;
    bool safeRegions = false;
    BrambleDevice::RegionOffsets offsets;
};

DeviceProfile& Profile() { return AppWide<DeviceProfile>::Get(); }

// Only the width decides, and the height is just logged. A width of 2400 pixels at 400 DPI gives
// 2400 / 400 = 6 inches, which is compared with the minimum for a tablet.
bool MeasuresAsTablet(const DeviceInfo& info) {
    // Also keeps the divisions below from dividing by zero.
    if (info.dpi <= 0) {
        Logger::InfoCh(LogChannels::UI, "Can not determine screen DPI, assuming phone.");
        return false;
    }
    const float width = static_cast<float>(info.screenWidth) / info.dpi;
    const float height = static_cast<float>(info.screenHeight) / info.dpi;
    const bool isTablet = width >= Constants::MIN_TABLET_SCREEN_WIDTH_INCHES;
    Logger::InfoCh(LogChannels::UI, fmt::format("Estimated physical screen size: {}x{}inches.",
                                                NumberFormat::General(width), NumberFormat::General(height)));
    Logger::InfoCh(LogChannels::UI, std::string("Is Tablet: ") + (isTablet ? "True" : "False"));
    return isTablet;
}

// Both arguments must already be in lower case. The shortest expression has three characters, so a
// lone "*" cannot match every model.
bool Matches(std::string_view model, std::string_view expression) {
    if (expression.size() < 3) return false;
    const bool anyStart = expression.starts_with('*');
    const bool anyEnd = expression.ends_with('*');
    // Each flag counts as 0 or 1 here, so "*pad*" gives substr(1, 3), which is "pad". A "*" in the
    // middle stays an ordinary character.
    const auto fixed = expression.substr(anyStart, expression.size() - anyStart - anyEnd);
    // With a "*" at both ends, three characters would leave just one to search for, so at least
    // two are required.
    if (anyStart && anyEnd) return fixed.size() > 1 && model.find(fixed) != std::string_view::npos;
    if (anyStart) return model.ends_with(fixed);
    return anyEnd ? model.starts_with(fixed) : model == fixed;
}

}  // namespace

void BrambleDevice::UpdateDeviceDetails() {
    const DeviceInfo& info = Device::Get().info;
    Logger::InfoCh(LogChannels::UI, fmt::format("Screen size: {}x{} DPI: {}", info.screenWidth, info.screenHeight,
                                                NumberFormat::General(info.dpi)));
    Profile().isTablet = MeasuresAsTablet(info);
    Logger::Info(fmt::format("SystemInfo.systemMemorySize = {}", info.memoryMegabytes));
    Logger::Info(fmt::format("SystemInfo.graphicsMemorySize = {}", info.graphicsMemoryMegabytes));
    Logger::Info("SystemInfo.deviceModel = " + info.model);
    // This flag comes from UpdateSettingsUsingConfig, so it is still false here if no content has
    // been applied yet.
    Logger::Info(std::string("IsLowPerformance = ") + (IsLowPerformance() ? "True" : "False"));
}

void BrambleDevice::UpdateSettingsUsingConfig(const GameConfig& gameConfig) {
    const std::string& model = Device::Get().info.model;
    const GlobalSettings& settings = gameConfig.globalSettings();
    // The model is looked up as it is, without the lower case and the "*" of
    // MatchesDeviceExpression. Both flags are set anew on each call, so a model taken off a list
    // loses its flag.
    Profile().isLowPerformance = Contains(StringUtils::SplitByPipe(settings.lowPerformanceDevices), model);
    Profile().isLowMemory = Contains(StringUtils::SplitByPipe(settings.lowMemoryDevices), model);
    Logger::Info(fmt::format("Device Model: {}  IsLowPerformance={}  IsLowMemory={}", model,
                             IsLowPerformance() ? "True" : "False", IsLowMemory() ? "True" : "False"));
}

void BrambleDevice::SetSafeRegions(const GameConfig& config) {
    if (!config.FeatureEnabled(FeatureFlags::iPhoneNotch)) return;
    for (const auto& row : config.gameConfigTo->deviceSafeRegions) {
        Profile().safeRegions = IsSafeRegionDevice(row, Device::Get().info.model);
        // The first matching row wins. The search has to stop there, since the next row would
        // overwrite the flag with its own result.
        if (SafeRegions()) return SetRegionOffsets(row);
    }
}

bool BrambleDevice::IsTablet() { return Profile().isTablet; }
bool BrambleDevice::IsLowPerformance() { return Profile().isLowPerformance; }
bool BrambleDevice::IsLowMemory() { return Profile().isLowMemory; }
bool BrambleDevice::SafeRegions() { return Profile().safeRegions; }
// Offsets stored for an earlier match may remain in the profile, so the flag decides whether they
// count.
BrambleDevice::RegionOffsets BrambleDevice::Offsets() { return SafeRegions() ? Profile().offsets : RegionOffsets(); }

float BrambleDevice::GetScreenRatio() {
    const DeviceInfo& info = Device::Get().info;
    // The casts keep the fraction: 1920 x 1080 gives about 1.78, where integer division would give
    // 1.
    return static_cast<float>(info.screenWidth) / static_cast<float>(info.screenHeight);
}

bool BrambleDevice::IsSafeRegionDevice(const DeviceSafeRegionsTemplate& regionTemplate, const std::string& model) {
    return MatchesDeviceExpression(model, StringUtils::SplitBySemicolon(regionTemplate.devices));
}

bool BrambleDevice::MatchesDeviceExpression(const std::string& model, std::span<const std::string> deviceExpressions) {
    const std::string lowerModel = StringUtils::ToLower(model);
    return std::ranges::any_of(deviceExpressions, [&lowerModel](const std::string& expression) {
        // Trimming allows spaces around the semicolons of a device list. An empty piece matches
        // nothing, as it is shorter than three characters.
        return Matches(lowerModel, StringUtils::ToLower(StringUtils::Trim(expression)));
    });
}

void BrambleDevice::SetRegionOffsets(const DeviceSafeRegionsTemplate& regionTemplate) {
    // The values are assigned by position, so their order must follow the fields of RegionOffsets.
    Profile().offsets = {regionTemplate.leftOffset, regionTemplate.rightOffset, regionTemplate.topOffset,
                         regionTemplate.bottomOffset, regionTemplate.sideBarOffset};
}

}  // namespace bramble
