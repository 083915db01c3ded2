/*
 * Fires a troop's limited stock of extra shots. Update switches between two phases: it looks for a
 * target and arms a timer, then counts the timer down and launches. A positive timer together with
 * a target marks the second phase, so both are cleared after a shot. The first target also serves
 * as the centre around which later shots pick theirs.
 */
#include "behaviours/attack/ProjectileSecondaryAttackTileEntityComponent.h"

#include "behaviours/BehaviourSupport.h"
#include "behaviours/movement/PathSelectorTileEntityComponent.h"
#include "config/GameConfig.h"
#include "config/ProjectileTemplate.h"
#include "config/TroopTemplate.h"

namespace bramble {

void ProjectileSecondaryAttackTileEntityComponent::Init() {
    _pathSelectorComponent = parent->FindComponentType<PathSelectorTileEntityComponent>();
    _parentTroopTemplate = parent->AsTroopTemplate();
    if (!_parentTroopTemplate) return;
    _projectileTemplate =
        parent->Config().getProjectileTemplate(_parentTroopTemplate->secondaryAttackProjectile(), true);
}

void ProjectileSecondaryAttackTileEntityComponent::Update(float timeDelta) {
    // The projectile template is tested first because a parent that is no troop leaves both
    // template pointers null.
    if (!_projectileTemplate || _currentProjectileNumber >= _parentTroopTemplate->numberOfSecondaryProjectiles())
        return;

    const bool shotPending = _timeUntilNextAttack > 0 && _target;
    // The update that arms the timer does not count down: with 1 second per attack and steps of
    // 0.25, the shot leaves on the fourth update after it.
    if (!shotPending) {
        checkForTarget();
        checkForStartAttacking();
        return;
    }
    _timeUntilNextAttack -= timeDelta;
    if (_timeUntilNextAttack > 0) return;
    spawnProjectile();
    ++_currentProjectileNumber;
    _timeUntilNextAttack = 0;
    _target = nullptr;
}

void ProjectileSecondaryAttackTileEntityComponent::checkForTarget() {
    if (!_target || !_target->IsAlive()) UpdateTarget();
}

void ProjectileSecondaryAttackTileEntityComponent::UpdateTarget() {
    if (_pathSelectorComponent) {
        _target = _pathSelectorComponent->NextTarget();
        // A living primary target is kept, so the scatter stays centred on it even if the path
        // selector has moved on.
        if (!_primaryTarget || !_primaryTarget->IsAlive()) _primaryTarget = _target;
    }
    if (_primaryTarget && _currentProjectileNumber > 0) _target = ChooseNearbyTarget();
}

TileEntity* ProjectileSecondaryAttackTileEntityComponent::ChooseNearbyTarget() const {
    EntityList nearby = parent->parentTileMap->GetAllOpponentsForEntityWithinExactRange(
        parent, _projectileTemplate->attackSpreadTiles(), _primaryTarget->tilePos,
        _primaryTarget->GetFullTilePositionForCentre());
    std::erase_if(nearby, [](const TileEntity* opponent) { return opponent->entityType == EntityType_Wall; });
    // Null leaves no shot pending, so the search repeats on the next update.
    return nearby.empty() ? nullptr : nearby[DrawIndex(nearby.size())];
}

void ProjectileSecondaryAttackTileEntityComponent::checkForStartAttacking() {
    // Range is measured to the primary target, not to the opponent picked near it.
    if (_primaryTarget &&
        DistanceUtils::IsInRange(parent->GetPositionForTargetting(), _projectileTemplate->attackRangeTiles(),
                                 _primaryTarget->GetPositionForTargetting())) {
        _timeUntilNextAttack = _projectileTemplate->secondsPerAttack();
    }
}

void ProjectileSecondaryAttackTileEntityComponent::spawnProjectile() {
    const ProjectileTemplate& kind = *_projectileTemplate;
    const TileEntityPtr shot = kind.createEntity(parent->owner, kind.damagePerHit(), kind.splashDamageTiles(), "", 0,
                                                 kind.projectileHeight(), parent, 1);
    shot->verticalHeight = _parentTroopTemplate->projectileHeight();
    Launch(*parent, shot, _target, AttackType::SecondaryAttack);
}

}  // namespace bramble
