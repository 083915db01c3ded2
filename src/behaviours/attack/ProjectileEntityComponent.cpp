/*
 * Flies a projectile to its target, deals its damage there and spawns the projectiles it chains
 * into. An Attack message sets the target, and Init derives the aim and the kind of flight from
 * it, so the target has to be known first. Each update moves the projectile, applies the damage on
 * arrival, follows the height path and then destroys it. The unguided variant aims at a fixed
 * position and damages an area, and the falling one arrives when its height reaches zero. Random
 * draws decide the aim and the chain targets, so their number and order affect the battle.
 */
#include "behaviours/attack/ProjectileEntityComponent.h"

#include <optional>

#include "behaviours/BehaviourSupport.h"
#include "config/GameConfig.h"
#include "config/ProjectileTemplate.h"
#include "foundation/Rounding.h"

namespace bramble {

namespace {

/// The squared distance to the first tile of the footprint that lies strictly inside the radius.
std::optional<float> FirstTileInside(const TileEntity& entity, Vector2 centre, float radius) {
    for (int i = 0; i < entity.tileSize.x; ++i) {
        for (int j = 0; j < entity.tileSize.y; ++j) {
            const float distance = SqrDistance(entity.GetFullTilePosition() + TilePosition(i, j).ToVector2(), centre);
            if (distance < radius * radius) return distance;
        }
    }
    return std::nullopt;
}

// The feature flag decides whether the preference comes from a tag in the content or from the
// entity's weakness to lightning.
bool IsPreferredChainingTarget(const TileEntity& entity) {
    if (entity.Config().FeatureEnabled(FeatureFlags::BRM6383SwapToDataDrivenChainPreference)) {
        return entity.Template()->HasTag(EntityTemplateTags::chainingPreferedTarget);
    }
    return entity.weakToLightning();
}

/// Draws one candidate out of the list; the last preferred one takes the place of a drawn one that is not.
TileEntity* TakeChainTarget(EntityList& candidates) {
    TileEntity* chosen = candidates[DrawIndex(candidates.size())];
    if (!IsPreferredChainingTarget(*chosen)) {
        for (TileEntity* candidate : candidates) {
            if (IsPreferredChainingTarget(*candidate)) chosen = candidate;
        }
    }
    std::erase(candidates, chosen);
    return chosen;
}

}  // namespace

// Only the projectile factory makes these components.
const ProjectileTemplate& ProjectileEntityComponent::Template() const {
    return static_cast<const ProjectileTemplate&>(*parent->Template());
}

void ProjectileEntityComponent::HandleMessage(TileEntityMessageType msg, const MessagePayload& payload) {
    if (msg != TileEntityMessageType::Attack) return;
    parent->SetState(TileEntityState_Attacking);
    // SetTarget is virtual: here the entity itself is followed, while an unguided projectile keeps
    // only a position.
    SetTarget(payload.AsTarget());
}

void ProjectileEntityComponent::SetTarget(const Target& target) { currentTarget = target; }

void ProjectileEntityComponent::Init() {
    startPosition = parent->GetFullTilePosition();
    focusHeight = Template().curveHeight();
    firstUpdate = true;
    ignoreWalls = Template().HasTag(EntityTemplateTags::nowalls);
    // On a Canvas world no offset is drawn, so the projectile flies to the targeting position
    // itself.
    if (parent->World()->mode() != TileWorldMode::Canvas) CalculateOffset();
    CalculateSpreadTilesOffset();
    // Expressed in widths of the projectile: a distance of 6 at a width of 2 gives 3.
    initialTileDistanceFromTarget = GetDistanceFromStartPositionToTarget() / static_cast<float>(parent->tileSize.x);
}

// It lands on the side of the target that faces the shooter.
void ProjectileEntityComponent::CalculateOffset() {
    // Drawn before the target is checked, so the number of draws does not depend on there being
    // one.
    offset = DrawOffset(0.1f, 0.4f);
    if (!currentTarget) return;
    const Vector2 fromTarget = parent->GetPositionForTargetting() - currentTarget->GetPositionForTargetting();
    if (fromTarget.x < 0) offset.x = -offset.x;
    if (fromTarget.y < 0) offset.y = -offset.y;
    // Larger targets are hit further from the middle: a draw of 0.2 becomes 0.6 on a target 3
    // tiles wide.
    offset = Vector2::Scale(offset, currentTarget->GetTileSize().ToVector2());
    endHeight = currentTarget->GetProjectileHeight();
}

void ProjectileEntityComponent::CalculateSpreadTilesOffset() { spreadOffset = {}; }

// Without a target the aim is the projectile's own centre.
Vector2 ProjectileEntityComponent::GetTargetPosition() const {
    return currentTarget ? currentTarget->GetPositionForTargetting() + offset + spreadOffset
                         : parent->GetFullTilePositionForCentre();
}

float ProjectileEntityComponent::GetDistanceFromStartPositionToTarget() const {
    return currentTarget
               ? Vector2::Distance(parent->GetPositionForTargetting(), currentTarget->GetPositionForTargetting())
               : 0.0f;
}

bool ProjectileEntityComponent::TargetIsValid() const { return currentTarget && currentTarget->IsAlive(); }

void ProjectileEntityComponent::Update(float timeDelta) {
    if (instantHit) {
        UpdateInstantHit();
        return;
    }
    // A target that is lost in flight takes the projectile with it, without damage or chaining.
    if (!TargetIsValid()) {
        currentTarget = nullptr;
        parent->Destroy();
        return;
    }

    const bool arrived = ProgressTowardsTarget(timeDelta);
    if (arrived) {
        DoDamage();
        ShakeScreen();
    }
    if (ShouldUseParabolaFlight()) {
        UpdateParabola(timeDelta);
    } else {
        UpdateLinearFlight(timeDelta);
    }
    if (arrived) parent->Destroy();
}

// It waits one step at the shooter, so that its view has both ends to draw between.
void ProjectileEntityComponent::UpdateInstantHit() {
    if (firstUpdate) {
        firstUpdate = false;
        return;
    }
    const Vector2 aim = GetTargetPosition();
    // Splits the aim into a whole tile and the rest: (7.3, 4.6) becomes tile (7, 4) with an offset
    // of (0.3, 0.6). The move comes before DoDamage, which spawns chained projectiles from where
    // this one stands.
    const TilePosition tile{TruncateToInt(aim.x), TruncateToInt(aim.y)};
    parent->SetTilePosition(tile);
    parent->SetTileOffset(aim - tile.ToVector2());
    if (const TileEntity* victim = currentTarget.Entity()) parent->verticalHeight = victim->GetProjectileHeight();
    DoDamage();
    parent->Destroy();
}

bool ProjectileEntityComponent::ProgressTowardsTarget(float timeDelta) {
    const Vector2 toAim = GetTargetPosition() - parent->GetFullTilePosition();
    const float sqrDistance = toAim.SqrMagnitude();
    // A squared distance against a plain one: flight times, and so replays, are built on it.
    const bool arrived = sqrDistance <= speed * timeDelta || sqrDistance > lastMag;
    lastMag = sqrDistance;
    if (!arrived) parent->SetVelocity(toAim.Normalized() * speed);
    return arrived;
}

// Falling projectiles use the parabola at any distance. Others need more than one width of
// distance, and from chainStep 2 on the template has to allow it too.
bool ProjectileEntityComponent::ShouldUseParabolaFlight() const {
    if (Template().fallsFromSky() > 0) return true;
    if (!(initialTileDistanceFromTarget > 1)) return false;
    return chainStep <= 1 || Template().hasChainParabola() == 1;
}

template <typename HeightStep>
void ProjectileEntityComponent::FollowHeightPath(float timeDelta, HeightStep step) {
    const Vector2 position = parent->GetFullTilePosition();
    // A step back first, so that the very first vertical velocity already matches the path.
    if (firstUpdate) step(position - parent->velocity() * timeDelta);
    firstUpdate = false;
    step(position);
}

void ProjectileEntityComponent::UpdateParabola(float timeDelta) {
    FollowHeightPath(timeDelta, [&](Vector2 position) {
        parent->UpdateParabola(position, startPosition, GetTargetPosition(), focusHeight, timeDelta, startHeight,
                               endHeight);
    });
}

void ProjectileEntityComponent::UpdateLinearFlight(float timeDelta) {
    FollowHeightPath(timeDelta, [&](Vector2 position) {
        parent->UpdateLinearFlight(position, startPosition, GetTargetPosition(), timeDelta, startHeight, endHeight);
    });
}

void ProjectileEntityComponent::DoDamage() {
    // At home projectiles are only for show.
    if (parent->World()->mode() != TileWorldMode::Canvas) {
        // The damage comes before the chaining, because a cluster lowers attackDamage for its
        // pieces.
        DoDamageToTargets();
        if (chainStep < Template().chainLength()) DoChaining();
    }
    // Read before FinishDoingDamage clears the target. The random offset is left out of the
    // recorded position, but the spread is kept.
    const bool hitsWhereItIs = Template().doesNotTarget() == 1 || !currentTarget;
    TargetPositionOnDamage =
        hitsWhereItIs ? parent->GetFullTilePosition() : currentTarget->GetPositionForTargetting() + spreadOffset;
    FinishDoingDamage();
}

void ProjectileEntityComponent::DoDamageToTargets() {
    if (currentTarget) parent->DoDamageToEntityWithProjectile(currentTarget.Entity(), this);
}

void ProjectileEntityComponent::FinishDoingDamage() { currentTarget = nullptr; }

void ProjectileEntityComponent::ShakeScreen() {
    if (Template().shakeOnImpact() != 1 || !parent->Config().FeatureEnabled(FeatureFlags::AllowProjectilesScreenShake))
        return;
    onShakeScreen.Raise(Template().shakeIntensity(), Template().shakeDuration());
}

// An empty or unknown id falls back to this projectile's own template, so it chains into more of
// its kind.
const ProjectileTemplate& ProjectileEntityComponent::ChainTemplate() const {
    const std::string& id = Template().chainProjectileId();
    const ProjectileTemplate* named = id.empty() ? nullptr : parent->Config().getProjectileTemplate(id, true);
    return named ? *named : Template();
}

void ProjectileEntityComponent::DoChaining() {
    const ProjectileTemplate& chained = ChainTemplate();
    if (chained.doesNotTarget() == 1) {
        SpawnUnguidedSpreadedChainProjectiles(chained);
        return;
    }
    for (TileEntity* target : ChooseChainTargets()) {
        SpawnChainProjectile(chained, attackDamage * Template().chainDamageMultiplier(), *target);
    }
}

ProjectileEntityComponent::ChainCandidates ProjectileEntityComponent::FindChainCandidates() const {
    const Vector2 centre = GetTargetPosition();
    ChainCandidates candidates;
    // The query goes by the projectile's position. The tile test below then measures from the aim
    // point, which can lie elsewhere.
    for (TileEntity* opponent : parent->parentTileMap->GetPotentialTargetsForEntityWithRange(parent, chainRadius)) {
        if (opponent == currentTarget.Entity() || (ignoreWalls && opponent->entityType == EntityType_Wall)) continue;
        const std::optional<float> sqrDistance = FirstTileInside(*opponent, centre, chainRadius);
        // With a minimum radius of 2, a tile at squared distance 9 makes the opponent distant and
        // one at 1 makes it close.
        if (!sqrDistance) continue;
        (*sqrDistance >= minChainRadius * minChainRadius ? candidates.distant : candidates.close).push_back(opponent);
    }
    return candidates;
}

// Long leaps look better, so the close candidates only get what is left.
std::vector<TileEntity*> ProjectileEntityComponent::ChooseChainTargets() const {
    ChainCandidates candidates = FindChainCandidates();
    EntityList chosen;
    for (int branch = 0; branch < Template().branchesPerChain(); ++branch) {
        // Picked anew for each branch. With 3 branches, 2 distant and 4 close candidates, both
        // distant ones are taken and then one close one.
        EntityList& list = candidates.distant.empty() ? candidates.close : candidates.distant;
        if (list.empty()) break;
        chosen.push_back(TakeChainTarget(list));
    }
    return chosen;
}

// A cluster: each piece aims at the burst and is scattered by its own spread.
void ProjectileEntityComponent::SpawnUnguidedSpreadedChainProjectiles(const ProjectileTemplate& chained) {
    // Scaled once, before the loop, so each piece gets the same damage: at a multiplier of 0.5,
    // 100 becomes 50 for every piece.
    attackDamage *= chained.chainDamageMultiplier();
    for (int branch = 0; branch < Template().branchesPerChain(); ++branch)
        SpawnChainProjectile(chained, attackDamage, *parent);
}

void ProjectileEntityComponent::SpawnChainProjectile(const ProjectileTemplate& chained, float damage,
                                                     TileEntity& target) {
    const TileEntityPtr next = chained.createEntity(parent->owner, damage, splashDamage, buffId, buffTime, endHeight,
                                                    projectileParent, chainStep + 1);
    // Tile, offset and height are all copied, so that the new projectile starts exactly where this
    // one is.
    next->SetInitialTilePosition(parent->parentTileMap, parent->tilePos);
    next->SetTileOffset(parent->tileOffset);
    next->verticalHeight = parent->verticalHeight;
    parent->parentTileMap->QueueForAdd(next);
    next->HandleMessage(TileEntityMessageType::Attack, &target);
}

void UnguidedProjectileEntityComponent::SetTarget(const Target& target) {
    // Keeps only where the target is now, so the flight does not follow an entity that moves on.
    // Unlike the guided version, an empty target leaves the old one in place.
    if (target) currentTarget = PositionTarget(target->GetPositionForTargetting(), target->GetProjectileHeight());
}

// Scatters to both sides of the aim and, unlike the base version, takes no account of the target's
// size or of where the shooter stands.
void UnguidedProjectileEntityComponent::CalculateOffset() { offset = DrawOffset(-0.3f, 0.3f); }

void UnguidedProjectileEntityComponent::CalculateSpreadTilesOffset() {
    const auto width = static_cast<float>(parent->tileSize.x);
    float radius = Template().spreadTilesRadius() * width;
    // Without a radius no draw is made.
    if (radius <= kSmallestPositiveFloat) return;
    if (Template().spreadPreventFiringBehindTroop() == 1)
        radius = std::min(radius, GetDistanceFromStartPositionToTarget());
    spreadOffset = BattleRandom().InsideCircle(radius, Template().minSpreadTilesRadius() * width, 360.0f);
}

void UnguidedProjectileEntityComponent::DoDamageToTargets() { parent->DoDamageToAreaWithProjectile(this); }

// Only the height decides the arrival; the distance to the aim plays no part.
bool FallFromSkyProjectileEntityComponent::ProgressTowardsTarget(float timeDelta) {
    parent->verticalHeight -= speed * timeDelta;
    // The speed is capped by the height that is left: at height 3 and speed 10 the vertical
    // velocity is -3.
    parent->verticalVelocity = -std::min(parent->verticalHeight, speed);
    if (parent->verticalHeight > 0) return false;
    parent->verticalHeight = 0;
    return true;
}

}  // namespace bramble
