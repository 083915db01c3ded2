#pragma once

#include "clans/Clan.h"
#include "social/screens/chat/SideBarGlobalChatTab.h"

namespace bramble {

/// The clan's chat: every feed item that is not global, the message of the day, and the button that asks for troops.
class SideBarChatTab : public SideBarGlobalChatTab {
public:
    static void Describe(ComponentType<SideBarChatTab>& type);
    static bool IsFeedApplicable(const BaseFeedItem& item) { return !SideBarGlobalChatTab::IsFeedApplicable(item); }

private:
    void OnUpdate() override;
    void OnUpdateScrolling(float momentumY, bool atBottom) override;
    bool ShouldChatBeActive() const override { return clan != nullptr; }
    std::string GetDefaultChatMessage() const override;
    int GetMaxFeedCount() const override;
    void OnProcessFeed(const BaseFeedItem& item) override;
    void SendChat(const std::string& text) override;
    void ConsiderAddingMotd(std::vector<FeedItemPtr>& feedItems, int max) override;
    bool IsFeedApplicableForChat(const BaseFeedItem& item) const override { return IsFeedApplicable(item); }

    void OnRequestTroopsClicked();
    void UpdateTroopRequestButtonShown();
    void OnPageFetched(std::int64_t askedEnd, std::int64_t startTime);

    /// The whole row that holds the button, so that the list takes its room back when it hides.
    Ref<Node> requestTroopsButton;
    /// The one that the list was built for.
    ClanPtr clan;
    /// Stays set after a failure, and after a page that reaches no further back, so that the tab asks no more.
    bool fetchMore = false;
    std::int64_t earliestNotificationTimestamp = -1;
    bool requestTroopShown = true;
};

}  // namespace bramble
