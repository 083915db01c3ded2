#pragma once

#include <functional>

#include "platform/scene/Component.h"
#include "social/feed/BaseFeedItem.h"
#include "ui/UiFwd.h"

namespace bramble {

class UserContextPopupHandle;
class Widget;

/// One line of a side-bar list. It hangs from its origin, and its backgrounds grow down with its text.
class BaseFeedItemView : public Component {
public:
    static void Describe(ComponentType<BaseFeedItemView>& type);

    /// A view fills nothing for an item of another kind than its own.
    void SetFeedItem(FeedItemPtr item);
    void SetIndex(int index);
    void RemoveFromFeed();

    FeedItemPtr FeedItem;
    /// For the list that holds it.
    std::function<void(BaseFeedItemView&)> OnRemoved;

protected:
    void FrameStep() override;
    virtual void Fill() = 0;
    virtual void UpdateSize();

    template <class Item>
    Item* ItemAs() const {
        return dynamic_cast<Item*>(FeedItem.get());
    }
    /// Says whose menu a tap opens.
    void PointAt(UserContextPopupHandle* handle, const std::string& clide, const std::string& name) const;
    void LeaveWithItem();
    void SetBackgroundHeight(float height);

    Ref<UserContextPopupHandle> popupHandle;
    Ref<LabelWidget> Label;
    Ref<Widget> Background, Background2;

private:
    void UpdateTimeLabel();

    Ref<LabelWidget> TimeLabel;
    /// Left under content that has outgrown the background.
    int ResizeBuffer = 0;
    bool isTimestampInBottom = false;
    float timeToUpdateTime = -1;
};

/// Null for an item that has no line.
BaseFeedItemView* CreateSideBarUi(BaseFeedItem& item, Node& parent);

}  // namespace bramble
