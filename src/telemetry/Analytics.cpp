/*
 * Sends named events with parameters to AnalyticsLoggerManager and to the listeners of
 * OnEventLogged. Calls pass through TrackEvent, which accepts them only in the Started state,
 * decides from a stored mark whether the event is a first, and leaves the standard player
 * parameters to LogEvent. The session state is shared by the whole app and moves through
 * StartSession, FlushSession and EndSession, so a session must be started before anything is
 * tracked.
 */
#include "telemetry/Analytics.h"

#include <nlohmann/json.hpp>

#include "app/GameManager.h"
#include "clans/Clan.h"
#include "config/GameConfig.h"
#include "config/VersionInfo.h"
#include "contests/ContestHelper.h"
#include "contests/enrolment/ActiveAllianceContest.h"
#include "contests/enrolment/ActivePersonalContest.h"
#include "economy/ResourceTypesUtil.h"
#include "economy/progress/UserXPLevel.h"
#include "foundation/Constants.h"
#include "foundation/JsonWrapper.h"
#include "foundation/StringUtils.h"
#include "platform/system/Device.h"
#include "platform/system/Preferences.h"
#include "profile/UserProfile.h"
#include "services/device/DeviceBridge.h"
#include "services/notifications/Notifications.h"
#include "telemetry/analytics/AnalyticsLoggerManager.h"

