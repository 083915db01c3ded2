/*
 * Declares the requests that log a player in, look up whose account an identity belongs to, tie
 * further identities to an account, and fetch the profile. Each command keeps its parameters as
 * members and turns them into a BaseReq in buildReq. The login and lookup families keep the common
 * fields in a base class and leave the kind of identity to a pure virtual method, so a new kind
 * needs little more than its LookupKeyType.
 */
#pragma once

#include "net/RpcCommand.h"
#include "profile/login/LoginStrategies.h"
#include "proto/messages/Login.pb.h"

namespace bramble {

/// Presents the device and every identity that is signed in; the server works out whose account that is.
class AllInOneLoginCommand : public UserServiceRpcCommand {
public:
    // The strategies need not be logged in yet, and buildReq leaves out those that are not.
    // LoginProcessAllInOne passes UNKNOWN as loginBy at first, and the chosen kind after a
    // conflict.
    AllInOneLoginCommand(LoginStrategy::List strategies, LoginBy loginBy)
        : strategies(std::move(strategies)), loginBy(loginBy) {}
    BaseReq buildReq() override;

protected:
    std::string analyticsTimer() const override { return "Perf.LoginToGame"; }
    void HandleMocked() override;

private:
    LoginStrategy::List strategies;
    LoginBy loginBy;
};

/// Fetches all that the game needs to run: the server's time, the content, the texts and the player's state.
class SyncProfileCommand : public RpcCommand {
public:
    // Both may stay empty, as when LoginProcessAllInOne syncs only to show the main village in a
    // conflict.
    explicit SyncProfileCommand(std::string localeKey = {}, std::string localeVersion = {})
        : localeKey(std::move(localeKey)), localeVersion(std::move(localeVersion)) {}
    BaseReq buildReq() override;

protected:
    std::string analyticsTimer() const override { return "Perf.RPC.LoadProfile"; }
    void HandleMocked() override;

private:
    std::string localeKey;
    std::string localeVersion;
};

// ---- Logins with a single identity ----

class LoginCommand : public UserServiceRpcCommand {
public:
    /// The device's details start as this device's.
    LoginCommand(std::string key, std::string orvel, bool createIfNotExist = true);
    BaseReq buildReq() override;

    std::string key;
    std::string orvel;
    // Not a constructor argument: it is sent empty unless it is set before the request is built.
    std::string code;
    bool createIfNotExist;
    // Filled by the constructor but open to change, so a login can present other details than this
    // device's.
    std::string deviceModel;
    std::string deviceName;
    std::string os;

protected:
    virtual LookupKeyType GetLoginType() const = 0;
    // Sent as the login's name; empty for the kinds that do not override it, here username and
    // device token.
    virtual std::string Name() const { return {}; }
    void HandleMocked() override;
};

class UsernameLoginCommand : public LoginCommand {
public:
    using LoginCommand::LoginCommand;
    LookupKeyType GetLoginType() const override { return LookupKeyType::Username; }
};

class DeviceTokenLoginCommand : public LoginCommand {
public:
    using LoginCommand::LoginCommand;
    LookupKeyType GetLoginType() const override { return LookupKeyType::DeviceToken; }
};

class GooglePlayLoginCommand : public LoginCommand {
public:
    using LoginCommand::LoginCommand;
    LookupKeyType GetLoginType() const override { return LookupKeyType::GooglePlay; }
    std::string Name() const override { return googlePlayFullName; }

    // Set it before sending, since Name() is read when the request is built.
    std::string googlePlayFullName;
};

class GameCenterLoginCommand : public LoginCommand {
public:
    using LoginCommand::LoginCommand;
    LookupKeyType GetLoginType() const override { return LookupKeyType::GameCenter; }
    std::string Name() const override { return gcName; }

    std::string gcName;
};

// ---- Whose account an identity belongs to ----

class GetIdCommand : public UserServiceRpcCommand {
public:
    explicit GetIdCommand(std::string key, std::string orvel = {}) : key(std::move(key)), orvel(std::move(orvel)) {}
    BaseReq buildReq() override;
    virtual LookupKeyType GetLookupType() const = 0;

private:
    std::string key;
    std::string orvel;
};

// An alias is all that a kind needs: GetIdByGooglePlayCommand is this class with Kind set to
// GooglePlay, and its lookups carry that type.
template <LookupKeyType Kind>
class GetIdByKindCommand : public GetIdCommand {
public:
    using GetIdCommand::GetIdCommand;
    LookupKeyType GetLookupType() const override { return Kind; }
};

using GetIdByUsernameCommand = GetIdByKindCommand<LookupKeyType::Username>;
using GetIdByDeviceTokenCommand = GetIdByKindCommand<LookupKeyType::DeviceToken>;
using GetIdByGooglePlayCommand = GetIdByKindCommand<LookupKeyType::GooglePlay>;
using GetIdByGameCenterCommand = GetIdByKindCommand<LookupKeyType::GameCenter>;

// ---- Adding an identity to the logged-in account ----

class AttachDeviceOrvelTokenCommand : public UserServiceRpcCommand {
public:
    AttachDeviceOrvelTokenCommand(std::string orvel, std::string gcid, std::string googlePlayId,
                                  std::string deviceToken);
    BaseReq buildReq() override;

    /// The device's details may be added before sending.
    ReqAttachDeviceOrvelToken attachment;
};

class AttachGameCenterCommand : public UserServiceRpcCommand {
public:
    AttachGameCenterCommand(std::string gcid, std::string deviceToken, std::string deviceOrvel, std::string name);
    BaseReq buildReq() override;

private:
    // Private, unlike the attachment of AttachDeviceOrvelTokenCommand: what the constructor sets
    // is all that is sent.
    ReqAttachGameCenter attachment;
};

}  // namespace bramble
