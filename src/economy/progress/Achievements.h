#pragma once

#include "foundation/Tracked.h"
#include "platform/system/PlatformAchievements.h"

#include <string>
#include <string_view>
#include <vector>

namespace bramble {

struct AchievementTemplate;

struct AchievementProgress {
    std::string achievementId;
    bool completed = false;
    double percentComplete = 0.0;  // may overshoot 100
};

struct AchievementProgressList {
    // Adds a fresh record for an id that has none.
    AchievementProgress& GetProgress(const std::string& id);

    std::vector<AchievementProgress> progress;
};

// Tracks the content's achievements on the device and mirrors them to the platform's game services while the player is
// signed in there. Progress never goes down on either side.
class Achievements : public Tracked {
public:
    Achievements();

    static Achievements& GetInstance();

    static void TrackEvent(std::string_view eventName, int amount = 1);
    static void TrackEvent(std::string_view eventName, std::string_view parameter, int amount = 1);
    static void OnLoggedIn();
    static void ShowAchievementsUI();

    // Reads the local progress again.
    void DoInitialize();
    static bool IsUserAuthenticated();
    static const AchievementTemplate* FindAchievementTemplateForPlayId(std::string_view playId);
    static const AchievementTemplate* FindAchievementTemplateForGamecenterId(std::string_view gameCenterId);

    AchievementProgressList progress;

private:
    void DoTrackEvent(std::string_view eventName, std::string_view parameter, int amount);
    bool LogProgress(const AchievementTemplate& achievement, int amount);
    void RecordAchievementProgress(const AchievementTemplate& achievement, const AchievementProgress& record);
    void OnAchievementsLoaded(std::vector<PlatformAchievement> records);
    void Reconcile(const PlatformAchievement& remote);
    void Save() const;

    std::vector<PlatformAchievement> achievementList;
};

}  // namespace bramble
