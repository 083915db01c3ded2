#include "social/screens/chat/SideBarChatTab.h"

#include "app/GameManager.h"
#include "clans/screens/ClanScreenSupport.h"
#include "config/GameConfig.h"
#include "foundation/Logger.h"
#include "profile/UserProfile.h"
#include "social/chat/ChatCommands.h"
#include "social/feed/ClanFeedState.h"
#include "social/feed/ClanStatusItems.h"
#include "social/feed/GetFeedsCommand.h"
#include "ui/Ui.h"

namespace bramble {

BRAMBLE_COMPONENT(SideBarChatTab);

void SideBarChatTab::Describe(ComponentType<SideBarChatTab>& type) {
    type.Field("requestTroopsButton", &SideBarChatTab::requestTroopsButton);
    type.Handler("OnRequestTroopsClicked", &SideBarChatTab::OnRequestTroopsClicked);
}

void SideBarChatTab::OnUpdate() {
    if (!GameManager::profile()) return;
    UpdateTroopRequestButtonShown();
    if (clan == PlayersClan()) return;
    clan = PlayersClan();
    PopulateContent();
    UpdateChatInput();
}

std::string SideBarChatTab::GetDefaultChatMessage() const {
    return clan ? SideBarGlobalChatTab::GetDefaultChatMessage() : Lang::GetString("Text_chat_no_clan");
}

void SideBarChatTab::UpdateTroopRequestButtonShown() {
    const bool shown = !GameManager::profile()->GetRequestTroopsError();
    if (std::exchange(requestTroopShown, shown) == shown) return;
    UIUtils::SetActiveIfExists(requestTroopsButton, shown);
    UpdateTopGap();
    // A player reading older lines keeps them where they are; the list takes the room in at its next layout.
    if (IsAtRest()) Reposition();
}

void SideBarChatTab::OnRequestTroopsClicked() { GameManager::profile()->TryRequestTroops(); }

int SideBarChatTab::GetMaxFeedCount() const { return GameManager::gameConfig()->globalSettings().maxFeedItemCount; }

void SideBarChatTab::SendChat(const std::string& text) { SendChatCommand(text).execute(); }

// The item goes straight into the store's list, where the next rebuild finds it.
void SideBarChatTab::ConsiderAddingMotd(std::vector<FeedItemPtr>& feedItems, int max) {
    clan = PlayersClan();
    const auto recent = std::clamp<std::ptrdiff_t>(max, 0, std::ssize(feedItems));
    const bool isInSight = std::any_of(feedItems.end() - recent, feedItems.end(), [](const FeedItemPtr& item) {
        return dynamic_cast<FeedClanSettingsUpdated*>(item.get()) != nullptr;
    });
    if (isInSight || !clan || !clan->ClanSettings || clan->ClanSettings->clanMotD.empty()) return;

    const auto bump = std::make_shared<FeedClanSettingsUpdated>();
    bump->SetClanSetting(clan->ClanSettings);
    bump->SetClanMessage(clan->ClanSettings->clanMotD);
    bump->isMotdBump = true;
    // Registered as the clan's message item, so that a new message or a cleared one takes it away: left out of the
    // register, it stayed at the top of the chat with the words that the leader had changed or removed.
    GameManager::profile()->ClanFeedState()->RegisterMoD(bump);
    feedItems.push_back(bump);
}

void SideBarChatTab::OnProcessFeed(const BaseFeedItem& item) {
    if (earliestNotificationTimestamp == -1 || item.TimestampMs < earliestNotificationTimestamp)
        earliestNotificationTimestamp = item.TimestampMs;
}

void SideBarChatTab::OnUpdateScrolling(float momentumY, bool atBottom) {
    if (momentumY < 0 || !atBottom || ExpandEnableWindowDown()) return;
    const std::int64_t end = earliestNotificationTimestamp;
    if (fetchMore || end <= 0 || Count() >= GetMaxFeedCount()) return;
    fetchMore = true;
    Logger::InfoCh(LogChannels::UI, "Fetching more chat ending at " + std::to_string(end));
    std::make_shared<GetFeedsCommand>(end)->Send(Guarded(this, [this, end](const BaseResp& response) {
        OnPageFetched(end, response.respGetNotifications.OrDefault().startTime);
    }));
}

// A page that reaches no further back is the end of the history: asking again would ask every frame.
void SideBarChatTab::OnPageFetched(std::int64_t askedEnd, std::int64_t startTime) {
    Logger::InfoCh(LogChannels::UI, "Fetched more chat, started at " + std::to_string(startTime));
    fetchMore = startTime >= askedEnd;
    earliestNotificationTimestamp = startTime;
}

}  // namespace bramble
