#include "social/screens/chat/SideBarGlobalChatTab.h"

#include "app/GameManager.h"
#include "clans/screens/ClanScreenSupport.h"
#include "config/GameConfig.h"
#include "foundation/CharUtil.h"
#include "foundation/Containers.h"
#include "foundation/Logger.h"
#include "foundation/Utf16.h"
#include "platform/widgets/ClipPanel.h"
#include "platform/widgets/InputWidget.h"
#include "profile/UserProfile.h"
#include "social/chat/ChatCommands.h"
#include "social/chat/ChatItems.h"
#include "social/feed/FeedCollection.h"
#include "social/screens/feed/BaseFeedItemView.h"
#include "ui/Ui.h"

namespace bramble {
namespace {

// How far outside the window a line must be before it is switched off.
constexpr float kDisableMargin = 125;
constexpr float kTopThreshold = 10;
// So many lines at each end of the list are never switched off by scrolling.
constexpr int kOldestKept = 11;
constexpr int kNewestKept = 10;

float HeightOf(const Node& view) { return Widget::BoundsOf(view).Size().y; }

BaseFeedItem* ItemOf(const Node& view) {
    const auto* shown = view.Get<BaseFeedItemView>();
    return shown ? shown->FeedItem.get() : nullptr;
}

bool IsMuted(const BaseFeedItem* item) {
    const auto* line = dynamic_cast<const FeedGlobalChatMessageItem*>(item);
    if (!line) return false;
    const UserProfile* profile = GameManager::profile();
    if (!profile) {
        Logger::ErrorCh(LogChannels::UI, ErrorCode::FEED_ERROR, "No profile to tell whether ", line->SenderClide(),
                        " is muted");
        return false;
    }
    return Contains(profile->MutedClides, line->SenderClide());
}

}  // namespace

BRAMBLE_COMPONENT(SideBarGlobalChatTab);

void SideBarGlobalChatTab::Describe(ComponentType<SideBarGlobalChatTab>& type) {
    type.Field("table", &SideBarGlobalChatTab::table);
    type.Field("draggablePanel", &SideBarGlobalChatTab::draggablePanel);
    type.Field("topHover", &SideBarGlobalChatTab::topHover);
    type.Field("topGap", &SideBarGlobalChatTab::topGap);
    type.Field("ChatBox", &SideBarGlobalChatTab::ChatBox);
    type.Field("ChatSendButton", &SideBarGlobalChatTab::ChatSendButton);
    type.Handler("SetHeight", &SideBarGlobalChatTab::SetHeight);
    type.Handler("OnChatSend", &SideBarGlobalChatTab::OnChatSend);
    type.Handler("StripTyped", &SideBarGlobalChatTab::StripTyped);
    type.Handler("RefreshTabContent", &SideBarGlobalChatTab::RefreshContents);
}

bool SideBarGlobalChatTab::IsFeedApplicable(const BaseFeedItem& item) {
    return item.notificationType == NotificationType::GlobalChat;
}

void SideBarGlobalChatTab::WhenCreated() {
    // The table goes by name, and no line's name comes before an empty one.
    topGap->node().name.clear();
    items = {&topGap->node()};
    if (UserProfile* profile = GameManager::profile()) profile->OnPlayerMuted.Add(this, [this] { OnPlayerMuted(); });
}

// A tab that was hidden builds its list again instead of catching up.
void SideBarGlobalChatTab::WhenEnabled() {
    if (!GameManager::HasInstance()) return;
    GameManager::FeedCollection()->OnNewFeedItem.Add(this, [this](const FeedItemPtr& item) {
        if (item && IsFeedApplicableForChat(*item)) incomingFeedItems.push_back(item);
    });
    RefreshContents();
}

void SideBarGlobalChatTab::WhenDisabled() {
    if (GameManager::HasInstance()) GameManager::FeedCollection()->OnNewFeedItem.Remove(this);
}

void SideBarGlobalChatTab::RefreshContents() {
    if (HasStarted()) PopulateContent();
}

void SideBarGlobalChatTab::FrameStep() {
    OnUpdate();
    if (std::exchange(_populateChat, false)) TryPopulateChat();
}

void SideBarGlobalChatTab::LateStep() {
    if (!incomingFeedItems.empty()) HoldForModification([this] { return FlushIncomingQueue(); });
    UpdateScrolling();
}

void SideBarGlobalChatTab::OnUpdate() {
    if (!std::exchange(firstUpdate, true)) PopulateContent();
}

int SideBarGlobalChatTab::GetMaxFeedCount() const {
    return GameManager::gameConfig()->globalSettings().maxGlobalChatFeedItemCount;
}

// Layout

void SideBarGlobalChatTab::SetHeight(int height) {
    ExtendListTo(*draggablePanel, height);
    UpdateTopGap();
    Reposition();
}

void SideBarGlobalChatTab::UpdateTopGap() {
    topHover->Reposition();
    topGap->SetSize({topGap->Size().x, HeightOf(topHover->node())});
}

void SideBarGlobalChatTab::Reposition() {
    table->Reposition();
    if (isAtTop || !draggablePanel->shouldMoveVertically()) draggablePanel->ResetPosition();
}

bool SideBarGlobalChatTab::DoReposition(float impulse, bool allowImpulse) {
    table->Reposition();
    if (HeightOf(table->node()) < draggablePanel->panel().clipRange.w) {
        draggablePanel->ResetPosition();
        return false;
    }
    if (allowImpulse) draggablePanel->currentMomentum.y -= impulse;
    return true;
}

void SideBarGlobalChatTab::HoldForModification(const std::function<bool()>& action) {
    std::vector<std::pair<Ref<Node>, Vector3>> itemPositions;
    for (const Ref<Node>& view : items) {
        if (view && view->IsActiveInHierarchy()) itemPositions.emplace_back(view, view->Position());
    }
    if (!action()) return;

    for (const auto& [view, before] : itemPositions) {
        if (!view || !view->IsActiveInHierarchy()) continue;
        const Node& scroll = draggablePanel->node();
        return draggablePanel->MoveRelative(scroll.WorldToLocal(before) - scroll.WorldToLocal(view->Position()));
    }
    draggablePanel->ResetPosition();
}

// Building the list

void SideBarGlobalChatTab::TryPopulateChat() {
    try {
        PopulateChat();
    } catch (const std::exception& error) {
        Logger::ErrorCh(LogChannels::UI, ErrorCode::UI_ERROR,
                        std::string("Error populating chat tab: ") + error.what());
    }
}

void SideBarGlobalChatTab::PopulateChat() {
    std::vector<FeedItemPtr>& feed = GameManager::FeedCollection()->FeedItems;
    Logger::DebugCh(LogChannels::UI, "SideBarChatTab.PopulateContent with " + std::to_string(feed.size()) + " items");
    ClearContent();
    const int max = GetMaxFeedCount();
    ConsiderAddingMotd(feed, max);

    // The store has older pages after newer ones, so it is sorted before the newest are picked.
    std::vector<FeedItemPtr> newestFirst(feed.rbegin(), feed.rend());
    // Muting removes only the lines that had a view; older ones are still in the store.
    std::erase_if(newestFirst,
                  [this](const FeedItemPtr& item) { return !IsFeedApplicableForChat(*item) || IsMuted(item.get()); });
    std::ranges::stable_sort(newestFirst, {}, &BaseFeedItem::reverseSortableString);

    float remaining = draggablePanel->panel().clipRange.w;
    for (const FeedItemPtr& item : newestFirst) {
        Node* view = CreateView(*item);
        if (!view) continue;
        view->SetActive(remaining > -ENABLE_OVERLAP_THRESHOLD);
        remaining -= HeightOf(*view);
        items.insert(items.begin(), view);
        if (Count() - 1 > max) break;
    }
    FindWindow();
    FixIndices();
    table->Reposition();
    draggablePanel->ResetPosition();
    SetRoosterTimeToNow();
}

void SideBarGlobalChatTab::ClearContent() {
    items.pop_back();
    for (const Ref<Node>& view : items) {
        UIUtils::SetActiveIfExists(view, false);
        UIUtils::Destroy(view);
    }
    topGap->node().SetActive(true);
    items = {&topGap->node()};
    minIndexEnabled = maxIndexEnabled = indexOffset = 0;
    // They are in the store too, and would be shown twice.
    incomingFeedItems.clear();
}

Node* SideBarGlobalChatTab::CreateView(BaseFeedItem& item) {
    BaseFeedItemView* view = CreateSideBarUi(item, table->node());
    if (!view) return nullptr;
    view->node().name = Utf16::ToUtf8(item.reverseSortableString());
    view->OnRemoved = Guarded(this, [this](BaseFeedItemView& removed) { FeedItemOnRemoved(removed); });
    OnProcessFeed(item);
    return &view->node();
}

void SideBarGlobalChatTab::FixIndices() {
    for (int index = 0; index < Count(); ++index) {
        if (auto* view = items[index]->Get<BaseFeedItemView>()) view->SetIndex(index + indexOffset);
    }
}

void SideBarGlobalChatTab::FindWindow() {
    minIndexEnabled = 0;
    maxIndexEnabled = Count() - 1;
    while (minIndexEnabled < maxIndexEnabled && !items[minIndexEnabled]->IsActiveSelf()) ++minIndexEnabled;
    while (maxIndexEnabled > minIndexEnabled && !items[maxIndexEnabled]->IsActiveSelf()) --maxIndexEnabled;
}

// Scrolling

void SideBarGlobalChatTab::UpdateScrolling() {
    const Bounds window = draggablePanel->panel().Window();
    const Bounds content = draggablePanel->bounds();
    const float topOverhang = content.max.y - window.max.y;
    const bool atBottom = window.min.y - content.min.y < ENABLE_OVERLAP_THRESHOLD;
    const float momentumY = draggablePanel->currentMomentum.y;

    if (topOverhang < ENABLE_OVERLAP_THRESHOLD && !atBottom && momentumY <= 0) ExpandEnableWindowUp();
    isAtTop = topOverhang < kTopThreshold;
    if (momentumY >= 0 && atBottom && !ExpandEnableWindowDown()) OnReachedOldest();
}

void SideBarGlobalChatTab::ExpandEnableWindowUp() {
    if (maxIndexEnabled >= Count() - 1) return;
    HoldForModification([this] {
        for (int added = 0; added < EXPAND_BATCH && maxIndexEnabled < Count() - 1; ++added) {
            items[++maxIndexEnabled]->SetActive(true);
            TryDisableBottom();
        }
        table->Reposition();
        return true;
    });
}

bool SideBarGlobalChatTab::ExpandEnableWindowDown() {
    if (minIndexEnabled <= 0) return false;
    HoldForModification([this] {
        for (int added = 0; added < EXPAND_BATCH && minIndexEnabled > 0; ++added) {
            items[--minIndexEnabled]->SetActive(true);
            TryDisableTop();
        }
        table->Reposition();
        return true;
    });
    return true;
}

void SideBarGlobalChatTab::TryDisableTop() {
    if (maxIndexEnabled < kOldestKept) return;
    const float bottom = Widget::BoundsOf(*items[maxIndexEnabled], draggablePanel->node()).min.y;
    if (bottom > draggablePanel->panel().Window().max.y + kDisableMargin) items[maxIndexEnabled--]->SetActive(false);
}

void SideBarGlobalChatTab::TryDisableBottom() {
    if (minIndexEnabled >= Count() - kNewestKept) return;
    const float top = Widget::BoundsOf(*items[minIndexEnabled], draggablePanel->node()).max.y;
    if (top < draggablePanel->panel().Window().min.y - kDisableMargin) items[minIndexEnabled++]->SetActive(false);
}

// Lines that come and go

bool SideBarGlobalChatTab::FlushIncomingQueue() {
    float impulse = 0;
    bool anyShown = false;
    for (const FeedItemPtr& item : std::exchange(incomingFeedItems, {})) {
        if (!Contains(GameManager::FeedCollection()->FeedItems, item)) continue;
        RemoveCopyOf(*item);
        Node* view = CreateView(*item);
        if (!view) continue;

        if (IsNewest(*item)) {
            impulse += HeightOf(*view) * NEW_MESSAGE_MOMENTUM_MULTIPLIER;
            SetRoosterTimeToNow();
        } else {
            --indexOffset;
        }
        InsertInOrder(*view);
        if (Count() > GetMaxFeedCount()) DropOldest();
        FindWindow();
        FixIndices();
        anyShown = true;
    }
    return anyShown && DoReposition(impulse, isAtTop);
}

// A page of history replaces items of the store without a word to their views.
void SideBarGlobalChatTab::RemoveCopyOf(const BaseFeedItem& item) {
    const Ref<Node>* copy =
        FindIf(items, [&](const Ref<Node>& view) { return ItemOf(*view) && ItemOf(*view)->isDuplicate(item); });
    if (copy) (*copy)->Get<BaseFeedItemView>()->RemoveFromFeed();
}

bool SideBarGlobalChatTab::IsNewest(const BaseFeedItem& item) const {
    if (Count() < 2) return true;
    const BaseFeedItem* newest = ItemOf(*items[Count() - 2]);
    return newest && newest->TimestampMs < item.TimestampMs;
}

// A line outside the active stretch waits for the scrolling to reach it, or it would be shown next to the wrong one.
void SideBarGlobalChatTab::InsertInOrder(Node& view) {
    int index = Count() - 1;
    while (index > 0 && NameComesBefore(items[index - 1]->name, view.name)) --index;
    view.SetActive(index >= minIndexEnabled && index <= maxIndexEnabled + 1);
    // Among equal names the table goes by the tree, and the later line belongs on top.
    view.SetSiblingIndex(0);
    items.insert(items.begin() + index, &view);
}

void SideBarGlobalChatTab::DropOldest() {
    items.front()->SetActive(false);
    items.front()->Destroy();
    items.erase(items.begin());
    isAtTop = true;
    ++indexOffset;
}

void SideBarGlobalChatTab::FeedItemOnRemoved(BaseFeedItemView& itemView) {
    if (!std::erase_if(items, [&](const Ref<Node>& view) { return view.Get() == &itemView.node(); })) return;
    ++indexOffset;
    FindWindow();
    FixIndices();
    Reposition();
}

void SideBarGlobalChatTab::OnPlayerMuted() {
    for (const Ref<Node>& view : std::vector(items)) {
        BaseFeedItem* line = ItemOf(*view);
        if (!IsMuted(line)) continue;
        const float height = HeightOf(*view);
        GameManager::FeedCollection()->Remove(line->shared_from_this());
        DoReposition(height * NEW_MESSAGE_MOMENTUM_MULTIPLIER, true);
    }
}

// Typing

void SideBarGlobalChatTab::UpdateChatInput(bool active, const std::string& placeholder) {
    ChatBox->placeholder = placeholder;
    SetUsable(ChatBox->node(), active);
    ChatSendButton->SetEnabled(active);
}

// The fonts have nothing outside the 16-bit range.
void SideBarGlobalChatTab::StripTyped() {
    const std::string stripped = CharUtil::RemoveUtf16(ChatBox->Text());
    if (stripped != ChatBox->Text()) ChatBox->SetText(stripped);
}

void SideBarGlobalChatTab::OnChatSend() {
    const std::string text = ChatBox ? CharUtil::RemoveUtf16(ChatBox->Text()) : "";
    if (text.empty()) return;
    SendChat(text);
    ChatBox->SetText({});
    SetRoosterTimeToNow();
}

void SideBarGlobalChatTab::SendChat(const std::string& text) { SendGlobalChatCommand(text).execute(); }

}  // namespace bramble
