#pragma once

#include "net/AuditChangeCommand.h"
#include "proto/state/Chat.pb.h"

#include <string>

namespace bramble {

/// Shows the line in the clan's feed at once, and sends it.
class SendChatCommand : public AuditChangeCommand {
public:
    explicit SendChatCommand(std::string message) : message(std::move(message)) {}

private:
    void executeAndPopulateAuditForRemote(BaseAuditChange& change) override;

    std::string message;
};

/// The same for the global chat.
class SendGlobalChatCommand : public AuditChangeCommand {
public:
    explicit SendGlobalChatCommand(std::string message) : message(std::move(message)) {}

private:
    void executeAndPopulateAuditForRemote(BaseAuditChange& change) override;

    std::string message;
};

class ShareLastReplayCommand : public AuditChangeCommand {
public:
    explicit ShareLastReplayCommand(std::string message) : message(std::move(message)) {}

private:
    void executeAndPopulateAuditForRemote(BaseAuditChange& change) override;

    std::string message;
};

class ReportOffensiveGlobalChatCommand : public AuditChangeCommand {
public:
    explicit ReportOffensiveGlobalChatCommand(GlobalChatTO offensiveChat) : offensiveChat(std::move(offensiveChat)) {}

private:
    void executeAndPopulateAuditForRemote(BaseAuditChange& change) override;

    GlobalChatTO offensiveChat;
};

/// Reports a player or a clan to customer support.
class ReportCommand : public AuditChangeCommand {
public:
    // The reasons, which are also text keys.
    static constexpr char OFFENSIVE_CLAN_NAME[] = "offensive_clan_name";
    static constexpr char OFFENSIVE_CLAN_DESC[] = "offensive_clan_description";
    static constexpr char OFFENSIVE_PLAYER_NAME[] = "offensive_player_name";
    static constexpr char OFFENSIVE_PLAYER_CHAT[] = "offensive_chat_message";

    /// `clide` is the clan's id for a clan. `timestamp` is that of the offending line of chat, or -1.
    ReportCommand(std::string clide, std::string name, bool isClan, std::string reason, std::int64_t timestamp)
        : clide(std::move(clide)),
          name(std::move(name)),
          isClan(isClan),
          reason(std::move(reason)),
          timestamp(timestamp) {}

private:
    void executeAndPopulateAuditForRemote(BaseAuditChange& change) override;

    std::string clide;
    std::string name;
    bool isClan;
    std::string reason;
    std::int64_t timestamp;
};

}  // namespace bramble
