#pragma once

#include <deque>
#include <functional>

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

protected:
    void WhenCreated() override;
    void WhenEnabled() override;
    void WhenDisabled() override;
    void Start() override { UpdateTopGap(); }
    void FrameStep() override;
    void LateStep() override;

    // What the clan's chat does differently.
    virtual void OnUpdate();
    /// The player is at the end of the list, and there are no older views left to show.
    virtual void OnReachedOldest() {}
    virtual int GetMaxFeedCount() const;
    virtual void OnProcessFeed(const BaseFeedItem&) {}
    virtual void SendChat(const std::string& text);
    virtual void ConsiderAddingMotd(std::vector<FeedItemPtr>& /*feedItems*/, int /*max*/) {}
    virtual bool IsFeedApplicableForChat(const BaseFeedItem& item) const { return IsFeedApplicable(item); }
    virtual RoosterType BadgeKind() const { return RoosterType::GlobalChat; }

    void UpdateChatInput(bool active, const std::string& placeholder);
    void UpdateTopGap();
    void Reposition();
    /// With the spacer.
    int Count() const { return static_cast<int>(items.size()); }

private:
    void TryPopulateChat();
    void PopulateChat();
    void ClearContent();
    Node* CreateView(BaseFeedItem& item);
    void FixIndices();
    void FindWindow();
    void SetRoosterTimeToNow() const { RoosterTimes::SetRoosterTimeToNow(BadgeKind()); }

    void UpdateScrolling();
    void ExpandEnableWindowUp();
    bool ExpandEnableWindowDown();
    void TryDisableTop();
    void TryDisableBottom();
    /// Runs a change to the list and, if that answers true, scrolls so that the lines in sight have not moved.
    void HoldForModification(const std::function<bool()>& action);
    bool DoReposition(float impulse, bool allowImpulse);

    bool FlushIncomingQueue();
    void RemoveCopyOf(const BaseFeedItem& item);
    bool IsNewest(const BaseFeedItem& item) const;
    void InsertInOrder(Node& view);
    void DropOldest();
    void FeedItemOnRemoved(BaseFeedItemView& itemView);
    void OnPlayerMuted();
    void StripTyped();

    Ref<TableLayout> table;
    Ref<UIDraggablePanel> draggablePanel;
    /// What floats over the top of the list, and the spacer that keeps the newest line clear of it.
    Ref<TableLayout> topHover;
    Ref<Widget> topGap;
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
};

}  // namespace bramble
