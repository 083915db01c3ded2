#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/DateTime.h"
#include "foundation/Tracked.h"

namespace bramble {

using InactivityCondition = std::function<bool()>;

/// Something that happens again and again while the player only watches.
struct InactivityAction {
    void Update(float frameSeconds, bool hadActivity);
    const std::string& GetId() const { return id; }

    std::string id;
    float time = 0;
    std::function<void()> action;
    InactivityCondition condition;
    float timer = 0;
};

/// Sends the game back to the login when nobody plays: a village cannot be attacked while its owner is online, so
/// staying online for ever must not work. It steps itself with the frame scheduler from the moment it is made.
class InactivityDetectionComponent : public Tracked {
public:
    /// Reads its limits from the installed content, once.
    InactivityDetectionComponent();

    /// Null before the application has made one.
    static InactivityDetectionComponent* Current();
    static bool& CanGoInactive();

    void AddInactivityAction(std::string id, float time, std::function<void()> action,
                             InactivityCondition condition = {});
    void RemoveInactivityAction(const std::string& id);
    void OnActivity();
    void OnMajorActivity();
    bool IsNowInactive() const;
    /// A script can tap for ever, but it seldom changes scene.
    bool DetectedBot() const;

private:
    void Update();
    void OnApplicationPause(bool pause);
    static bool HadMajorActivity();
    void OnInActivity();
    void DoBotCheck();
    void DialogClosed(bool clickedok);
    void UpdateActions();

    const int inactiveTimerSeconds;
    const double majorInactivityTimeSeconds;
    DateTime inactiveTime;
    DateTime botTestTime;
    DateTime pausedTime;
    bool alreadyInactive = false;
    bool paused = false;
    bool promptIsOpen = false;
    /// The prompt's OK button carries the "no".
    bool invertCheck = false;
    bool hadActivityThisFrame = false;
    std::vector<std::shared_ptr<InactivityAction>> actions;
};

}  // namespace bramble
