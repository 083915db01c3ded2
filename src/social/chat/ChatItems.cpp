/*
 * Turns clan chat, shared replays and global chat into feed items, whose Process result decides
 * whether each line stays in the feed. Clan items copy and decode their fields on construction,
 * while a global item keeps the whole message. Sender checks compare clides with the profile that
 * InitBase sets, so Process must come after it.
 */
#include "social/chat/ChatItems.h"

#include "app/GameManager.h"
#include "config/GameConfig.h"
#include "foundation/Console.h"
#include "foundation/Containers.h"
#include "foundation/StringUtils.h"
#include "profile/UserProfile.h"

namespace bramble {
namespace {

// Lines from login or history pass even when they are the player's own. Without a profile nothing
// counts as an echo.
bool IsOwnLiveEcho(const BaseFeedItem& item, const std::string& sender, bool isHistoric) {
    return !item.IsLoginPhase && !isHistoric && item.Profile && sender == item.Profile->clide;
}

}  // namespace

bool ClanMemberLineItem::IsOwn() const { return Profile && SenderClide == Profile->clide; }

// Delegates to the default constructor, which sets the ClanChat type. The notification must carry
// a chat.
FeedChatMessageItem::FeedChatMessageItem(const NotificationTO& notification) : FeedChatMessageItem() {
    const ChatTO& chat = *notification.chat;
    SenderName = chat.senderName;
    SenderClide = chat.senderClide;
    Message = StringUtils::FromBase64(chat.message);
    muted = chat.muted;
}

bool FeedChatMessageItem::Process(bool isHistoric) {
    Console::Log(std::string("Process chat historic: ") + (isHistoric ? "True" : "False") + " message: " + Message);
    // A muted player's own line is kept from history but dropped as a live echo; anyone else's
    // muted line is dropped in both cases.
    return !IsOwnLiveEcho(*this, SenderClide, isHistoric) && (!muted || IsOwn());
}

FeedShareReplayItem::FeedShareReplayItem(const NotificationTO& notification) {
    const SharedBattleTO& battle = *notification.sharedBattle;
    SenderName = battle.senderName;
    SenderClide = battle.senderClide;
    Message = StringUtils::FromBase64(battle.message);
    muted = battle.muted;
    replayId = battle.replayID;
    battleContentVersion = battle.battleContentVersion;
    // A content time of 0 means none was given. The notification is read directly because
    // TimestampMs is not yet set during construction.
    ContentTime = battle.contentTime != 0 ? battle.contentTime : notification.timestamp;
}

// A raid that was fought under other battle rules would not play back as it happened.
bool FeedShareReplayItem::Process(bool) {
    if (muted && !IsOwn()) return false;
    // A share without a version is kept.
    return battleContentVersion.empty() ||
           battleContentVersion == GameManager::gameConfig()->globalSettings().battleContentVersion;
}

FeedGlobalChatMessageItem::FeedGlobalChatMessageItem(GlobalChatTO chat) : globalChatTO(std::move(chat)) {
    notificationType = NotificationType::GlobalChat;
}

bool FeedGlobalChatMessageItem::Process(bool isHistoric) {
    return !IsOwnLiveEcho(*this, SenderClide(), isHistoric) && !IsSenderMuted();
}

// Asks the present profile: global chat outlives a login, and the profile that the item came with does not.
bool FeedGlobalChatMessageItem::IsSenderMuted() const {
    const UserProfile* profile = GameManager::profile();
    return profile && Contains(profile->MutedClides, SenderClide());
}

const std::string& FeedGlobalChatMessageItem::Message() const {
    // The optional tells "not decoded yet" from an empty text, so an empty message is also decoded
    // just once.
    if (!_message) _message = StringUtils::FromBase64(globalChatTO.message);
    return *_message;
}

}  // namespace bramble