namespace bramble {
namespace {

using enum AnalyticsSessionState;

// The one session of the app: the state that gates TrackEvent and the event that listeners
// subscribe to.
struct Session {
    AnalyticsSessionState state = Unstarted;
    Event<const std::string&, const AnalyticsParams&> onEventLogged;
};

Session& TheSession() { return AppWide<Session>::Get(); }

// Only Started lets an event through. Before the start a refusal is logged as an error, since the
// caller came too early; after a flush or an end it is just a warning.
bool CanSendEventInSessionState(std::string_view eventName) {
    if (TheSession().state == Started) return true;
    if (TheSession().state == Unstarted) {
        Logger::ErrorCh(
            LogChannels::Analytics, ErrorCode::ANALYTIC_ERROR,
            fmt::format("Attempting to send analytic event {} before analytics session has been started.", eventName));
    } else {
        Logger::WarnCh(
            LogChannels::Analytics, ErrorCode::ANALYTIC_ERROR,
            fmt::format("Attempting to send analytic event {} after analytics session has been flushed or ended.",
                        eventName));
    }
    return false;
}

bool ShouldSendFirstEvent(std::string_view eventName) {
    // The first events of a run come before there is any content to ask.
    if (!GameManager::HasInstance()) return false;
    const GameConfig& config = *GameManager::gameConfig();
    // The first flag covers every event name, the second only "LoggedIn".
    return config.FeatureEnabled(FeatureFlags::SendFirstTimeAnalyticEvent) ||
           (config.FeatureEnabled(FeatureFlags::SendFirstTimeAnalyticEventForLoggin) && eventName == "LoggedIn");
}

// The contest in play for a clan member: the clan's own enrolment while it runs, else, only when the clan has none,
// the player's personal tournament while it runs.
const ActiveContest* ContestInPlay(const UserProfile& profile) {
    // An enrolment of the clan that is not running still ends the search, so a personal tournament
    // never stands in for it.
    if (const ActiveContest* ofClan = ActiveAllianceContest::Of(&profile))
        return ofClan->IsInProgress() ? ofClan : nullptr;
    const ActiveContest* personal = profile.activePersonalContest.get();
    return personal && personal->IsInProgress() ? personal : nullptr;
}

// What the player's clan is competing in.
std::string ContestParam(const UserProfile& profile) {
    if (!profile.GetClan()) return "";
    const ActiveContest* inPlay = ContestInPlay(profile);
    // A contest that depends on war counts only while the player is in an active war. Otherwise
    // the search goes on to the war itself.
    if (inPlay && inPlay->helper && (!inPlay->helper->IsWarDependentContest() || profile.IsInActiveWar()))
        return inPlay->helper->Template().id;
    // Tested before the general war check, which would report "WAR" for a territory war that also
    // counts as an active war.
    if (profile.IsInActiveTerritoryWar()) return "conquest";
    return profile.IsInActiveWar() ? "WAR" : "";
}

void AddStandardParameters(AnalyticsParams& parameters) {
    const UserProfile* profile = GameManager::profile();
    // Without a profile, or with mocked communication, the event still goes out, with just the
    // caller's parameters.
    if (!profile || GameManager::instance().mockedComms) return;
    const std::string highestNode = profile->GetHighestNodeCompleted();
    parameters["castle_level"] = profile->GetCommandCenterLevel();
    parameters["level"] = profile->Level().Level;
    parameters["cohort"] = profile->GetCohort();
    parameters["nodes_complete"] = profile->GetNumNodesCompleted();
    // With no completed node, a default value is sent in place of an empty string.
    parameters["highest_node"] = highestNode.empty() ? AnalyticsValue() : highestNode;
    parameters["device"] = Analytics::GetDevice();
    parameters["os"] = Analytics::GetOS();
    parameters["install_date"] = profile->GetCreationTime();
    parameters["diamond_balance"] = profile->GetPremiumResourceAmount();
    parameters["alliance_id"] = profile->GetClan() ? profile->GetClanId() : "NoClan";
    // The one standard parameter a caller can set for itself; the others overwrite a value already
    // there, such as the alliance_id from TrackLogin.
    if (!parameters.contains("contest_param")) parameters["contest_param"] = ContestParam(*profile);
}

void AddBalances(AnalyticsParams& parameters, const UserProfile& profile) {
    parameters["ige_essence_balance"] = profile.GetResource(ResourceTypes::Liquid);
    parameters["ige_jade_balance"] = profile.GetResource(ResourceTypes::Solid);
    parameters["ige_gas_balance"] = profile.GetResource(ResourceTypes::Gas);
    parameters["ige_gold_balance"] = profile.GetResource(ResourceTypes::Gold);
}

void LogEvent(const std::string& eventName, AnalyticsParams parameters) {
    AddStandardParameters(parameters);
    // Listeners get the parameters with the standard ones added. They must be raised first,
    // because the next line moves the parameters away.
    TheSession().onEventLogged.Raise(eventName, parameters);
    AnalyticsLoggerManager::instance().LogEvent(eventName, std::move(parameters));
}

std::string OrUnknown(const std::string& text) { return text.empty() ? "unknown" : text; }

}  // namespace

// With firstTimeOnly the event is sent under its plain name once and then no more. Without it, the
// event is sent each time, and the first time may add a "First_" copy. The mark is kept by name,
// so a normal call also uses up the first time of a later firstTimeOnly call.
void Analytics::TrackEvent(std::string_view eventName, Parameters parameters, bool firstTimeOnly) {
    // Runs before the check of the name, so an empty name outside a session logs both messages.
    const bool accepted = CanSendEventInSessionState(eventName);
    if (eventName.empty()) return Logger::Warn("Trying to track an event with no names, ignoring");
    // A refused event leaves no mark, so its first time is still to come.
    if (!accepted) return;

    const std::string name(eventName);
    const std::string sentBeforeKey = "LoggedAnalyticEvent" + name;
    const bool isFirst = Preferences::GetInt(sentBeforeKey) == 0;
    // With the login flag on, the first "LoggedIn" sends "First_LoggedIn" and then "LoggedIn"; the
    // second login sends only "LoggedIn". The parameters are copied here because the next line
    // moves them.
    if (isFirst && !firstTimeOnly && ShouldSendFirstEvent(name)) LogEvent("First_" + name, parameters);
    if (isFirst || !firstTimeOnly) LogEvent(name, std::move(parameters));
    Preferences::SetInt(sentBeforeKey, 1);
}

// The profile may be null; the event then describes only the app and the device.
void Analytics::TrackLogin(const UserProfile* profile) {
    Parameters parameters{{"app_version", LoadVersionConfigCommand::LoadLocalVersionInfo().version.value_or("unknown")},
                          {"platform", GetPlatform()},
                          {"os", GetOS()},
                          {"device", GetDevice()},
                          {"language", DeviceHelper::GetLanguageName()},
                          {"locale", GetLocale()}};
    if (profile) {
        parameters["player_honor"] = profile->honour;
        parameters["tutorial_group_setup_"] = profile->tutorialABGroup;
        if (profile->GetClan()) parameters["alliance_id"] = profile->GetClanId();
        parameters["diamond_balance"] = profile->GetPremiumResourceAmount();
        AddBalances(parameters, *profile);
    }
    TrackEvent("LoggedIn", std::move(parameters));
}

// The last two names are crossed, and the reports are built on them as they are.
void Analytics::FirstTimeUserAnalytics() {
    TrackEvent("UserPropChange.Platform", {{"platform", GetPlatform()}}, true);
    TrackEvent("UserPropChange.Locale", {{"language", DeviceHelper::GetLanguageName()}}, true);
    TrackEvent("UserPropChange.Language", {{"locale", GetLocale()}}, true);
}

void Analytics::TrackResourceReward(ResourceTypes resourceType, int amount, std::string_view source) {
    Parameters parameters{{"currency", StringUtils::ToLower(ResourceTypesUtil::GetName(resourceType))},
                          {"amount", static_cast<double>(amount)},
                          {"currency_given_category", source}};
    // The balances are read at the time of this call, so whether they include the reward depends
    // on when the caller grants it.
    if (const UserProfile* profile = GameManager::profile()) AddBalances(parameters, *profile);
    TrackEvent("ResourceGivenInGame", std::move(parameters));
}

// Empty text, text that does not parse and fields without a usable pair send nothing. From
// {"id":"7","tag":""} only notif_id with "7" is sent.
void Analytics::TrackNotificationOpenedString(std::string_view notificationJson) {
    if (notificationJson.empty()) return;
    const auto fields = JsonWrapper::Deserialize<std::map<std::string, std::string>>(notificationJson);
    if (!fields) return;
    Parameters parameters;
    for (const auto& [key, value] : *fields) {
        if (!key.empty() && !value.empty()) parameters["notif_" + key] = value;
    }
    if (!parameters.empty()) TrackEvent("localNotificationOpened", std::move(parameters));
}

void Analytics::StartSession() {
    // The state has to change first, or TrackEvent would refuse the SessionStart event below.
    const auto previous = std::exchange(TheSession().state, Started);
    // Starting from Unstarted or Ended is expected. From Started or Flushed there is a warning,
    // but the session starts all the same.
    if (previous == Started || previous == Flushed) {
        Logger::WarnCh(LogChannels::Analytics,
                       fmt::format("Starting session from unexpected state '{}'.", EnumText(previous)));
    }
    AnalyticsLoggerManager::instance().StartSession();
    TrackEvent("SessionStart.Android");
    Logger::InfoCh(LogChannels::DeviceNotifications, "Fetching device notifications opened");
    Notifications::FlushOpenedNotifications();
}

void Analytics::FlushSession() {
    // Comes before the state becomes Flushed, after which TrackEvent would refuse any event that
    // this leads to.
    Notifications::FlushOpenedNotifications();
    const auto previous = std::exchange(TheSession().state, Flushed);
    if (previous != Started) {
        Logger::WarnCh(LogChannels::Analytics,
                       fmt::format("Ending session from unexpected state '{}'.", EnumText(previous)));
    }
    AnalyticsLoggerManager::instance().FlushSession();
}

// Unlike FlushSession, this accepts any earlier state without a warning and does not flush the
// opened notifications.
void Analytics::EndSession() {
    TheSession().state = Ended;
    AnalyticsLoggerManager::instance().EndSession();
}

void Analytics::OnLoggedIn() { AnalyticsLoggerManager::instance().OnLoggedIn(); }

AnalyticsSessionState Analytics::SessionState() { return TheSession().state; }

void Analytics::Enable() {
    Preferences::SetInt(Constants::PREF_ANALYTICS_DISABLED, 0);
    StartSession();
}

// Stores the choice and ends the session at once, so further events are refused with a warning
// until a session starts again.
void Analytics::Disable() {
    Preferences::SetInt(Constants::PREF_ANALYTICS_DISABLED, 1);
    EndSession();
}

std::string Analytics::GetDevice() { return OrUnknown(Device::Get().info.model); }
std::string Analytics::GetOS() { return OrUnknown(Device::Get().info.operatingSystem); }
std::string Analytics::GetLocale() { return DeviceHelper::GetCountryCode(); }

// Hands out the shared event itself, so subscribers also hear the "First_" copies.
Event<const std::string&, const AnalyticsParams&>& Analytics::OnEventLogged() { return TheSession().onEventLogged; }

}  // namespace bramble
