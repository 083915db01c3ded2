#pragma once

#include <memory>

#include "platform/scene/Component.h"

namespace bramble {

class InactivityDetectionComponent;
class TransitionManager;
struct ProfileSettingsTO;

/// The one component that lives as long as the process. It installs what the whole game shares, drives the hub every
/// frame, and turns the application's pauses into ends and starts of sessions.
class AppInitializer : public Component {
public:
    static void Describe(ComponentType<AppInitializer>& type);
    AppInitializer();
    ~AppInitializer() override;

    /// Finds it, or makes it. The hub calls this as it is made.
    static AppInitializer& initialize();
    static bramble::TransitionManager& Transitions() { return initialize().TransitionManager(); }

    bramble::TransitionManager& TransitionManager() const;
    static void ApplySettings(const ProfileSettingsTO* settings);
    void ReceivedLocalNotification();

protected:
    void WhenCreated() override;
    void WhenDestroyed() override;
    void Start() override;
    void FrameStep() override;
    void WhenApplicationFocused(bool focused) override;
    void WhenApplicationPaused(bool paused) override;
    void WhenApplicationQuits() override;

private:
    void ReportPreviousRun();
    void ConsiderShowingCrashDialog();

    std::unique_ptr<InactivityDetectionComponent> watchdog;
    bool queueErrorDialog = false;
    float errorLogWait = 0;
};

}  // namespace bramble
