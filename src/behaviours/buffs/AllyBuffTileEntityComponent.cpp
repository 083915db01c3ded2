/*
 * Supplies the casting loop of its base class with what is particular to ally buffs: the rules,
 * the targets in range, the cast itself and the freeing of places when a buff ends.
 */
#include "behaviours/buffs/AllyBuffTileEntityComponent.h"

#include "behaviours/BehaviourSupport.h"
#include "config/EntityTemplate.h"
#include "world/parameters/TroopEntityParameters.h"

namespace bramble {

void AllyBuffTileEntityComponent::Init() {
    const TroopEntityParameters* troop = parent->TroopParameters();
    if (!troop) return;
    rules.buffId = troop->allyBuffType();
    rules.buffTime = troop->allyBuffTime();
    rules.delay = troop->allyBuffDelay();
    rules.cooldown = troop->allyBuffCooldown();
    rules.stopTime = troop->allyBuffCastStopTime();
    rules.cap = troop->allyBuffCap();
    range = troop->allyBuffRange();
    sqrRange = range * range;
    includeSelf = troop->allyBuffIncludeSelf();
}

void AllyBuffTileEntityComponent::Update(float timeDelta) { UpdateCasting(timeDelta); }

std::vector<TileEntity*> AllyBuffTileEntityComponent::CheckForAlliesInRadius() const {
    EntityList allies = parent->parentTileMap->GetPotentialAlliesForEntityWithRange(parent, range);
    KeepOthersInsideCircle(allies, *parent, sqrRange);
    return allies;
}

void AllyBuffTileEntityComponent::DoCast() {
    // A cast that finds no ally does not start the cooldown here.
    if (const EntityList allies = CheckForAlliesInRadius(); !allies.empty()) {
        StartCooling();
        GiveBuffTo(allies);
    }
    // The caster's own buff does not depend on allies being near, and it is not renewed while
    // still active.
    if (includeSelf && !parent->IsBuffActive(rules.buffId))
        parent->ApplyBuff(rules.buffId, rules.buffTime, true, parent);
}

void AllyBuffTileEntityComponent::WatchTarget(TileEntity& ally, const int& buffsGiven) {
    if (parent->Template()->HasTag(EntityTemplateTags::noBuffLostFix)) return;
    // The count is captured by reference, so the handler reads its value at the time of removal.
    // The integer must therefore outlive the subscription.
    ally.OnBuffRemoved.Add(
        this, [this, &buffsGiven](TileEntity*, const std::string& buffId) { OnBuffRemoved(buffsGiven, buffId); });
}

// Any buff of this id counts, whoever cast it.
void AllyBuffTileEntityComponent::OnBuffRemoved(int buffsGiven, const std::string& removedBuffId) {
    // An empty id frees nothing, even when the caster has no buff id either.
    if (!removedBuffId.empty() && removedBuffId == rules.buffId) FreePlaces(buffsGiven);
}

}  // namespace bramble
