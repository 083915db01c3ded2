#include "economy/screens/ConversionBuildingViewComponent.h"

#include "behaviours/building/StructureTileEntityComponent.h"
#include "economy/costs/ConversionBuildingComponent.h"
#include "platform/scene/ComponentType.h"
#include "views/overlays/CollectIcons.h"
#include "world/TileEntity.h"

namespace bramble {

BRAMBLE_COMPONENT(ConversionBuildingViewComponent);

void ConversionBuildingViewComponent::Start() {
    if (owner)
        collectIcon = ResourceConvertUI::CreateForStructure(*owner, owner->GetParent()->StructureComponent(), node());
}

void ConversionBuildingViewComponent::Collect() {
    if (!owner || !owner->CanGather()) return;
    owner->ClaimConversion();
    // The same tap has selected the building, whose buttons should now offer the next batch.
    owner->GetParent()->StructureComponent()->FireStateChangeEvent();
    if (const std::optional<Cost> output = owner->GetClaimAmount()) ShowCollected(*output);
}

}  // namespace bramble
