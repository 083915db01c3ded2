/*
 * Listens to its parent's onDamage event between Init and Destroy, and writes a debug line for
 * each hit whose attacker has perks.
 */
#include "telemetry/recorders/OnDamagePerkLogger.h"

#include <fmt/format.h>

#include "behaviours/attack/ProjectileEntityComponent.h"
#include "config/EntityTemplate.h"
#include "foundation/Logger.h"
#include "world/TileEntity.h"

namespace bramble {

void OnDamagePerkLogger::Init() {
    // Removing first keeps a repeated Init from logging each hit twice.
    parent->onDamage.Remove(this);
    parent->onDamage.Add(
        this, [this](TileEntity*, float amount, DamageFlags, TileEntity* attacker) { OnDamage(amount, attacker); });
}

void OnDamagePerkLogger::Destroy() { parent->onDamage.Remove(this); }

void OnDamagePerkLogger::OnDamage(float amount, const TileEntity* attacker) const {
    // A projectile is replaced by its projectileParent, whose perks are the ones listed. That may
    // be null, so the null check follows.
    if (const auto* shot = attacker ? attacker->FindComponentType<ProjectileEntityComponent>() : nullptr)
        attacker = shot->projectileParent;
    if (!attacker || attacker->Parameters->Perks().empty()) return;
    std::string line = fmt::format("{} recieved {} damange from {}:", parent->Parameters->RefId(), amount,
                                   attacker->Parameters->RefId());
    // A perk with multiplier 1.5 and constant 10 ends in "x1.5+10)".
    for (const PersonalPerkDiffTemplate* perk : attacker->Parameters->Perks())
        line += fmt::format("({}x{}+{}) ", perk->refProperty, perk->multiplier, perk->constant);
    Logger::DebugCh("PersonalPerk", line);
}

}  // namespace bramble
