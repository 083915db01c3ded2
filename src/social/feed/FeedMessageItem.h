#pragma once

#include "foundation/Replacements.h"
#include "social/feed/BaseFeedItem.h"

#include <vector>

namespace bramble {

/// A card with a heading and a text: an announcement of the server, or the line that another item shows.
class FeedMessageItem : public BaseFeedItem {
public:
    static FeedItemPtr CreateFromNotification(const NotificationTO& notification);
    /// The line for an item that only wants a heading and a text, which is already in the player's language.
    static SideBarEntry Card(const std::string& headerKey, const std::string& text, std::int64_t timestampMs);

    SideBarEntry GetSideBarEntry() override;
    bool CountsTowardsRooster() const override { return !IsPlayer(SenderClide); }

    std::string SenderClide;
    /// A text key when `Localize` is set.
    std::string Message;
    Replacements MessageParams;
    bool Localize = true;
    MessageTypeTO messageType = MessageTypeTO::MsgUnknown;
    /// A text key.
    std::string headerText;
    /// What the card's button runs.
    std::vector<std::string> Macro;
};

}  // namespace bramble
