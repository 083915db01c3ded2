#pragma once

#include <string>
#include <string_view>

#include "foundation/Presenter.h"

namespace bramble {

struct DeviceInfo {
    /// Stable for one user on one machine.
    std::string id = "headless";
    std::string kind = "Desktop";
    std::string model = "Headless";
    std::string name = "headless";
    std::string platform = "Linux";
    std::string operatingSystem = "Linux";
    /// A two-letter language code, and a two-letter country code that may be empty.
    std::string language = "en";
    std::string country = "US";
    int screenWidth = 1280;
    int screenHeight = 720;
    /// 0 if unknown.
    float dpi = 0;
    int memoryMegabytes = 0;
    int graphicsMemoryMegabytes = 0;
    std::string graphicsName;
    std::string graphicsVendor;
};

/// The machine that the game runs on. As it stands it is one with no screen and no user; the desktop and tests install
/// their own with `InstallPresenter<Device, ...>()`.
class Device {
public:
    static Device& Get() { return Presenter<Device>(); }
    virtual ~Device() = default;

    /// Opens a web or mail address, never through a shell. False if it was not opened.
    virtual bool OpenAddress(std::string_view /*address*/) { return false; }
    /// The player is touching the screen or pressing something in this frame.
    virtual bool IsPlayerActive() const { return false; }
    virtual bool IsNetworkReachable() const { return true; }
    virtual void KeepScreenAwake(bool /*awake*/) {}
    /// Asks the loop to end after this frame.
    virtual void Quit() { quitRequested = true; }

    DeviceInfo info;
    /// The link that the game was started with, if any.
    std::string launchAddress;
    bool quitRequested = false;
};

}  // namespace bramble
