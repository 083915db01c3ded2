/*
 * Builds message cards in two ways: from a server message, whose text is a key with parameters, or
 * from a heading and finished text supplied by another item.
 */
#include "social/feed/FeedMessageItem.h"

#include "config/Lang.h"

namespace bramble {

FeedItemPtr FeedMessageItem::CreateFromNotification(const NotificationTO& notification) {
    const MessageTO& message = *notification.message;
    const auto item = std::make_shared<FeedMessageItem>();
    item->SenderClide = message.senderClide;
    // The heading's key depends on the message type alone, so each type needs its own text under
    // this prefix.
    item->headerText = "Fd" + EnumText(message.messageType);
    item->Message = message.messageKey;
    item->MessageParams = Lang::MessageParamsToDictionary(message.messageParams);
    item->messageType = message.messageType;
    item->Macro = message.macro;
    return item;
}

SideBarEntry FeedMessageItem::Card(const std::string& headerKey, const std::string& text, std::int64_t timestampMs) {
    const auto card = std::make_shared<FeedMessageItem>();
    card->headerText = headerKey;
    card->Message = text;
    // The text is already translated; only the heading remains a key.
    card->Localize = false;
    card->TimestampMs = timestampMs;
    return card->GetSideBarEntry();
}

SideBarEntry FeedMessageItem::GetSideBarEntry() {
    return EntryIn(Macro.empty() ? "ClanMessageFeedItemView" : "ClanMessageMacroFeedItemView");
}

}  // namespace bramble
