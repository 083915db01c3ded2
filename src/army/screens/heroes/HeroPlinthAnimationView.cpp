/*
 * Switches two sparkle nodes on while a building's entity is in the active state and off in any
 * other state. Start subscribes to the view's state changes, and PrepareForPortrait uses the same
 * handler with the idle state to hide both.
 */
#include "army/screens/heroes/HeroPlinthAnimationView.h"

#include "ui/Ui.h"
#include "views/entities/TileEntityViewComponent.h"

namespace bramble {

BRAMBLE_COMPONENT(HeroPlinthAnimationView);

void HeroPlinthAnimationView::Describe(ComponentType<HeroPlinthAnimationView>& type) {
    type.Field("BaseSparkle", &HeroPlinthAnimationView::BaseSparkle);
    type.Field("UpwardsSparkle", &HeroPlinthAnimationView::UpwardsSparkle);
    type.Handler("PrepareForPortrait", &HeroPlinthAnimationView::PrepareForPortrait);
}

void HeroPlinthAnimationView::Start() {
    TileEntityViewComponent* view = EntityView();
    if (!view) return Logger::Debug("Could not find tile entity view component!");
    view->StateChangedCallbacks.Add(this, [this](TileEntityStateType state) { OnStateChanged(state); });
    // The callback reports changes from now on, so the present state is applied by hand; otherwise
    // an already active building would not be brought in line until its next change.
    if (const TileEntity* entity = GetTileEntity()) OnStateChanged(entity->State());
}

void HeroPlinthAnimationView::OnStateChanged(TileEntityStateType state) {
    UIUtils::SetActiveIfExists(BaseSparkle, state == TileEntityState_Active);
    UIUtils::SetActiveIfExists(UpwardsSparkle, state == TileEntityState_Active);
}

}  // namespace bramble
