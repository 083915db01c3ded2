#include "behaviours/buffs/BerserkerEntityComponent.h"

#include "world/TileEntity.h"

namespace bramble {

void BerserkerEntityComponent::Init() {
    if (!parent->TroopParameters()) return;
    // A berserker casts no passive buff, so the content keeps its threshold in that buff's time.
    healthThreshold = parent->Parameters->passiveBuffTime();
    berserkerBuff = parent->Parameters->passiveBuffId();
}

void BerserkerEntityComponent::Update(float) {
    if (!hasGoneBerserk && parent->GetHealth() < parent->Parameters->HP() * healthThreshold) GoBerserk();
}

void BerserkerEntityComponent::GoBerserk() {
    hasGoneBerserk = true;
    parent->ApplyBuff(berserkerBuff, BUFF_TIME);
}

}  // namespace bramble
