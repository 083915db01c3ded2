#pragma once

#include "platform/system/Device.h"

namespace bramble {

/// A machine with a stage but no window: it sees the player's input, and opens nothing.
class StageDevice : public Device {
public:
    bool IsPlayerActive() const override;
};

/// The player's computer, as SDL and Linux describe it.
class DesktopDevice : public StageDevice {
public:
    DesktopDevice();

    /// Web and mail addresses only: any other scheme could start a program.
    static bool MayOpen(std::string_view address);

    bool OpenAddress(std::string_view address) override;
    void KeepScreenAwake(bool awake) override;
};

}  // namespace bramble
