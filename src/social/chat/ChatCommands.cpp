/*
 * Fills in the audit changes for chat: clan and global messages, a shared replay, and reports.
 * Each command sets the change's type and the one payload that goes with it, and the two must
 * match. The clan and global message commands also add the line to the local feed before filling
 * in the change. Message text for these and for the replay goes out as Base64.
 */
#include "social/chat/ChatCommands.h"

#include "app/GameManager.h"
#include "clans/Clan.h"
#include "economy/progress/UserXPLevel.h"
#include "foundation/Logger.h"
#include "foundation/ServerTime.h"
#include "foundation/StringUtils.h"
#include "profile/UserProfile.h"
#include "proto/messages/BaseAuditChange.pb.h"
#include "social/chat/ChatItems.h"
#include "social/feed/FeedCollection.h"
#include "telemetry/Analytics.h"

namespace bramble {
namespace {

// Added as history, because a live line of the player's own is taken for the server's echo.
void ShowOwnLine(const FeedItemPtr& line) {
    line->SetTimestamp(ServerTime::Now());
    GameManager::FeedCollection()->Add(line, true);
}

// Matches the exact text of the reason, so a new reason needs its own line here or it is sent as
// UnknownReportType.
ReportType ReportTypeOf(const std::string& reason) {
    if (reason == ReportCommand::OFFENSIVE_CLAN_NAME) return ReportType::OffensiveClanName;
    if (reason == ReportCommand::OFFENSIVE_CLAN_DESC) return ReportType::OffensiveClanDescription;
    if (reason == ReportCommand::OFFENSIVE_PLAYER_NAME) return ReportType::OffensivePlayerName;
    if (reason == ReportCommand::OFFENSIVE_PLAYER_CHAT) return ReportType::OffensiveClanChatMessage;
    return ReportType::UnknownReportType;
}

}  // namespace

void SendChatCommand::executeAndPopulateAuditForRemote(BaseAuditChange& change) {
    const UserProfile& profile = *GameManager::profile();
    const auto line = std::make_shared<FeedChatMessageItem>();
    line->SenderName = profile.username();
    line->SenderClide = profile.clide;
    // The local line holds the plain text; only the copy in the change is encoded.
    line->Message = message;
    ShowOwnLine(line);
    Analytics::TrackEvent("SendChat");

    change.type = AuditChangeType::SendChatType;
    // Ensure comes first because the next line reaches into sendChat with an arrow.
    change.sendChat.Ensure().message = StringUtils::ToBase64(message);
    change.sendChat->channelType = ChatChannelType::ClanChannel;
}

void SendGlobalChatCommand::executeAndPopulateAuditForRemote(BaseAuditChange& change) {
    const UserProfile& profile = *GameManager::profile();
    GlobalChatTO chat;
    chat.senderName = profile.username();
    chat.senderClide = profile.clide;
    // Encoded once and used twice, for the feed item built from this record and for the change.
    chat.message = StringUtils::ToBase64(message);
    chat.senderLevel = profile.Level().Level;
    // For a player without a clan, the clan fields keep their defaults.
    if (const Clan* clan = profile.GetClan()) {
        chat.clanId = clan->GetId();
        chat.clanName = clan->GetName();
        chat.flagSetting = clan->ClanSettings->flagSetting.CreateTO();
    }
    ShowOwnLine(std::make_shared<FeedGlobalChatMessageItem>(chat));
    Analytics::TrackEvent("SendGlobalChat");

    change.type = AuditChangeType::SendGlobalChatType;
    // Only the message is put in the change; the sender and clan details above serve the local
    // line.
    change.sendGlobalChat.Ensure().message = chat.message;
}

void ShareLastReplayCommand::executeAndPopulateAuditForRemote(BaseAuditChange& change) {
    Analytics::TrackEvent("share_replay");
    change.type = AuditChangeType::ShareLastBattleType;
    change.shareLastBattle.Ensure().message = StringUtils::ToBase64(message);
}

void ReportOffensiveGlobalChatCommand::executeAndPopulateAuditForRemote(BaseAuditChange& change) {
    change.type = AuditChangeType::ReportOffensiveGlobalChatType;
    // The offending record is passed on whole, just as the command was given it, with no encoding
    // here.
    change.reportOffensiveGlobalChat.Ensure().offensiveChat = offensiveChat;
}

// The id goes into one of two fields, picked by isClan: a clan's id sets offensiveClanId and
// leaves offensiveClide untouched. The name is only logged and is not part of the report.
void ReportCommand::executeAndPopulateAuditForRemote(BaseAuditChange& change) {
    Logger::Debug(fmt::format("Reporting {} name : {} clide: {} for reason: {} (timestamp: {} )",
                              isClan ? "clan" : "player", name, clide, reason,
                              DateTime::FromUnixMs(timestamp).ToString()));
    change.type = AuditChangeType::ReportToCSAgentType;
    ReportToCSAgentAuditChange& report = change.reportToCSAgent.Ensure();
    report.reportType = ReportTypeOf(reason);
    (isClan ? report.offensiveClanId : report.offensiveClide) = clide;
    // A timestamp of -1, for a report with no line of chat behind it, is passed on unchanged.
    report.offensiveClanChatMessageTimestamp = timestamp;
}

}  // namespace bramble
