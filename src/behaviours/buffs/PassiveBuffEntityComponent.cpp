/*
 * Feeds the shared casting cycle with the parent's passive buff values and picks the targets. The
 * cycle advances only while the parent has a passive buff id. Targets are searched once to decide
 * whether a cast may start and again when its delay is over, so an entity that has left the range
 * in between gets nothing.
 */
#include "behaviours/buffs/PassiveBuffEntityComponent.h"

#include <algorithm>

#include "world/TileMap.h"

namespace bramble {

void PassiveBuffEntityComponent::Update(float timeDelta) {
    if (!parent->Parameters->passiveBuffId().empty()) UpdateCasting(timeDelta);
}

bool PassiveBuffEntityComponent::HaveUnlimitedCap() const { return parent->Parameters->passiveBuffCap() == 0; }

bool PassiveBuffEntityComponent::MayStartCast() {
    // The health check stands first so that a threshold reached while the cap is full is still
    // remembered.
    return HasHitHealthThreshold() && IsBelowCap(parent->Parameters->passiveBuffCap());
}

// Read afresh at every use, because a building's variation can change under it.
const BuffCasterComponent::CastRules& PassiveBuffEntityComponent::Rules() {
    const EntityParameters& stats = *parent->Parameters;
    rules.buffId = stats.passiveBuffId();
    rules.buffTime = stats.passiveBuffTime();
    rules.delay = stats.passiveBuffDelay();
    rules.cooldown = stats.passiveBuffCooldown();
    rules.stopTime = stats.passiveBuffCastStopTime();
    rules.cap = stats.passiveBuffCap();
    return rules;
}

// Once met it stays met, however much the caster is healed.
bool PassiveBuffEntityComponent::HasHitHealthThreshold() {
    if (!meetsHealthThreshold) {
        // A threshold of 0 sets no condition. With 0.5 and a maximum of 200, the caster waits
        // until its health is below 100.
        const float threshold = parent->Parameters->passiveBuffHealthThreshold();
        meetsHealthThreshold = threshold == 0 || parent->GetHealth() < threshold * parent->Parameters->HP();
    }
    return meetsHealthThreshold;
}

void PassiveBuffEntityComponent::DoCast() {
    const EntityList targets = CheckForTargetsInRange();
    // The targets may have gone during the delay. No cooldown starts then, and the caster can try
    // again on the next update.
    if (targets.empty()) return;
    StartCooling();
    OnPassiveBuffCast.Raise();
    GiveBuffTo(targets);
}

std::vector<TileEntity*> PassiveBuffEntityComponent::CheckForTargetsInRange() const {
    using namespace PassiveBuffTargetTypes;
    const std::string& type = parent->Parameters->passiveBuffTargetType();
    const float range = parent->Parameters->passiveBuffRange();
    const TileMap& map = *parent->parentTileMap;
    // The caster is its own target here whatever the range.
    if (type == SELF) return {parent};
    if (type == ENEMY) return map.GetPotentialTargetsForEntityWithRange(parent, range);
    if (type == ALLY_AND_SELF) return map.GetPotentialAlliesForEntityWithRange(parent, range);
    // An unknown type yields no targets, so no cast starts.
    if (type != ALLY && type != ALL) return {};

    EntityList targets = type == ALL ? map.GetAllEntitiesWithinExactRange(parent, range, parent->tilePos,
                                                                          parent->GetFullTilePositionForCentre())
                                     : map.GetPotentialAlliesForEntityWithRange(parent, range);
    // One listing only: a large caster is among its allies once for each tile, and does get its own buff.
    if (const auto self = std::ranges::find(targets, parent); self != targets.end()) targets.erase(self);
    return targets;
}

}  // namespace bramble
