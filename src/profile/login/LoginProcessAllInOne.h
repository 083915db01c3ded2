#pragma once

#include <vector>

#include "profile/login/LoginProcessBase.h"
#include "profile/login/LoginStrategies.h"
#include "proto/messages/Login.pb.h"

namespace bramble {

/// The login of the released game: one request with every identity that the device can find without asking. When they
/// belong to different accounts the player picks a village, and the login runs again for that one.
class LoginProcessAllInOne : public LoginProcessBase {
public:
    explicit LoginProcessAllInOne(LoginStrategy::List strategies, std::string host = {},
                                  std::optional<bool> useSsl = std::nullopt)
        : LoginProcessBase(std::move(host), useSsl), strategies(std::move(strategies)) {}

    void StartLogin();

private:
    using Self = std::shared_ptr<LoginProcessAllInOne>;

    Self Shared() { return std::static_pointer_cast<LoginProcessAllInOne>(shared_from_this()); }
    static Routine StartInvisibleLogins(Self self);
    void onSuccess(const BaseResp& response);
    static Routine PromptUserToChooseFromConflicts(Self self, std::vector<LoginConflict> conflicts);
    void OnVillageSelected(LoginBy selected);

    LoginStrategy::List strategies;
    LoginBy loginBy = LoginBy::UNKNOWN;
};

}  // namespace bramble
