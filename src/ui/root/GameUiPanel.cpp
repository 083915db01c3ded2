/*
 * Supplies the default behavior of panels: focusing shifts the panel and passes the entity to the
 * world view, while the back key goes through RootUI::ClosePanel, where a panel can still refuse.
 */
#include "ui/root/GameUiPanel.h"

#include "platform/scene/ComponentType.h"
#include "services/device/BrambleDevice.h"
#include "ui/root/RootUI.h"
#include "views/world/WorldView.h"
#include "world/TileEntity.h"

namespace bramble {

BRAMBLE_COMPONENT(GameUiPanel);
BRAMBLE_COMPONENT(ClosablePanel);
BRAMBLE_COMPONENT(HideCloseButtonForSeconds);

void GameUiPanel::FocusToEntity(TileEntity* entity, bool /*withZoomOut*/) {
    WorldView* view = WorldView::current();
    // Without a world view the panel stays put and FocusedEntity is unchanged.
    if (!view) return;
    FocusedEntity = entity;
    node().SetLocalX(BrambleDevice::IsTablet() ? -180 : BrambleDevice::IsSDScreenRatio() ? -120 : -220);
    view->FocusToEntityFromUI(entity);
}

void GameUiPanel::AndroidBackClicked() { RootUI::ClosePanel(this); }

void ClosablePanel::Describe(ComponentType<ClosablePanel>& type) { type.Handler("Close", &ClosablePanel::Close); }

}  // namespace bramble
