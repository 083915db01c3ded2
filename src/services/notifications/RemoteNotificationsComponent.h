#pragma once

#include <optional>
#include <string>

#include "foundation/Event.h"
#include "foundation/Presenter.h"
#include "net/AuditChangeCommand.h"

namespace bramble {

/// A push-messaging service. The desktop has none, so its event is never raised.
struct PushTokenSource {
    static PushTokenSource& Get() { return AppWide<PushTokenSource>::Get(); }

    Event<const std::optional<std::string>&> onTokenReceived;
};

/// Reports the device's first push token of this run to the server.
class RemoteNotificationsComponent : public Tracked {
public:
    /// Starts the registration, once a run and only for a logged-in player; otherwise does nothing.
    static void RegisterForPush();
    static void ClearNotifications();

private:
    void Start();
    void OnTokenReceived(const std::optional<std::string>& token);
};

class RegisterForPushCommand : public AuditChangeCommand {
public:
    explicit RegisterForPushCommand(std::string token) : deviceToken(std::move(token)) {}

    /// Sends nothing if the environment names no known device type.
    void execute() override;

protected:
    void executeAndPopulateAuditForRemote(BaseAuditChange& change) override;

private:
    std::string deviceToken;
};

}  // namespace bramble
