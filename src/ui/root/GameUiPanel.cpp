#include "ui/root/GameUiPanel.h"

#include "platform/scene/ComponentType.h"
#include "platform/widgets/UISpace.h"
#include "platform/widgets/Widget.h"
#include "services/device/BrambleDevice.h"
#include "ui/root/RootUI.h"
#include "views/world/WorldView.h"
#include "world/TileEntity.h"

namespace bramble {

namespace {

// Beside the building, but never past the left edge of a narrow screen.
float SideX(const Node& panel) {
    const float preferred = BrambleDevice::IsTablet() ? -180 : BrambleDevice::IsSDScreenRatio() ? -120 : -220;
    constexpr float kMargin = 8;
    const float left = Widget::BoundsOf(panel).min.x;
    const float leftmost = kMargin - UISpace::ScreenSize().x / 2 - left;
    return std::min(0.0f, std::max(preferred, leftmost));
}

}  // namespace

BRAMBLE_COMPONENT(GameUiPanel);
BRAMBLE_COMPONENT(ClosablePanel);
BRAMBLE_COMPONENT(HideCloseButtonForSeconds);

void GameUiPanel::FocusToEntity(TileEntity* entity, bool /*withZoomOut*/) {
    WorldView* view = WorldView::current();
    if (!view) return;
    FocusedEntity = entity;
    node().SetLocalX(SideX(node()));
    view->FocusToEntityFromUI(entity);
}

void GameUiPanel::AndroidBackClicked() { RootUI::ClosePanel(this); }

void ClosablePanel::Describe(ComponentType<ClosablePanel>& type) { type.Handler("Close", &ClosablePanel::Close); }

}  // namespace bramble
