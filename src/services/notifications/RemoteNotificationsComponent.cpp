/*
 * Obtains the device's push token and reports it as an audit change. RegisterForPush creates the
 * component and starts it, Start subscribes to PushTokenSource, and the token's arrival runs a
 * RegisterForPushCommand, which checks the device type before it goes on to the base class.
 */
#include "services/notifications/RemoteNotificationsComponent.h"

#include "app/GameManager.h"
#include "config/EnvConfig.h"
#include "config/GameConfig.h"
#include "telemetry/Analytics.h"

namespace bramble {
namespace {

const std::string& ConfiguredDeviceType() { return GameManager::instance().envConfig->deviceType; }

}  // namespace

void RemoteNotificationsComponent::RegisterForPush() {
    // The component's existence is the mark that registration has begun, so this asks with Find,
    // and Get creates it only after the login checks. A call made too early leaves no mark and can
    // be repeated.
    if (AppWide<RemoteNotificationsComponent>::Find() || !GameManager::HasInstance()) return;
    if (!GameManager::instance().LoggedIntoGame() || GameManager::instance().clide.empty()) return;
    Logger::InfoCh(LogChannels::Comms, "Registering for push notifications.");
    AppWide<RemoteNotificationsComponent>::Get().Start();
}

void RemoteNotificationsComponent::ClearNotifications() { Logger::DebugCh("push", "clear notifications"); }

void RemoteNotificationsComponent::Start() {
    // The component already exists here, so with the feature off, later calls of RegisterForPush
    // in this run do nothing.
    if (!GameManager::gameConfig()->FeatureEnabled(FeatureFlags::GoogleCloudMessaging)) {
        return Logger::InfoCh(LogChannels::Comms, "Registering for google cloud messaging is disabled.");
    }
    Analytics::TrackEvent("tutorial_pushnotification_triggered", true);
    PushTokenSource::Get().onTokenReceived.Add(
        this, [this](const std::optional<std::string>& token) { OnTokenReceived(token); });
    Logger::InfoCh(LogChannels::Comms, "Registering the device for push messages.");
}

void RemoteNotificationsComponent::OnTokenReceived(const std::optional<std::string>& token) {
    // Comes before the check of the token, so an empty answer ends the listening too.
    PushTokenSource::Get().onTokenReceived.Remove(this);
    if (!token) return;
    Logger::InfoCh(LogChannels::Comms, "The device is registered for push messages.");
    RegisterForPushCommand(*token).execute();
}

void RegisterForPushCommand::execute() {
    if (ParseEnum<DeviceType>(ConfiguredDeviceType())) return AuditChangeCommand::execute();
    Logger::WarnCh(
        LogChannels::Comms, ErrorCode::PUSH_ERROR,
        "Error registering for Push Notifications: there is no device type '" + ConfiguredDeviceType() + "'");
}

void RegisterForPushCommand::executeAndPopulateAuditForRemote(BaseAuditChange& change) {
    change.type = AuditChangeType::RegisterForPushType;
    auto& record = change.registerForPush.Ensure();
    record.deviceToken = deviceToken;
    // value() would throw for an unknown type, but `execute` has parsed the same setting before
    // letting the command through.
    record.deviceType = ParseEnum<DeviceType>(ConfiguredDeviceType()).value();
}

}  // namespace bramble
