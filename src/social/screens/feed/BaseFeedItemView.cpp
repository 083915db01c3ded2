/*
 * Holds what all feed lines share: taking an item, telling its age, growing the backgrounds and
 * leaving the feed. SetFeedItem stores the item before it calls the subclass's Fill, which reads
 * it, and measures last, when the texts are in place. From then on FrameStep refreshes the age on
 * a countdown, until RemoveFromFeed ends the line and tells its holder.
 */
#include "social/screens/feed/BaseFeedItemView.h"

#include "foundation/Time.h"
#include "social/screens/UserContextPopupHandle.h"
#include "ui/Ui.h"

namespace bramble {
namespace {

constexpr float kSecondsBetweenTimeUpdates = 20;

}  // namespace

BRAMBLE_COMPONENT(BaseFeedItemView);

void BaseFeedItemView::Describe(ComponentType<BaseFeedItemView>& type) {
    type.Field("popupHandle", &BaseFeedItemView::popupHandle);
    type.Field("Label", &BaseFeedItemView::Label);
    type.Field("Background", &BaseFeedItemView::Background);
    type.Field("Background2", &BaseFeedItemView::Background2);
    type.Field("TimeLabel", &BaseFeedItemView::TimeLabel);
    type.Field("ResizeBuffer", &BaseFeedItemView::ResizeBuffer);
    type.Field("isTimestampInBottom", &BaseFeedItemView::isTimestampInBottom);
}

// The entry names both the asset to build and the item that the view gets.
BaseFeedItemView* CreateSideBarUi(BaseFeedItem& item, Node& parent) {
    const SideBarEntry entry = item.GetSideBarEntry();
    auto* view = entry ? UIUtils::AddChild<BaseFeedItemView>(parent, entry.viewAsset) : nullptr;
    if (view) view->SetFeedItem(entry.item);
    return view;
}

void BaseFeedItemView::SetFeedItem(FeedItemPtr item) {
    FeedItem = std::move(item);
    Fill();
    UpdateTimeLabel();
    UpdateSize();
}

void BaseFeedItemView::SetIndex(int index) {
    // Stripes need a second background: index 0 shows Background2, index 1 shows Background.
    // Without the second, the first stays as it is.
    if (!Background2) return;
    UIUtils::SetActiveIfExists(Background2, index % 2 == 0);
    UIUtils::SetActiveIfExists(Background, index % 2 != 0);
}

void BaseFeedItemView::FrameStep() {
    if (timeToUpdateTime <= 0) return UpdateTimeLabel();
    timeToUpdateTime -= Time::Delta();
}

void BaseFeedItemView::UpdateTimeLabel() {
    timeToUpdateTime = kSecondsBetweenTimeUpdates;
    if (FeedItem) UIUtils::SetText(TimeLabel, FeedItem->CreateTimeAgoString());
}

void BaseFeedItemView::UpdateSize() {
    const Widget* background = Background ? Background.Get() : Background2.Get();
    if (!background) return;
    float height = Widget::BoundsOf(node()).Size().y;
    if (isTimestampInBottom && TimeLabel) {
        // The line hangs down from zero, so minus the height is its lower edge. With a height of
        // 60 and a label of 14, the label goes to -60 and the height becomes 74.
        TimeLabel->node().SetLocalY(-height);
        height += TimeLabel->Size().y;
    }
    // Measuring is not exact, and a hair's breadth is no reason to grow.
    if (background->Size().y + 0.5f < height) SetBackgroundHeight(height + static_cast<float>(ResizeBuffer));
}

void BaseFeedItemView::SetBackgroundHeight(float height) {
    for (const Ref<Widget>& background : {Background, Background2}) {
        if (background) background->SetSize({background->Size().x, height});
    }
}

void BaseFeedItemView::PointAt(UserContextPopupHandle* handle, const std::string& clide,
                               const std::string& name) const {
    if (!handle) return;
    handle->memberClide = clide;
    handle->username = name;
}

void BaseFeedItemView::LeaveWithItem() {
    FeedItem->OnItemRemoved.Add(this, [this] { RemoveFromFeed(); });
}

void BaseFeedItemView::RemoveFromFeed() {
    // An item's removal and a subclass's own check may both end the line, and this guard keeps
    // OnRemoved from being called twice.
    if (IsMarkedForDestruction()) return;
    node().SetActive(false);
    node().Destroy();
    if (OnRemoved) OnRemoved(*this);
}

}  // namespace bramble
