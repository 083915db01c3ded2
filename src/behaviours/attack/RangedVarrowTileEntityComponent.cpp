/*
 * Fires at a fresh random point near the world's shared target whenever its timer reaches the
 * attack time. Update settles the point first and then launches at it, and the point stays the
 * current target until the next shot.
 */
#include "behaviours/attack/RangedVarrowTileEntityComponent.h"

#include "behaviours/BehaviourSupport.h"
#include "config/GameConfig.h"
#include "config/ProjectileTemplate.h"
#include "world/parameters/TroopEntityParameters.h"

namespace bramble {

namespace {

constexpr float kScatterTiles = 1.5f;
constexpr float kSplashTiles = 2.0f;

// Restarting the timer from a random value varies the interval: with an attack time of 2 seconds,
// the next shot is due after 1.5 to 2.5 seconds.
float DrawHeadStart() { return BattleRandom().Range(-0.5f, 0.5f); }

}  // namespace

void RangedVarrowTileEntityComponent::Init() {
    attackTime = parent->Parameters->secondsPerAttack();
    timeSinceLastHit = DrawHeadStart();
}

void RangedVarrowTileEntityComponent::Update(float timeDelta) {
    timeSinceLastHit += timeDelta;
    if (timeSinceLastHit < attackTime) return;
    CalcTargetPos();
    DoAttack();
    timeSinceLastHit = DrawHeadStart();
}

void RangedVarrowTileEntityComponent::CalcTargetPos() {
    const Vector2 scatter = DrawOffset(-kScatterTiles, kScatterTiles);
    const float height = BattleRandom().Range(0.0f, 0.4f);
    // The shared position is read anew for each shot, so a spell that moves it redirects the next
    // one.
    targetPos = PositionTarget(parent->World()->sharedTargetPos.position + scatter, height);
}

void RangedVarrowTileEntityComponent::DoAttack() {
    const ProjectileTemplate* kind =
        parent->Config().getProjectileTemplate(parent->TroopParameters()->projectileUsed(), true);
    if (!kind) return;
    const EntityTemplate& troop = *parent->Template();
    const TileEntityPtr shot =
        kind->createEntity(parent->owner, troop.damagePerHit(), kSplashTiles, troop.buffAppliedOnAttack(),
                           troop.buffApplyTime(), troop.projectileHeight(), parent, 1);
    Launch(*parent, shot, targetPos);
}

}  // namespace bramble
