/*
 * Turns an attack into a launched projectile or a thrown troop, depending on a tag of the shooter,
 * and removes a shooter whose ammunition has run out. Init reads the ammunition, DoAttack picks
 * the kind of launch, and both kinds end in a Launch at the current target.
 */
#include "behaviours/attack/ProjectileUnitAttackTileEntityComponent.h"

#include "behaviours/BehaviourSupport.h"
#include "config/GameConfig.h"
#include "config/ProjectileTemplate.h"
#include "config/TroopTemplate.h"
#include "foundation/Logger.h"

namespace bramble {

void ProjectileUnitAttackTileEntityComponent::Init() {
    temp = parent->AsTroopTemplate();
    // A count of zero or less means unlimited ammunition, and so does a parent that is no troop.
    hasLimitedProjectiles = temp && temp->numberOfProjectiles() >= 1;
    if (hasLimitedProjectiles) projectilesLeft = temp->numberOfProjectiles();
}

void ProjectileUnitAttackTileEntityComponent::DoAttack() {
    if (temp && temp->HasTag(EntityTemplateTags::projectileIsTroop)) {
        ThrowTroop();
    } else {
        SpawnProjectile();
    }
    // The count drops even when the launch was skipped for want of a template. With 3 projectiles
    // it goes 2, 1, 0, and the third attack removes the shooter.
    if (hasLimitedProjectiles && --projectilesLeft <= 0) parent->SelfDestruct(false);
}

void ProjectileUnitAttackTileEntityComponent::SpawnProjectile() {
    const ProjectileTemplate* kind = parent->Config().getProjectileTemplate(projectile, true);
    if (!kind) {
        Logger::ErrorCh(LogChannels::Battle, ErrorCode::NOT_FOUND,
                        fmt::format("No projectile template for id '{}'. Skipping projectile.", projectile));
        return;
    }
    const TileEntityPtr shot = kind->createEntity(parent->owner, parent, parent->Parameters.get());
    shot->verticalHeight = parent->GetProjectileHeight();
    Launch(*parent, shot, CurrentTarget());
}

void ProjectileUnitAttackTileEntityComponent::ThrowTroop() {
    const TroopTemplate* kind = parent->Config().getTroopTemplate(projectile, true);
    if (!kind) return;
    const GameWorld* world = parent->World();
    if (!world) {
        // The message can read temp because DoAttack comes here only after finding it non-null.
        Logger::ErrorCh(LogChannels::Battle, ErrorCode::NOT_FOUND,
                        fmt::format("A tile entity of type '{}' was trying to throw a troop '{}' but it stood on no "
                                    "tile map. Skipping projectile.",
                                    temp->id, projectile));
        return;
    }
    if (const TileEntityPtr troop = kind->createEntity(parent->owner, world->mode()))
        Launch(*parent, troop, CurrentTarget());
}

}  // namespace bramble
