/*
 * Gives a mine its collect bubble and pays out when the building or the bubble is tapped.
 * FrameStep() asks ShouldShowIcon() anew and shows or hides the bubble to match, and Collect()
 * asks the same question before it gathers. Both hang on iconShowTime, which stays at its maximum,
 * and so keeps the bubble away, until UpdateIconShowTime() sets it. SetOwner() has to come before
 * Start(), which gives up without an owner.
 */
#include "village/screens/GatherableComponent.h"

#include "config/BuildingTemplate.h"
#include "economy/ResourceTypesUtil.h"
#include "foundation/ServerTime.h"
#include "platform/scene/ComponentType.h"
#include "platform/system/Sound.h"
#include "views/entities/StructureViewComponent.h"
#include "views/overlays/CollectIcons.h"
#include "views/overlays/FloatAway.h"
#include "views/world/WorldView.h"
#include "village/resources/GatherResourceComponent.h"
#include "world/TileMap.h"

namespace bramble {

BRAMBLE_COMPONENT(CollectTarget);

void CollectTarget::Describe(ComponentType<CollectTarget>& type) {
    type.Handler("OnUIPress", &CollectTarget::OnUIPress);
    type.Handler("OnPointerTap", &CollectTarget::OnMouseUpAsButton);
    type.Handler("OnMouseUpOnIcon", &CollectTarget::OnMouseUpOnIcon);
}

void CollectTarget::OnUIPress(bool pressed) {
    if (!pressed) Collect();
}

void CollectTarget::OnMouseUpAsButton() {
    const WorldView* view = WorldView::current();
    if (view && view->CanProcessWorldUiInteraction()) Collect();
}

bool CollectTarget::CanGatherInEditMode(const Component* bubble) const {
    const TileEntity* building = GetTileEntity();
    // Outside edit mode, or with no building or map to ask, the bubble does not matter and the
    // answer is yes.
    if (!building || !building->parentTileMap || !building->parentTileMap->IsEditMode()) return true;
    return bubble && bubble->node().IsActiveInHierarchy();
}

void CollectTarget::ShowCollected(const Cost& collected) const {
    Sound::Get().PostEvent(ResourceTypesUtil::GetSoundName(collected.resource) + "_collect");
    if (auto* structure = node().Get<StructureViewComponent>()) structure->DoResourceSpringEffect(collected, "collect");
    FloatAwayCost::CreateForCost(collected, node());
}

BRAMBLE_COMPONENT(GatherableComponent);

void GatherableComponent::SetOwner(GatherResourceComponent& mine) {
    owner = mine;
    mine.parentEntity->collectMarker = {this, this};
}

void GatherableComponent::Start() {
    const TileEntity* building = GetTileEntity();
    if (!building || !owner) return;
    const BuildingTemplate* kind = building->AsBuildingTemplate();
    // A template with a negative time keeps the default delay of 60, while 0 is accepted and means
    // no delay.
    if (kind && kind->showCollectTime() >= 0) iconShowTimeDelay = static_cast<float>(kind->showCollectTime());
    if (owner->CanGather() && !building->ShouldLookDestroyed()) UpdateIconShowTime();
}

void GatherableComponent::FrameStep() { ShouldShowIcon() ? ShowIcon() : HideIcon(); }

void GatherableComponent::UpdateIconShowTime() {
    // With a delay of 60, a mine last gathered at 12:00:00 may show its bubble from 12:01:00. In
    // other world modes the time is left as it was.
    if (IsWorldMode(TileWorldMode::Canvas)) iconShowTime = owner->lastGatherTime.AddSeconds(iconShowTimeDelay);
}

bool GatherableComponent::ShouldShowIcon() const {
    if (!owner || owner->parentEntity->InHoldingArea || ServerTime::Now() < iconShowTime) return false;
    return owner->CanGather() && owner->GetResourceAmount() > 0;
}

void GatherableComponent::ShowIcon() {
    if (!collectIcon) collectIcon = ResourceCollectUI::CreateForStructure(*owner, node());
    if (collectIcon) collectIcon->SetHidden(false);
}

void GatherableComponent::HideIcon() {
    if (collectIcon) collectIcon->SetHidden(true);
}

void GatherableComponent::Collect() {
    // ShouldShowIcon() goes first because it also proves that there is an owner for the next test.
    if (!ShouldShowIcon() || owner->IsResourceFull() || !CanGatherInEditMode(collectIcon.Get())) return;
    const int amount = owner->Gather();
    // Nothing gathered means no sound or number, and the bubble's time stays put.
    if (amount <= 0) return;
    UpdateIconShowTime();
    ShowCollected({amount, owner->type});
}

}  // namespace bramble
