#pragma once

#include <concepts>
#include <string>
#include <string_view>

#include "economy/ResourceTypes.h"
#include "foundation/Event.h"
#include "telemetry/AnalyticsParams.h"
#include "telemetry/AnalyticsTimer.h"

namespace bramble {

class UserProfile;

BRAMBLE_NAMED_ENUM(AnalyticsSessionState, Unstarted, Started, Flushed, Ended);

/// Where the game reports what the player does. It refuses events outside a session, adds the standard parameters and
/// hands them to AnalyticsLoggerManager. Main thread only.
///
///     Analytics::TrackEvent("BuyShield", {{"item_id", shield.id}, {"cost", price}});
class Analytics {
public:
    using Parameters = AnalyticsParams;

    static void TrackEvent(std::string_view eventName, Parameters parameters = {}, bool firstTimeOnly = false);
    // Templates, so that nothing converts to a flag or a quantity by accident.
    static void TrackEvent(std::string_view eventName, std::same_as<bool> auto firstTimeOnly) {
        TrackEvent(eventName, Parameters(), firstTimeOnly);
    }
    static void TrackEvent(std::string_view eventName, std::same_as<int> auto quantity) {
        TrackEvent(eventName, false, quantity);
    }
    static void TrackEvent(std::string_view eventName, std::same_as<bool> auto firstTimeOnly, int quantity) {
        TrackEvent(eventName, Parameters{{"quantity", std::to_string(quantity)}}, firstTimeOnly);
    }

    static void TrackLogin(const UserProfile* profile);
    static void FirstTimeUserAnalytics();
    static void TrackResourceReward(ResourceTypes resourceType, int amount, std::string_view source);
    static void TrackNotificationOpenedString(std::string_view notificationJson);

    static void StartSession();
    static void FlushSession();
    static void EndSession();
    static void OnLoggedIn();
    static AnalyticsSessionState SessionState();
    static bool IsStarted() { return SessionState() == AnalyticsSessionState::Started; }

    static bool IsEnabled() { return true; }
    static void Enable();
    static void Disable();

    static std::string GetDevice();
    static std::string GetOS();
    static std::string GetLocale();
    static std::string GetPlatform() { return "android"; }

    /// Every event that passes the session gate, with its standard parameters.
    static Event<const std::string&, const Parameters&>& OnEventLogged();
};

}  // namespace bramble
