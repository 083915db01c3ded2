#pragma once

#include "foundation/Color.h"
#include "platform/scene/Component.h"
#include "profile/RoosterTimes.h"
#include "social/feed/BaseFeedItem.h"
#include "ui/UiFwd.h"

namespace bramble {

class SideBarGlobalChatTab;
class Widget;

/// One page of the drawer, with its unread badge. Its content exists only while it is in sight.
class SideBarPanel : public Component {
public:
    static constexpr int ROOSTER_MAX_CHAT_COUNT = 9;
    static constexpr char ROOSTER_OVER_MAX_CHAT[] = "!";

    static void Describe(ComponentType<SideBarPanel>& type);

    bool IsOpen() const { return isOpen; }
    virtual void OnOpenedBySlider() { isOpen = true; }
    void OnClosedBySlider();
    virtual void RemoveTabContent();
    void UpdateRooster();
    void SetRoosterTimeToNow();
    void SetRoosterCount(int count);

    Color BackgroundColor, ShadowColor;

protected:
    explicit SideBarPanel(RoosterType badgeKind) : roosterType(badgeKind) {}

    void Start() override;
    /// Whether an item that is new to the player belongs on this panel's badge.
    virtual bool CountsOnBadge(const BaseFeedItem& item) const = 0;
    virtual bool IsShowingChat() const { return isOpen; }
    /// From the top of the content to the bottom of the panel.
    float RoomForContent() const;
    Node* AddContent(const std::string& viewAsset, float height);

    Ref<Widget> Background;
    Ref<Node> TabContents;

private:
    int GetRoosterCount(const std::vector<FeedItemPtr>& items, DateTime lastOpened) const;
    void OnDragMouseDown();
    void OnDragMouseUp();

    bool isOpen = false;
    RoosterType roosterType;
    Ref<SimpleLabelSymbol> Rooster;
};

class GlobalChatSidePanel : public SideBarPanel {
public:
    GlobalChatSidePanel() : SideBarPanel(RoosterType::GlobalChat) {}

    void OnOpenedBySlider() override;
    void RemoveTabContent() override;

private:
    bool CountsOnBadge(const BaseFeedItem& item) const override;

    Ref<SideBarGlobalChatTab> globalChatTab;
};

}  // namespace bramble
