/*
 * Lets out the troops an entity carries, once in its life. SpawnTransportedUnits reads troop, side
 * and quantity from the parameters, creates the units, places them and queues them for the world.
 * A single troop appears at the carrier's centre and may patrol; several are spread around it,
 * each turned further from the carrier's facing.
 */
#include "behaviours/defence/PatrollerEntityComponent.h"
#include "config/GameConfig.h"
#include "foundation/Logger.h"
#include "foundation/Rounding.h"
#include "foundation/Trig.h"
#include "world/GameWorld.h"

namespace bramble {
namespace {

/// In radians, although it looks like degrees. Recorded battles place their troops by it.
constexpr float turnBetweenTroops = 45.0f;

// A variation made for another troop type is dropped with a warning, and the troop then comes
// without one.
const EntityVariationTemplateWrapper* TransportedVariation(const TileEntity& carrier, const TroopTemplate& troop) {
    const std::string& variationId = carrier.Parameters->TransportedTroopVariationId();
    const EntityVariationTemplateWrapper* variation = carrier.Config().GetTroopVariationById(variationId);
    if (!variation || variation->BelongsTo(troop.type)) return variation;
    Logger::WarnCh(
        "config",
        fmt::format("Transported variation '{}' was not valid for transported troop '{}' so it will be ignored.",
                    variationId, carrier.Parameters->TransportedTroopId()));
    return nullptr;
}

}  // namespace

void TileEntity::SpawnTransportedUnits(bool forceCanvas, const std::optional<std::string>& patrolScript,
                                       float patrolRadius) {
    if (hasSpawnedTransportedUnits || !parentTileMap || (!forceCanvas && !parentTileMap->IsBattleOrReplay())) return;
    // Set after the checks above, so a call refused outside battle can be repeated later. An
    // unknown troop id below still uses up the single chance.
    hasSpawnedTransportedUnits = true;

    // "TRP_archer_2, o" lets the troops out on the other side.
    const std::vector<std::string> pieces = StringUtils::SplitByComma(Parameters->TransportedTroopId());
    const TroopTemplate* troop = pieces.empty() ? nullptr : Config().getTroopTemplate(pieces[0]);
    if (!troop) return;
    const OwnerType side = pieces.size() > 1 && pieces[1] == "o" ? GetOppositeOwner() : owner;
    const EntityVariationTemplateWrapper* variation = TransportedVariation(*this, *troop);
    // A quantity of 0 or less still lets out one troop.
    const int quantity = std::max(Parameters->TransportedTroopQuantity(), 1);
    const std::string script = patrolScript.value_or(spawnedPatrolScript);
    // A radius of 0 counts as not given and falls back on the one the patrol macro stored.
    const float radius = patrolRadius != 0.0f ? patrolRadius : spawnedPatrolAttackRadius;

    for (int number = 1; number <= quantity; ++number) {
        // The script matters for a single troop; a group is created without it.
        const TileEntityPtr unit = quantity == 1 && !script.empty()
                                       ? PatrollerEntityComponent::CreatePatroller(*troop, script, radius, variation)
                                       : troop->createEntity(side, World()->mode(), false, variation);
        // One failure ends the whole release; units queued before it remain.
        if (!unit) return;
        if (quantity == 1) {
            SetPositionOfCentreSpawnedEntity(unit.get());
        } else {
            // 45 radians are seven full turns and about 58 degrees, so the first three troops
            // stand at about 58, 117 and 175 degrees from the facing.
            SetPositionOfSpawnedEntity(unit.get(), turnBetweenTroops * static_cast<float>(number));
        }
        World()->QueueForAdd(unit);
    }
}

void TileEntity::SetPositionOfCentreSpawnedEntity(TileEntity* entity) const {
    const Vector2 centre = GetFullTilePositionForCentre();
    const TilePosition tile(TvMath::RoundToInt(centre.x), TvMath::RoundToInt(centre.y));
    entity->SetInitialTilePosition(parentTileMap, tile);
    // Added, not assigned, to keep the remainder that SetInitialTilePosition leaves for a tile off
    // the map. A centre at 7.3 gives tile 7 and offset 0.3.
    entity->tileOffset += centre - tile.ToVector2();
}

void TileEntity::SetPositionOfSpawnedEntity(TileEntity* entity, float rotation) const {
    entity->SetInitialTilePosition(parentTileMap, GetCentrePos());
    entity->tileOffset += CalculateOffsetOfSpawnedEntity(rotation);
}

Vector2 TileEntity::CalculateOffsetOfSpawnedEntity(float rotation) const {
    const Vector2 push = CalculateFacing() * _config->spawnedObjectRadius();
    const float cosine = Trig::Cos(rotation);
    const float sine = Trig::Sin(rotation);
    // Rotates the push about the centre. The carrier's own tileOffset is added because
    // GetCentrePos gives a whole tile.
    return Vector2{push.x * cosine - push.y * sine, push.x * sine + push.y * cosine} + tileOffset;
}

// Without a tile map the list is empty.
std::vector<const TroopTemplate*> TileEntity::GetDefensiveUnitsToBeSpawned() const {
    return parentTileMap ? parentTileMap->GetDefensiveUnits() : std::vector<const TroopTemplate*>();
}

}  // namespace bramble
