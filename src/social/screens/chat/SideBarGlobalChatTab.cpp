/*
 * Shows a chat as a scrolling list of feed views and sends what the player types. Requests for a
 * rebuild only set a flag, which FrameStep serves by building views from the feed store; items
 * that arrive later wait in a queue that LateStep flushes before it handles scrolling. The views
 * stand oldest first with the spacer last, and two indices bound the run of them that is switched
 * on, so code that adds or removes a line must correct those indices and the stripe offset as
 * well. SideBarChatTab overrides the virtual steps to run the clan's chat on the same machinery.
 */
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
#include "ui/widgets/FlexTable.h"

namespace bramble {
namespace {

// How far outside the window a line must be before it is switched off.
constexpr float kDisableMargin = 125;
// The content may stick out above the window by less than this and the list still counts as being
// at its top.
constexpr float kTopThreshold = 10;
// So many lines at each end of the list are never switched off by scrolling.
constexpr int kOldestKept = 11;
// The spacer is one of these ten, as it is the last entry of the list.
constexpr int kNewestKept = 10;
// The list stands this far forward in the tab; what floats over it stands further forward still.
constexpr float kListDepth = -10;

float HeightOf(const Node& view) { return Widget::BoundsOf(view).Size().y; }

// Null for a node that carries no feed view, as the spacer; callers take null to mean that this is
// not a line.
BaseFeedItem* ItemOf(const Node& view) {
    const auto* shown = view.Get<BaseFeedItemView>();
    return shown ? shown->FeedItem.get() : nullptr;
}

// Null and items of other kinds fail the cast and count as not muted, so callers need no check of
// their own. Without a profile the line is shown rather than hidden.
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

// Shared by all tabs, since the change that fills it is a static function. The keys are only
// compared and never followed, so a view that is destroyed during the change does no harm here.
std::unordered_map<const Node*, Vector3> SideBarGlobalChatTab::itemPositions;

// The string and the member can differ: RefreshTabContent runs RefreshContents.
void SideBarGlobalChatTab::Describe(ComponentType<SideBarGlobalChatTab>& type) {
    type.Field("table", &SideBarGlobalChatTab::table);
    type.Field("draggablePanel", &SideBarGlobalChatTab::draggablePanel);
    type.Field("topHover", &SideBarGlobalChatTab::topHover);
    type.Field("topGap", &SideBarGlobalChatTab::topGap);
    type.Field("flex", &SideBarGlobalChatTab::flex);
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
    // The list must hold the spacer from here on: ClearContent takes the last entry off without
    // looking, and the index arithmetic counts on it.
    items = {&topGap->node()};
    tableComp = table->Get<TableLayout>();
    panel = &draggablePanel->panel();
    panel->widgetsAreStatic = false;
    if (!flex) flex = node().Get<FlexTable>();
    // Subscribed at creation and not in WhenEnabled, so that a hidden tab loses the lines of a
    // muted player too.
    if (UserProfile* profile = GameManager::profile()) profile->OnPlayerMuted.Add(this, [this] { OnPlayerMuted(); });
}

// A tab that was hidden builds its list again instead of catching up.
void SideBarGlobalChatTab::WhenEnabled() {
    if (!GameManager::HasInstance()) return;
    GameManager::FeedCollection()->OnNewFeedItem.Add(
        this, [this](const FeedItemPtr& item) { CollectionOnNewFeedItem(item); });
    RefreshContents();
}

// Only queues the item. The views are made in LateStep, where the lines in sight can be held still
// while the list changes.
void SideBarGlobalChatTab::CollectionOnNewFeedItem(const FeedItemPtr& feedItem) {
    if (feedItem && IsFeedApplicableForChat(*feedItem)) incomingFeedItems.push_back(feedItem);
}

void SideBarGlobalChatTab::WhenDisabled() {
    if (GameManager::HasInstance()) GameManager::FeedCollection()->OnNewFeedItem.Remove(this);
}

// Before the start this does nothing, as the first update asks for the list anyway.
void SideBarGlobalChatTab::RefreshContents() {
    if (HasStarted()) PopulateContent();
}

void SideBarGlobalChatTab::FrameStep() {
    OnUpdate();
    // The flag is cleared before the build, so several requests in one frame cost one build, a
    // request made during the build is kept for the next frame, and a build that fails is not
    // repeated every frame.
    if (std::exchange(_populateChat, false)) TryPopulateChat();
}

void SideBarGlobalChatTab::LateStep() {
    // New lines go in before the scrolling is looked at, so that the window is judged by the list
    // as it now stands.
    if (!incomingFeedItems.empty()) HoldForModification([this] { return FlushIncomingQueue(); });
    UpdateScrolling();
}

void SideBarGlobalChatTab::OnUpdate() {
    // The flag is false until the first call and true ever after, so this asks for the list once.
    if (!std::exchange(firstUpdate, true)) PopulateContent();
}

int SideBarGlobalChatTab::GetMaxFeedCount() const {
    return GameManager::gameConfig()->globalSettings().maxGlobalChatFeedItemCount;
}

// Layout

// The tab's rectangle is scaled about the tab's origin, so a list that hangs from there keeps its top edge.
void SideBarGlobalChatTab::SetHeight(int height) {
    if (flex) {
        Bounds& area = flex->bounds;
        const float wanted = static_cast<float>(height);
        // An area without height cannot be scaled and keeps its centre. Otherwise, an area from
        // -400 to 0 that is to be 800 high gets scale 2 and centre -400, and so runs from -800 to
        // 0.
        const float scale = area.Size().y > 0 ? wanted / area.Size().y : 1;
        const float centre = area.Center().y * scale;
        area.min.y = centre - wanted / 2;
        area.max.y = centre + wanted / 2;
    }
    // The spacer gets its height first, because the table is laid out around it in Reposition.
    UpdateTopGap();
    Reposition();
}

void SideBarGlobalChatTab::UpdateTopGap() {
    // What floats on top is laid out before it is measured; the other way round the spacer would
    // get the old height.
    topHover->Reposition();
    topGap->SetSize({topGap->Size().x, HeightOf(topHover->node())});
}

void SideBarGlobalChatTab::Reposition() {
    // From the outside in: the tab divides its height, then the table places its lines, and only
    // then can the scroll position be reset against the final sizes.
    if (flex) flex->Layout();
    tableComp->Reposition();
    if (IsAtRest()) draggablePanel->ResetPosition();
    Node& scroll = draggablePanel->node();
    scroll.SetLocalPosition({scroll.LocalPosition().x, scroll.LocalPosition().y, kListDepth});
}

bool SideBarGlobalChatTab::IsAtRest() const { return isAtTop || !draggablePanel->shouldMoveVertically(); }

bool SideBarGlobalChatTab::DoReposition(float impulse, bool allowImpulse) {
    tableComp->Reposition();
    // A list shorter than the window snaps into place, and the false answer, passed on by
    // FlushIncomingQueue, tells HoldForModification to leave the position alone.
    if (HeightOf(*table) < panel->clipRange.w) {
        draggablePanel->ResetPosition();
        return false;
    }
    if (impulse != 0 && allowImpulse) draggablePanel->currentMomentum.y -= impulse;
    return true;
}

void SideBarGlobalChatTab::HoldForModification(UIDraggablePanel& draggablePanel,
                                               const std::vector<Ref<Node>>& existingItems,
                                               const std::function<bool()>& action) {
    if (!itemPositions.empty())
        Logger::ErrorCh(LogChannels::UI, ErrorCode::UI_ERROR, "Cannot nest HoldForModification calls!");
    // Positions are taken in world space, as the panel itself may move during the change.
    for (const Ref<Node>& view : existingItems) {
        if (view && view->IsActiveInHierarchy()) itemPositions[view.Get()] = view->Position();
    }
    if (action()) {
        const Node* still = nullptr;
        // When the caller passes the live list, as the tab does, this loop sees it after the
        // change: removed views are gone from it, and new ones are passed over because they have
        // no recorded position. The first match is the oldest line that was in sight before and
        // still is.
        for (const Ref<Node>& view : existingItems) {
            if (view && view->IsActiveInHierarchy() && itemPositions.contains(view.Get())) {
                still = view.Get();
                break;
            }
        }
        if (still) {
            // A line that stood at 200 and now stands at 150 gives +50, and moving the panel by
            // that puts it back. The difference is turned into the panel's own space first,
            // because the tab may be scaled.
            const Vector3 moved = itemPositions[still] - still->Position();
            draggablePanel.MoveRelative(draggablePanel.node().ToWorld().Inverse().MapVector(moved));
        } else {
            // Nothing that was in sight is left to hold on to.
            draggablePanel.ResetPosition();
        }
    }
    // Must be empty again before the next change, which would otherwise report nesting and mix in
    // old positions.
    itemPositions.clear();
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
    // A reference to the store's own list and not a copy, because ConsiderAddingMotd may append to
    // it. That has to happen before the list is copied for sorting, or the message of the day
    // would be missing from this build.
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

    float remaining = panel->clipRange.w;
    for (const FeedItemPtr& item : newestFirst) {
        Node* view = CreateView(*item);
        if (!view) continue;
        view->SetActive(remaining > -ENABLE_OVERLAP_THRESHOLD);
        remaining -= HeightOf(*view);
        // The loop runs from new to old, so inserting at the front leaves the oldest first and the
        // spacer last.
        items.insert(items.begin(), view);
        if (Count() - 1 > max) break;
    }
    FindWindow();
    FixIndices();
    tableComp->Reposition();
    draggablePanel->ResetPosition();
    SetRoosterTimeToNow();
}

void SideBarGlobalChatTab::ClearContent() {
    // Takes the spacer off so that the loop below does not destroy it along with the lines.
    items.pop_back();
    for (const Ref<Node>& view : items) {
        UIUtils::SetActiveIfExists(view, false);
        UIUtils::Destroy(view);
    }
    // Scrolling down to old lines can have switched the spacer off like any other entry.
    topGap->node().SetActive(true);
    items = {&topGap->node()};
    minIndexEnabled = maxIndexEnabled = indexOffset = 0;
    // They are in the store too, and would be shown twice.
    incomingFeedItems.clear();
}

// Gives null when the item has no view in the side bar, and callers skip it. The node's name
// becomes the item's sort key, by which both the table and InsertOlder order the lines, so it must
// not be changed later.
Node* SideBarGlobalChatTab::CreateView(BaseFeedItem& item) {
    BaseFeedItemView* view = CreateSideBarUi(item, *table);
    if (!view) return nullptr;
    view->node().name = Utf16::ToUtf8(item.reverseSortableString());
    RegisterRemoveCallback(*view);
    OnProcessFeed(item);
    return &view->node();
}

void SideBarGlobalChatTab::RegisterRemoveCallback(BaseFeedItemView& view) {
    view.OnRemoved = Guarded(this, [this](BaseFeedItemView& removed) { FeedItemOnRemoved(removed); });
}

void SideBarGlobalChatTab::FixIndices() {
    for (int index = 0; index < Count(); ++index) {
        // The number given to a view is its place plus the offset. When the oldest line is
        // dropped, the line at place 5 moves to 4 while the offset goes from 0 to 1, so it keeps
        // number 5.
        if (auto* view = items[index]->Get<BaseFeedItemView>()) view->SetIndex(index + indexOffset);
    }
}

// Reads the window back from the views' active flags, for when places have shifted in a way that
// plain counting cannot follow. The active views must form one unbroken run; with none active,
// both indices end on the spacer.
void SideBarGlobalChatTab::FindWindow() {
    minIndexEnabled = 0;
    maxIndexEnabled = Count() - 1;
    while (minIndexEnabled < maxIndexEnabled && !items[minIndexEnabled]->IsActiveSelf()) ++minIndexEnabled;
    while (maxIndexEnabled > minIndexEnabled && !items[maxIndexEnabled]->IsActiveSelf()) --maxIndexEnabled;
}

// Scrolling

void SideBarGlobalChatTab::UpdateScrolling() {
    const Bounds window = panel->Window();
    const Bounds content = draggablePanel->bounds();
    const float topOverhang = content.max.y - window.max.y;
    const bool atBottom = window.min.y - content.min.y < ENABLE_OVERLAP_THRESHOLD;
    const float momentumY = draggablePanel->currentMomentum.y;

    // The window grows only towards the end that is near, and not against the direction of the
    // scroll. A top edge 60 above the window is near enough to switch on newer lines, but too far
    // to count as being at the top.
    if (topOverhang < ENABLE_OVERLAP_THRESHOLD && !atBottom && momentumY <= 0) ExpandEnableWindowUp();
    isAtTop = topOverhang < kTopThreshold;
    OnUpdateScrolling(momentumY, atBottom);
}

void SideBarGlobalChatTab::OnUpdateScrolling(float momentumY, bool atBottom) {
    if (momentumY >= 0 && atBottom) ExpandEnableWindowDown();
}

void SideBarGlobalChatTab::ExpandEnableWindowUp() {
    // The newest end is switched on already.
    if (maxIndexEnabled >= Count() - 1) return;
    maxIndexEnabled = std::max(maxIndexEnabled, 0);
    HoldForModification([this] {
        // Each line switched on may let one go at the other end, which keeps the number of active
        // views about level. From 5 to 20 in a list of 40, one batch moves the upper index to 30
        // and the lower one to 15 at most.
        for (int added = 0; added < EXPAND_BATCH && maxIndexEnabled < Count() - 1; ++added) {
            items[++maxIndexEnabled]->SetActive(true);
            TryDisableBottom();
        }
        tableComp->Reposition();
        return true;
    });
}

bool SideBarGlobalChatTab::ExpandEnableWindowDown() {
    // The false answer matters to the clan's chat, which then fetches an older page.
    if (minIndexEnabled <= 0) return false;
    minIndexEnabled = std::min(minIndexEnabled, Count() - 1);
    HoldForModification([this] {
        for (int added = 0; added < EXPAND_BATCH && minIndexEnabled > 0; ++added) {
            items[--minIndexEnabled]->SetActive(true);
            TryDisableTop();
        }
        tableComp->Reposition();
        return true;
    });
    return true;
}

void SideBarGlobalChatTab::TryDisableTop() {
    if (maxIndexEnabled < kOldestKept) return;
    const float bottom = Widget::BoundsOf(*items[maxIndexEnabled], draggablePanel->node()).min.y;
    // Works on positions from the last layout, since the batch is laid out only after its loop.
    // With the window's top at 300, a line whose lower edge is at 426 goes and one at 425 stays.
    if (bottom > panel->Window().max.y + kDisableMargin) items[maxIndexEnabled--]->SetActive(false);
}

void SideBarGlobalChatTab::TryDisableBottom() {
    if (minIndexEnabled < 0 || minIndexEnabled >= Count() - kNewestKept) return;
    const float top = Widget::BoundsOf(*items[minIndexEnabled], draggablePanel->node()).max.y;
    if (top < panel->Window().min.y - kDisableMargin) items[minIndexEnabled++]->SetActive(false);
}

// Lines that come and go

bool SideBarGlobalChatTab::FlushIncomingQueue() {
    float impulse = 0;
    bool anyHandled = false;
    const int max = GetMaxFeedCount();
    // The queue is emptied before the loop, so an item that arrives during it waits for the next
    // frame and does not disturb the iteration.
    for (const FeedItemPtr& item : std::exchange(incomingFeedItems, {})) {
        // The store may have dropped the item since it was queued.
        if (!Contains(GameManager::FeedCollection()->FeedItems, item)) continue;
        RemoveCopyOf(*item);
        Node* view = CreateView(*item);
        if (!view) continue;
        anyHandled = true;

        if (IsNewest(*item)) {
            InsertNewest(*view);
            SetRoosterTimeToNow();
            impulse += HeightOf(*view) * NEW_MESSAGE_MOMENTUM_MULTIPLIER;
        } else if (!InsertOlder(*view, max)) {
            continue;
        }
        FixIndices();
        if (Count() > max) DropOldest();
    }
    return anyHandled && DoReposition(impulse, isAtTop);
}

// A page of history replaces items of the store without a word to their views.
void SideBarGlobalChatTab::RemoveCopyOf(const BaseFeedItem& item) {
    const Ref<Node>* copy =
        FindIf(items, [&](const Ref<Node>& view) { return ItemOf(*view) && ItemOf(*view)->isDuplicate(item); });
    // The removal can erase entries from the list, so the pointer found above must not be used
    // after this call.
    if (copy) (*copy)->Get<BaseFeedItemView>()->RemoveFromFeed();
}

bool SideBarGlobalChatTab::IsNewest(const BaseFeedItem& item) const {
    // Only the spacer is there. Otherwise the newest line is the entry just before it, and an item
    // with the same time does not count as newer; InsertOlder then finds its place by name.
    if (Count() < 2) return true;
    const BaseFeedItem* newest = ItemOf(*items[Count() - 2]);
    return newest && newest->TimestampMs < item.TimestampMs;
}

// Directly below the spacer. A player who has scrolled away from the newest lines finds it when scrolling back, and
// until then it stays out of the table, or it would be shown next to the wrong line.
void SideBarGlobalChatTab::InsertNewest(Node& view) {
    const int index = std::max(0, Count() - 1);
    if (auto* shown = view.Get<BaseFeedItemView>()) shown->SetIndex(indexOffset + Count());
    // With the spacer at place 30, a window that ends at 29 or 30 takes the new line in and grows
    // by one. One that ends at 20 leaves it off, or the active run would have a gap.
    const bool joinsWindow = index <= maxIndexEnabled + 1;
    view.SetActive(joinsWindow);
    if (joinsWindow) ++maxIndexEnabled;
    // Among equal names the table goes by the tree, and the later line belongs on top.
    view.SetSiblingIndex(0);
    items.insert(items.begin() + index, &view);
}

// Older lines join the oldest end, as the clan's chat fetches them page by page. A full list has no room for them:
// they are in the store, and the next rebuild shows them.
bool SideBarGlobalChatTab::InsertOlder(Node& view, int max) {
    if (Count() >= max) {
        view.SetActive(false);
        view.Destroy();
        return false;
    }
    items.insert(items.begin(), &view);
    // The window moves along with the lines it covers. If it was 0 to 8 and the new line sorts to
    // the front, it becomes 1 to 9 and the new line at 0 stays off until the player scrolls to it.
    ++minIndexEnabled;
    ++maxIndexEnabled;
    std::ranges::stable_sort(items,
                             [](const Ref<Node>& a, const Ref<Node>& b) { return NameComesBefore(b->name, a->name); });
    --indexOffset;
    const auto index = static_cast<int>(
        std::ranges::find(items, &view, [](const Ref<Node>& entry) { return entry.Get(); }) - items.begin());
    view.SetActive(index >= minIndexEnabled && index <= maxIndexEnabled);
    return true;
}

void SideBarGlobalChatTab::DropOldest() {
    items.front()->SetActive(false);
    items.front()->Destroy();
    items.erase(items.begin());
    isAtTop = true;
    // When the window reached the oldest end, it still does.
    minIndexEnabled = std::max(0, minIndexEnabled - 1);
    maxIndexEnabled = std::max(0, maxIndexEnabled - 1);
    ++indexOffset;
}

void SideBarGlobalChatTab::FeedItemOnRemoved(BaseFeedItemView& itemView) {
    // A view that is no longer in the list, because it was dropped or cleared before, changes
    // nothing.
    if (!std::erase_if(items, [&](const Ref<Node>& view) { return view.Get() == &itemView.node(); })) return;
    // Lines newer than the removed one keep their stripe; the older ones change theirs.
    ++indexOffset;
    FindWindow();
    FixIndices();
    Reposition();
}

void SideBarGlobalChatTab::OnPlayerMuted() {
    // Walks over a copy, because removing an item from the store can take its view out of the list
    // during the loop.
    for (const Ref<Node>& view : std::vector(items)) {
        BaseFeedItem* line = ItemOf(*view);
        if (!IsMuted(line)) continue;
        // Measured first, as the view may be gone once its item is removed.
        const float height = HeightOf(*view);
        GameManager::FeedCollection()->Remove(line->shared_from_this());
        DoReposition(height * NEW_MESSAGE_MOMENTUM_MULTIPLIER, true);
    }
}

// Typing

std::string SideBarGlobalChatTab::GetDefaultChatMessage() const { return Lang::GetString("ChatDefaultText"); }

void SideBarGlobalChatTab::UpdateChatInput() {
    const bool active = ShouldChatBeActive();
    ChatBox->placeholder = GetDefaultChatMessage();
    SetUsable(ChatBox->node(), active);
    ChatSendButton->SetEnabled(active);
}

// The fonts have nothing outside the 16-bit range.
void SideBarGlobalChatTab::StripTyped() {
    const std::string stripped = CharUtil::RemoveUtf16(ChatBox->Text());
    // The box is written only if something was taken out, so ordinary typing is left alone.
    if (stripped != ChatBox->Text()) ChatBox->SetText(stripped);
}

void SideBarGlobalChatTab::OnChatSend() {
    // Stripped again, so that what is sent does not depend on the typing handler having run. Text
    // that has nothing left after this is not sent, and the box keeps it.
    const std::string text = ChatBox ? CharUtil::RemoveUtf16(ChatBox->Text()) : "";
    if (text.empty()) return;
    SendChat(text);
    ChatBox->SetText({});
    SetRoosterTimeToNow();
}

void SideBarGlobalChatTab::SendChat(const std::string& text) { SendGlobalChatCommand(text).execute(); }

}  // namespace bramble
