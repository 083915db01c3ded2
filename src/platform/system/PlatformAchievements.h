#pragma once

#include "foundation/Presenter.h"

#include <functional>
#include <string>
#include <vector>

namespace bramble {

struct PlatformAchievement {
    std::string id;
    double percentCompleted = 0.0;
    bool completed = false;
};

/// The achievements of a phone's game services. The desktop has none. Answers may come later, on the main thread.
class PlatformAchievements {
public:
    static PlatformAchievements& Get() { return Presenter<PlatformAchievements>(); }
    virtual ~PlatformAchievements() = default;

    /// Whether the device has game services at all, so that there is a screen to show or to sign in for.
    virtual bool IsAvailable() const { return false; }
    virtual void Load(std::function<void(std::vector<PlatformAchievement>)> onLoaded) { onLoaded({}); }
    virtual void ReportProgress(const PlatformAchievement&, std::function<void(bool success)> onDone) { onDone(false); }
    virtual void ShowScreen() {}
};

}  // namespace bramble
