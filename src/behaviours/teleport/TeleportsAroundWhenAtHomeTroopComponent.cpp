/*
 * Sends a troop round the village's troop camps, liquid storages and command center, loitering at
 * each before it asks the base class for a new target. In edit mode it finds no target, and its
 * random positions lie off the map. The clamp is lifted at the same time so that it can get there.
 */
#include "behaviours/teleport/TeleportsAroundWhenAtHomeTroopComponent.h"

#include <utility>

#include "behaviours/BehaviourSupport.h"
#include "foundation/NonBattleRandomGenerator.h"
#include "village/resources/StorageResourceComponent.h"

namespace bramble {

namespace {

// Where it waits, out of the player's way, while the village is edited.
constexpr float kOffMapX = -10.0f;

}  // namespace

void TeleportsAroundWhenAtHomeTroopComponent::RemoveNow() { parent->SelfDestruct(false); }

TileEntity* TeleportsAroundWhenAtHomeTroopComponent::FindTarget() {
    const TileMap& map = *parent->parentTileMap;
    if (map.IsEditMode()) return nullptr;

    EntityList haunts = map.FindAllTroopCamps();
    for (const StorageResourceComponent* storage : map.FindAllStorage(ResourceTypes::Liquid))
        haunts.push_back(storage->parentEntity);
    haunts.push_back(map.commandCenter);
    // The filter also removes null entries, so a missing command center is never drawn.
    haunts = FilterToValidTargets(std::move(haunts));
    return haunts.empty() ? nullptr : haunts[DrawIndex(haunts.size())];
}

Vector2 TeleportsAroundWhenAtHomeTroopComponent::GetTargetTeleportPosition(const TileEntity& target, TeleportToSide) {
    // Edit mode may begin while a target is still held, so the check in FindTarget alone is not
    // enough.
    if (parent->parentTileMap->IsEditMode()) return GetRandomTeleportPositionInMap();
    // Any point over the footprint's tiles will do; a width of 3 gives an x offset from 0 to 2.
    const float x = DrawAlong(target.tileSize.x);
    const float y = DrawAlong(target.tileSize.y);
    return target.GetFullTilePosition() + Vector2{x, y};
}

Vector2 TeleportsAroundWhenAtHomeTroopComponent::GetRandomTeleportPositionInMap() {
    if (!parent->parentTileMap->IsEditMode())
        return TeleportsAroundBaseEntityComponent::GetRandomTeleportPositionInMap();
    // The separate generator keeps this draw from using up a battle random number.
    return {kOffMapX,
            NonBattleRandomGenerator::GetInstance().Range(0.0f, static_cast<float>(parent->parentTileMap->size.x))};
}

Vector2 TeleportsAroundWhenAtHomeTroopComponent::ClampToTileMapBounds(Vector2 position) const {
    // The base clamp would pull the off-map x of -10 back to 0.
    return parent->parentTileMap->IsEditMode() ? position
                                               : TeleportsAroundBaseEntityComponent::ClampToTileMapBounds(position);
}

void TeleportsAroundWhenAtHomeTroopComponent::OnStartDoingSomethingAtTarget() {
    // Drawn once per visit: at least LOITER_TIME, plus a random share of RANDOM_LOITER_TIME.
    _loiterTimeRemaining = LOITER_TIME + RANDOM_LOITER_TIME * BattleRandom().Range(0.0f, 1.0f);
}

void TeleportsAroundWhenAtHomeTroopComponent::DoSomethingAtTarget(float deltaTime) {
    _loiterTimeRemaining -= deltaTime;
    if (_loiterTimeRemaining >= 0) return;
    _loiterTimeRemaining = 0;
    RequestChooseNewTarget();
}

}  // namespace bramble
