#pragma once

#include "clans/Clan.h"
#include "net/RpcCommand.h"

#include <optional>
#include <string>
#include <vector>

// The requests about clans. Their callers read the answers; in offline mode they make some up.
namespace bramble {

/// Logs `what` and the server's message under the answer's status.
void LogFailedClanRequest(const char* what, const BaseResp& response);

class GetClan : public RpcCommand {
public:
    explicit GetClan(std::string clanId) : clanId(std::move(clanId)) {}
    BaseReq buildReq() override;
    /// The clan of the offline answer, outside the registry.
    static ClanPtr GenerateFakeClan();

private:
    void HandleMocked() override;

    std::string clanId;
};

class CreateAndJoinClan : public RpcCommand {
public:
    CreateAndJoinClan(std::string name, std::optional<AllianceSettings> settings)
        : name(std::move(name)), settings(std::move(settings)) {}
    BaseReq buildReq() override;

    /// Set only in offline mode.
    ClanPtr CreatedClan;

private:
    void HandleMocked() override;

    std::string name;
    std::optional<AllianceSettings> settings;
};

class LeaveClan : public RpcCommand {
public:
    explicit LeaveClan(std::string clanId) : clanId(std::move(clanId)) {}
    BaseReq buildReq() override;

private:
    std::string clanId;
};

class RecommandClanCommand : public RpcCommand {
public:
    BaseReq buildReq() override;

private:
    void HandleMocked() override;
};

class ClanSearchCommand : public RpcCommand {
public:
    explicit ClanSearchCommand(std::string clanName) : clanName(std::move(clanName)) {}
    BaseReq buildReq() override;

private:
    void HandleMocked() override;

    std::string clanName;
};

class GetFriendClansCommand : public RpcCommand {
public:
    explicit GetFriendClansCommand(std::vector<std::string> clides) : clides(std::move(clides)) {}
    BaseReq buildReq() override;

private:
    std::vector<std::string> clides;
};

class GetFriendsCommand : public RpcCommand {
public:
    explicit GetFriendsCommand(std::vector<std::string> clides) : clides(std::move(clides)) {}
    BaseReq buildReq() override;

private:
    std::vector<std::string> clides;
};

}  // namespace bramble
