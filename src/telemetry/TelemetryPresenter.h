#pragma once

namespace bramble {

class BattleManager;

/// What diagnostics need from the screen.
class TelemetryPresenter {
public:
    virtual ~TelemetryPresenter() = default;

    /// Makes the debug console visible, if there is one.
    virtual void ShowConsole() {}
    /// The battle on screen, or null.
    virtual BattleManager* ShownBattle() { return nullptr; }
};

}  // namespace bramble
