#pragma once

#include <memory>
#include <string>

#include "config/EntityTemplate.h"
#include "proto/content/Troops.pb.h"
#include "world/WorldFwd.h"
#include "world/WorldTypes.h"

namespace bramble {

class EntityParameters;

/// One kind of projectile, and the factory of its short-lived entities.
class ProjectileTemplate : public EntityTemplate {
public:
    explicit ProjectileTemplate(const GameConfig& content) : EntityTemplate(content) {}

    /// Binds the wrapper. A record without its `entityTo` leaves it without an id.
    void CopyFrom(ProjectileTemplateTo& record);

    ProjectileTemplateTo* pto = nullptr;

    float Speed() const { return pto->Speed; }
    float attackSpreadTiles() const { return pto->attackSpreadTiles; }
    float curveHeight() const { return pto->curveHeight; }
    float minChainRadius() const { return pto->minChainRadius; }
    float chainRadius() const { return pto->chainRadius; }
    float fallsFromSky() const { return pto->fallsFromSky; }
    float chainDamageMultiplier() const { return pto->chainDamageMultiplier; }
    float spreadTilesRadius() const { return pto->spreadTilesRadius; }
    float minSpreadTilesRadius() const { return pto->minSpreadTilesRadius; }
    float shakeDuration() const { return pto->shakeDuration; }
    float shakeIntensity() const { return pto->shakeIntensity; }

    int targetsTile() const { return pto->targetsTile; }
    int instantHit() const { return pto->instantHit; }
    int chainLength() const { return pto->chainLength; }
    int branchesPerChain() const { return pto->branchesPerChain; }
    int doesNotTarget() const { return pto->doesNotTarget; }
    int hasChainParabola() const { return pto->hasChainParabola; }
    int spreadPreventFiringBehindTroop() const { return pto->spreadPreventFiringBehindTroop; }
    int shakeOnImpact() const { return pto->shakeOnImpact; }

    const std::string& chainProjectileId() const { return pto->chainProjectile; }

    /// A projectile whose values the caller has worked out. What it does counts for `parent`, which may be null.
    TileEntityPtr createEntity(OwnerType owner, float damage, float splashDamage, const std::string& buffId,
                               float buffTime, float startHeight, TileEntity* parent, int chainStep) const;

    /// A projectile of one attack, with the values of `parameters` or else of the parent. Null when there are neither.
    /// Takes a battle draw when the attack's buff is not certain.
    TileEntityPtr createEntity(OwnerType owner, TileEntity* parent, EntityParameters* parameters = nullptr) const;
};

}  // namespace bramble
