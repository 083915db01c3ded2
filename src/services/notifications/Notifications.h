#pragma once

#include <map>
#include <string>

namespace bramble {

class GameConfig;

/// Keeps the device's local notifications in step with the game, by cancelling all of them and scheduling afresh.
class Notifications {
public:
    static constexpr char SCHEDULED_NOTIFICATION_PREF[] = "ScheduledNotifications";

    using Parameters = std::map<std::string, std::string>;
    struct Texts {
        std::string body;
        std::string title;
        std::string subtitle;
        std::string action;
    };

    static void InitConfig(const GameConfig& config);
    /// Something has changed: the next Update reschedules.
    static void Invalidate();
    /// After each batch of audit changes. It also reschedules once a minute unasked.
    static void Update();
    /// From now on, a notification that the player opens may be tracked.
    static void FlushOpenedNotifications();

    static void scheduleLocalNotification(int seconds, const Texts& texts, const Parameters& parameters);
};

}  // namespace bramble
