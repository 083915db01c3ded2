/*
 * Runs one timed effect on the entity that carries it. OnStart has to come first, because it
 * stores the carrier that ticking, spawning and messaging work through; it then does the one-off
 * work in a fixed order, from the new target preference through healing, projectile, troops and
 * elemental bursts to the status messages. Tick counts the time down and applies the health per
 * second, and OnFinish sends the messages that end a freeze or a stun. Spawned entities get a
 * random place near the carrier and are queued on its tile map.
 */
#include "behaviours/buffs/Buff.h"

#include <algorithm>
#include <iterator>

#include "behaviours/BehaviourSupport.h"
#include "config/GameConfig.h"
#include "config/ProjectileTemplate.h"
#include "config/TroopTemplate.h"
#include "foundation/Rounding.h"
#include "foundation/StringUtils.h"
#include "proto/content/Troops.pb.h"

namespace bramble {

namespace {

// A carrier can stand off the grid by its offset, where no draw around it would ever land inside.
constexpr int kMaxPlacementTries = 100'000;

struct Placement {
    Vector2 point;
    TilePosition tile;
};

// Draws again until the rounded tile exists on the map, so that point and tile come from the same
// draw. A centre of (10.2, 4.0) with an offset of (1.5, -0.7) gives the point (11.7, 3.3) and the
// tile (12, 3).
Placement DrawPlacementAround(const TileEntity& carrier, float radius) {
    const TileMap& map = *carrier.parentTileMap;
    Placement placement;
    for (int tries = 0; tries < kMaxPlacementTries; ++tries) {
        placement.point = carrier.GetFullTilePositionForCentre() + DrawOffset(-radius, radius);
        placement.tile = {TvMath::RoundToInt(placement.point.x), TvMath::RoundToInt(placement.point.y)};
        if (map.DoesPositionExist(placement.tile)) return placement;
    }
    // Only the tile is pulled onto the grid. The point keeps the last draw, so after this the two
    // can lie apart.
    placement.tile = ClampToGrid(map, placement.tile);
    return placement;
}

}  // namespace

// Only an exact UnlimitedTime makes the buff endless; another negative time counts as limited and
// runs out at the first tick.
Buff::Buff(float time, const BuffTemplate* temp)
    : unlimited(time == UnlimitedTime),
      buffTemplate(temp),
      _timeRemaining(time),
      _statusFlags(StringUtils::SplitByComma(temp->statusFlags)) {}

bool Buff::HasStatusFlag(std::string_view flag) const {
    // A buff without flags answers to "none" and to nothing else.
    if (_statusFlags.empty()) return flag == "none";
    return std::ranges::find(_statusFlags, flag) != _statusFlags.end();
}

bool Buff::HasStatusFlag(BuffStatusFlags flag) const { return HasStatusFlag(EnumName(flag)); }

// Scales the step, not a speed: a multiplier of 0.5 turns a step of 0.1 s into 0.05 s of walking.
float Buff::GetWalkTime(float timeDelta) const { return buffTemplate->walkSpeedMultiplier * timeDelta; }

float Buff::GetActionTime(float timeDelta) const { return buffTemplate->actionSpeedMultiplier * timeDelta; }

bool Buff::Tick(float timeDelta) {
    if (!unlimited) {
        _timeRemaining -= timeDelta;
        // The step that uses up the time returns before the health change, so 0.25 s left and a
        // step of 0.25 s end the buff with no last portion.
        if (_timeRemaining <= 0) return true;
    }
    // ChangeHealth negates the amount to make damage of it: a rate of -20 per second over 0.05 s
    // becomes 1 point of damage.
    if (buffTemplate->healthPerSecond != 0) ChangeHealth(buffTemplate->healthPerSecond * timeDelta);
    return false;
}

// Poison gets under armour.
void Buff::ChangeHealth(float amount) { parent->TakeDamage(-amount, parent, HasStatusFlag(BuffStatusFlags::poison)); }

void Buff::OnStart(TileEntity* buffTarget) {
    parent = buffTarget;
    if (!buffTemplate->newTargetPref.empty())
        parent->SetNewPreferredTarget(buffTemplate->newTargetPref, buffTemplate->switchTargetTime, true);
    HealOnApply();
    if (const std::string projectile = GetProjectileToSpawn(); !projectile.empty()) SpawnProjectile(projectile);
    SpawnTroops();
    if (!buffTemplate->extraElementalDamages.empty()) PerformExtraElementalDamage(*buffTarget);
    SendStatusFlagStartMessages();
}

void Buff::OnFinish() { SendStatusFlagEndMessages(); }

void Buff::HealOnApply() {
    // SourceEntity has to be set before OnStart for this to work. Without a source, or with one
    // that has no troop parameters, the step is skipped.
    if (!SourceEntity || !SourceEntity->TroopParameters()) return;
    const float amount = SourceEntity->Parameters->HealthOnApply(buffTemplate->healthOnApply);
    if (amount > 0) ChangeHealth(amount);
}

// The comma list is split once: the template keeps the pieces for every later buff of its kind. The template is a
// record of the content's own document, which the content owns as a mutable object, and only an empty list is filled,
// with the pieces that a fresh split would give, so no buff draws from anything else.
std::string Buff::GetProjectileToSpawn() const {
    auto& candidates = const_cast<BuffTemplate*>(buffTemplate)->projectiles;
    if (candidates.empty() && !buffTemplate->spawnedProjectile.empty()) {
        std::ranges::move(StringUtils::SplitByComma(buffTemplate->spawnedProjectile), std::back_inserter(candidates));
    }
    // An empty result tells OnStart that there is nothing to spawn, and no random draw is spent on
    // it.
    return candidates.empty() ? std::string() : candidates[DrawIndex(candidates.size())];
}

void Buff::SpawnProjectile(const std::string& spawnedProjectile) {
    const ProjectileTemplate* kind = parent->Config().getProjectileTemplate(spawnedProjectile, true);
    if (!kind) return;

    const Placement placement = DrawPlacementAround(*parent, parent->Template()->attackRangeTiles());
    // A projectile hurts its owner's opponents, so one meant for the carrier belongs to the other side.
    const OwnerType owner = kind->HasTag(EntityTemplateTags::targetself) ? parent->GetOppositeOwner() : parent->owner;
    const float damage = parent->Parameters->damagePerHit();
    const float splash = parent->Parameters->splashDamageTiles();
    // A projectile with damage of its own also brings its own buff, buff time and height; one
    // without takes these three from the carrier's template. The damage and splash passed on are
    // the carrier's in both cases.
    const EntityTemplate& onHit = kind->damagePerHit() > 0 ? *kind : *parent->Template();
    const TileEntityPtr shot = kind->createEntity(owner, damage, splash, onHit.buffAppliedOnAttack(),
                                                  onHit.buffApplyTime(), onHit.projectileHeight(), parent, 1);

    // The attack aims at the exact point, while the shot itself is set on the rounded tile of that
    // draw.
    shot->HandleMessage(TileEntityMessageType::Attack, PositionTarget(placement.point, 0));
    shot->SetTilePosition(placement.tile);
    parent->parentTileMap->QueueForAdd(shot);
    parent->DispatchAttackToTargetEvent(nullptr);
}

void Buff::SpawnTroops() {
    for (const std::string& troop : StringUtils::SplitByComma(buffTemplate->spawnedTroop)) SpawnTroop(troop);
}

void Buff::SpawnTroop(const std::string& troop) {
    const TroopTemplate* kind = parent->Config().getTroopTemplate(troop, true);
    if (!kind) return;

    // Troops scatter within the splash radius of the carrier's template, projectiles within its
    // attack range.
    const Placement placement = DrawPlacementAround(*parent, parent->Template()->splashDamageTiles());
    const TileEntityPtr spawned = kind->createEntity(parent->owner, parent->World()->mode());
    if (!spawned) return;
    spawned->SetTilePosition(placement.tile);
    // Shifts the troop off the middle of its tile; a draw of 0.75 gives 0.25. The x draw comes
    // before the y draw, and changing their order or number changes what later draws from this
    // source return.
    spawned->tileOffset.x = BattleRandom().GetNextFloat() - 0.5f;
    spawned->tileOffset.y = BattleRandom().GetNextFloat() - 0.5f;
    parent->parentTileMap->QueueForAdd(spawned);
}

void Buff::PerformExtraElementalDamage(TileEntity& target) {
    const ExtraElementalDamageTable bursts = ExtraElementalDamageInfo::ParseExtraElementalDamage(
        buffTemplate->extraElementalDamages, buffTemplate->extraElementalDamageSplashes);
    for (const ExtraElementalDamageInfo& burst : bursts) {
        if (!target.Parameters->HasDamageResistanceAgainst(burst.damageType)) continue;
        parent->DoDamageToEntity(&target, burst.extraDamage, burst.extraDamageSplash, burst.damageType);
    }
}

void Buff::SendStatusFlagStartMessages() {
    SendMessageIfHasStatusFlag(BuffStatusFlags::freeze, TileEntityMessageType::Freeze);
    SendMessageIfHasStatusFlag(BuffStatusFlags::stun, TileEntityMessageType::StunStart);
}

// Has to mirror the start messages flag for flag, or a carrier would stay frozen or stunned after
// the buff.
void Buff::SendStatusFlagEndMessages() {
    SendMessageIfHasStatusFlag(BuffStatusFlags::freeze, TileEntityMessageType::Thaw);
    SendMessageIfHasStatusFlag(BuffStatusFlags::stun, TileEntityMessageType::StunEnd);
}

void Buff::SendMessageIfHasStatusFlag(BuffStatusFlags flag, TileEntityMessageType message) {
    if (HasStatusFlag(flag)) parent->HandleMessage(message);
}

}  // namespace bramble
