/*
 * Small helpers for behaviours: random offsets, distance and range tests on tiles, and the message
 * sequences that restart a movement or launch a projectile.
 */
#include "behaviours/BehaviourSupport.h"

namespace bramble {

Vector2 DrawOffset(float min, float max) {
    const float x = BattleRandom().Range(min, max);
    const float y = BattleRandom().Range(min, max);
    return {x, y};
}

// Measures to the position of each tile, not to its edges. From (5, 0) to a 3 by 1 footprint at
// (0, 0) the candidates are 25, 16 and 9, so the result is 9.
float SqrDistanceToFootprint(Vector2 from, Vector2 origin, TilePosition size) {
    float nearest = std::numeric_limits<float>::infinity();
    for (int i = 0; i < size.x; ++i) {
        for (int j = 0; j < size.y; ++j) {
            nearest = std::min(nearest, SqrDistance(origin + TilePosition(i, j).ToVector2(), from));
        }
    }
    return nearest;
}

TilePosition ClampToGrid(const TileMap& map, TilePosition tile) {
    return {Clamp(tile.x, 0, map.size.x - 1), Clamp(tile.y, 0, map.size.y - 1)};
}

EntityList OpponentsAround(const TileEntity& entity, float range) {
    return entity.parentTileMap->GetAllOpponentsForEntityWithinExactRange(&entity, range, entity.tilePos,
                                                                          entity.GetFullTilePositionForCentre());
}

void KeepOthersInsideCircle(EntityList& entities, const TileEntity& caster, float sqrRadius) {
    const Vector2 centre = caster.GetFullTilePositionForCentre();
    std::erase_if(entities, [&](const TileEntity* entity) {
        // The caller passes the radius squared, so 9 for a radius of 3. An entity exactly on the
        // circle is dropped.
        return entity == &caster || !(SqrDistance(entity->GetFullTilePosition(), centre) < sqrRadius);
    });
}

void ResumeMovement(TileEntity& entity) {
    entity.HandleMessage(TileEntityMessageType::ArrivedAtTile, TileEntityMoveResult{true, false, entity.tilePos});
}

void Launch(TileEntity& shooter, const TileEntityPtr& shot, const Target& target, AttackType attackType) {
    // Sent before the shot is queued, so that it has its target by the time it joins the map.
    shot->HandleMessage(TileEntityMessageType::Attack, target);
    shooter.SetPositionOfSpawnedEntity(shot.get(), 0);
    shooter.parentTileMap->QueueForAdd(shot);
    shooter.DispatchAttackToTargetEvent(nullptr, attackType);
}

}  // namespace bramble
