#pragma once

#include <deque>
#include <functional>
#include <unordered_map>

#include "platform/scene/Component.h"
#include "profile/RoosterTimes.h"
#include "social/feed/BaseFeedItem.h"
#include "social/screens/ISideBarTabContents.h"
#include "ui/UiFwd.h"

namespace bramble {

class BaseFeedItemView;
class Widget;

/// The scrolling list of a chat, newest first, under its input box. As it stands it is the global chat.
/// Every line has its view from the start, but only those near the window are active.
class SideBarGlobalChatTab : public Component, public ISideBarTabContents {
public:
    /// A push of this for each unit of height coasts exactly that height.
    static constexpr float NEW_MESSAGE_MOMENTUM_MULTIPLIER = 0.0005f;
    static constexpr float ENABLE_OVERLAP_THRESHOLD = 100;
    static constexpr int EXPAND_BATCH = 10;

    static void Describe(ComponentType<SideBarGlobalChatTab>& type);
    static bool IsFeedApplicable(const BaseFeedItem& item);

    void RefreshContents() override;
    void PopulateContent() { _populateChat = true; }
    void SetHeight(int height);
    void OnChatSend();

    /// Runs a change to a list and, if that answers true, scrolls so that the oldest line in sight has not moved on the
    /// screen. Calls do not nest.
    static void HoldForModification(UIDraggablePanel& draggablePanel, const std::vector<Ref<Node>>& existingItems,
                                    const std::function<bool()>& action);

protected:
    void WhenCreated() override;
    void WhenEnabled() override;
    void WhenDisabled() override;
    void Start() override { UpdateTopGap(); }
    void FrameStep() override;
    void LateStep() override;

    // What the clan's chat does differently.
    virtual void OnUpdate();
    /// Late in every frame, once the list has been scrolled.
    virtual void OnUpdateScrolling(float momentumY, bool atBottom);
    virtual int GetMaxFeedCount() const;
    virtual void OnProcessFeed(const BaseFeedItem&) {}
    virtual void SendChat(const std::string& text);
    virtual void ConsiderAddingMotd(std::vector<FeedItemPtr>& /*feedItems*/, int /*max*/) {}
    virtual bool IsFeedApplicableForChat(const BaseFeedItem& item) const { return IsFeedApplicable(item); }
    virtual bool ShouldChatBeActive() const { return true; }
    virtual std::string GetDefaultChatMessage() const;

    void UpdateChatInput();
    void UpdateTopGap();
    void Reposition();
    /// At the top of the list, or with nothing to scroll: where laying the list out again moves no line being read.
    bool IsAtRest() const;
    /// With the spacer.
    int Count() const { return static_cast<int>(items.size()); }
    /// Answers whether there were older views to show.
    bool ExpandEnableWindowDown();

private:
    void TryPopulateChat();
    void PopulateChat();
    void ClearContent();
    Node* CreateView(BaseFeedItem& item);
    void RegisterRemoveCallback(BaseFeedItemView& view);
    void CollectionOnNewFeedItem(const FeedItemPtr& feedItem);
    void FixIndices();
    void FindWindow();
    /// The clan's chat marks the global chat as read too; its own badge is the clan panel's to clear.
    static void SetRoosterTimeToNow() { RoosterTimes::SetRoosterTimeToNow(RoosterType::GlobalChat); }

    void UpdateScrolling();
    void ExpandEnableWindowUp();
    void TryDisableTop();
    void TryDisableBottom();
    void HoldForModification(const std::function<bool()>& action) {
        HoldForModification(*draggablePanel, items, action);
    }
    bool DoReposition(float impulse, bool allowImpulse);

    bool FlushIncomingQueue();
    void RemoveCopyOf(const BaseFeedItem& item);
    bool IsNewest(const BaseFeedItem& item) const;
    void InsertNewest(Node& view);
    bool InsertOlder(Node& view, int max);
    void DropOldest();
    void FeedItemOnRemoved(BaseFeedItemView& itemView);
    void OnPlayerMuted();
    void StripTyped();

    /// Holds the lines, which its table layout sorts by name.
    Ref<Node> table;
    Ref<UIDraggablePanel> draggablePanel;
    /// What floats over the top of the list, and the spacer that keeps the newest line clear of it.
    Ref<TableLayout> topHover;
    Ref<Widget> topGap;
    /// Lays the tab out in its height; the tab's own when the asset names none.
    Ref<FlexTable> flex;
    Ref<TableLayout> tableComp;
    Ref<ClipPanel> panel;
    Ref<InputWidget> ChatBox;
    Ref<SimpleButtonSymbol> ChatSendButton;

    /// The views, oldest first, and then the spacer.
    std::vector<Ref<Node>> items;
    int minIndexEnabled = 0;
    int maxIndexEnabled = 0;
    /// Keeps the stripes of the lines that stay from flipping as others come and go.
    int indexOffset = 0;
    std::deque<FeedItemPtr> incomingFeedItems;
    bool isAtTop = true;
    bool _populateChat = false;
    bool firstUpdate = false;

    /// Where the lines in sight were when a change began; empty between changes.
    static std::unordered_map<const Node*, Vector3> itemPositions;
};

}  // namespace bramble
