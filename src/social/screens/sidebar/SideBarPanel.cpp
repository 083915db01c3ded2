/*
 * Holds what the drawer's panels share: the unread badge, the loading and removal of tab content,
 * and the lock on world scrolling during a drag. New feed items recount the badge unless the chat
 * is showing, and a subclass decides through CountsOnBadge which items matter to it. The global
 * chat panel builds its tab on opening, reuses it while it lasts, and marks everything as read.
 */
#include "social/screens/sidebar/SideBarPanel.h"

#include "app/GameManager.h"
#include "config/GameConfig.h"
#include "platform/widgets/InputWidget.h"
#include "profile/UserProfile.h"
#include "proto/state/Profile.pb.h"
#include "social/feed/FeedCollection.h"
#include "social/screens/chat/SideBarGlobalChatTab.h"
#include "ui/Ui.h"
#include "views/world/WorldView.h"

namespace bramble {

BRAMBLE_COMPONENT(SideBarPanel);

void SideBarPanel::Describe(ComponentType<SideBarPanel>& type) {
    type.Field("Rooster", &SideBarPanel::Rooster);
    type.Field("BackgroundColor", &SideBarPanel::BackgroundColor);
    type.Field("ShadowColor", &SideBarPanel::ShadowColor);
    type.Field("Background", &SideBarPanel::Background);
    type.Field("TabContents", &SideBarPanel::TabContents);
    type.Handler("OnDragMouseDown", &SideBarPanel::OnDragMouseDown);
    type.Handler("OnDragMouseUp", &SideBarPanel::OnDragMouseUp);
}

void SideBarPanel::Start() {
    GameManager::FeedCollection()->OnNewFeedItem.Add(this, [this](const FeedItemPtr&) {
        // While the chat is on show its items are being read, so they must not raise the badge.
        if (!IsShowingChat()) UpdateRooster();
    });
}

void SideBarPanel::OnClosedBySlider() {
    isOpen = false;
    // Clears whichever input has the focus, so half-typed text is dropped on closing.
    if (InputWidget* typing = InputWidget::Focused()) typing->SetText({});
}

void SideBarPanel::RemoveTabContent() {
    UIUtils::SetActivateAllChildren(TabContents, false);
    UIUtils::RemoveAllChildren(TabContents);
}

// With a background 600 high and contents at y -80, 520 remains.
float SideBarPanel::RoomForContent() const { return Background->Size().y - std::abs(TabContents->LocalPosition().y); }

Node* SideBarPanel::AddContent(const std::string& viewAsset, float height) {
    Node* content = InstantiateUnder(*TabContents, viewAsset);
    if (content) content->Send("SetHeight", height);
    return content;
}

void SideBarPanel::UpdateRooster() {
    SetRoosterCount(
        GetRoosterCount(GameManager::FeedCollection()->FeedItems, RoosterTimes::GetRoosterTime(roosterType)));
}

int SideBarPanel::GetRoosterCount(const std::vector<FeedItemPtr>& items, DateTime lastOpened) const {
    return static_cast<int>(std::ranges::count_if(items, [&](const FeedItemPtr& item) {
        // The comparison is strict: an item stamped exactly at the last opening counts as read.
        return item->Timestamp() > lastOpened && item->CountsTowardsRooster() && CountsOnBadge(*item);
    }));
}

void SideBarPanel::SetRoosterTimeToNow() {
    RoosterTimes::SetRoosterTimeToNow(roosterType);
    SetRoosterCount(0);
}

void SideBarPanel::SetRoosterCount(int count) {
    if (!Rooster) return;
    // Nine shows "9", ten shows "!", and zero or less leaves the badge blank.
    Rooster->SetText(count > ROOSTER_MAX_CHAT_COUNT ? ROOSTER_OVER_MAX_CHAT : count < 1 ? "" : std::to_string(count));
}

void SideBarPanel::OnDragMouseDown() {
    if (WorldView* village = WorldView::current()) village->DisableScrolling();
}

void SideBarPanel::OnDragMouseUp() {
    if (WorldView* village = WorldView::current()) village->EnableScrolling();
}

BRAMBLE_COMPONENT(GlobalChatSidePanel);

void GlobalChatSidePanel::OnOpenedBySlider() {
    SideBarPanel::OnOpenedBySlider();
    // Closing keeps the tab until the slide ends, so opening again before that finds it still
    // there and only refreshes it.
    if (!globalChatTab) {
        if (Node* tab = AddContent("UI/sidebar/SideBarGlobalChatTabInfo", RoomForContent()))
            globalChatTab = tab->Get<SideBarGlobalChatTab>();
    }
    if (globalChatTab) globalChatTab->RefreshContents();
    // Stores the opening time and blanks the badge, so later counts take in only items newer than
    // this.
    SetRoosterTimeToNow();
}

void GlobalChatSidePanel::RemoveTabContent() {
    SideBarPanel::RemoveTabContent();
    // The tab has just been removed with the other children; clearing the reference makes the next
    // opening build a new one.
    globalChatTab = nullptr;
}

bool GlobalChatSidePanel::CountsOnBadge(const BaseFeedItem& item) const {
    // The player's wish to hide the badge has effect only while the feature flag is on.
    const bool hidden = GameManager::gameConfig()->FeatureEnabled(FeatureFlags::GlobalChatNotificationToggle) &&
                        GameManager::profile()->Settings().hideGlobalChatRooster;
    return !hidden && SideBarGlobalChatTab::IsFeedApplicable(item);
}

}  // namespace bramble
