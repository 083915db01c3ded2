#pragma once

#include <span>
#include <string>

#include "profile/login/LoginProcessBase.h"

namespace bramble {

/// Logs in to a chosen host as a named developer account, which is created when it does not exist.
class LoginProcessUserName : public LoginProcessBase {
public:
    explicit LoginProcessUserName(std::string host, std::optional<bool> useSsl = std::nullopt)
        : LoginProcessBase(std::move(host), useSsl) {}

    void Login(const std::string& userName);

private:
    void onSuccess(const BaseResp& response);
};

/// What the buttons of the developer login screen do.
struct DeveloperLogin {
    struct Server {
        const char* name;
        const char* host;
    };

    struct Choices {
        std::string serverName;
        std::string host;
        /// "device" logs in with the device's own token.
        std::string userName;
        bool debugUser = false;
        bool outOfSyncTolerable = false;
    };

    static std::span<const Server> Servers();
    static bool IsProduction(const std::string& host);
    static bool ShouldUseSSL(const std::string& host);
    /// The identity token with all but its last four characters starred out.
    static std::string MaskedOrvel();
    static void ResetDebugFeatures();

    /// Asks twice before it touches production.
    static void Login(const Choices& choices);
    /// Fetches any player's village and shows it offline, with every building free.
    static void EnterVillageViewMode(const std::string& host, const std::string& account);
};

}  // namespace bramble
