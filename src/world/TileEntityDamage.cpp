/*
 * Deals damage from one entity to others and takes it off their health. An attack enters through
 * one of the DoDamageToEntity variants, PerformDamageToEntity picks a single target or a splash,
 * and HitDirectly scales the amount for each target before TakeDamage applies the target's own
 * armour and negation. Primary, secondary, cone and elemental hits share this path, so a change in
 * HitDirectly affects them all. Random rolls come from the shared battle generator, so adding,
 * dropping or reordering a draw shifts the results of later ones.
 */
#include <algorithm>
#include <cmath>

#include "army/perks/UserPerks.h"
#include "battle/BattleRandomGenerator.h"
#include "behaviours/attack/ProjectileEntityComponent.h"
#include "config/GameConfig.h"
#include "foundation/Console.h"
#include "foundation/Logger.h"
#include "foundation/NumberFormat.h"
#include "foundation/Trig.h"
#include "world/TileMap.h"
#include "world/parameters/TroopPowerScalingParameters.h"

namespace bramble {
namespace {

const std::string noBuff;
constexpr float chainLightningBonus = 4.0f;

// Treats zero and the tiniest denormal as no damage. Negative amounts pass, and so does any
// ordinary small value.
bool IsNonZero(float value) { return std::abs(value) > std::numeric_limits<float>::denorm_min(); }

// Each name admits every type up to its own, so only the highest matters.
EntityType LastTypeNamedIn(const std::string& list) {
    EntityType last = EntityType_ResourceBuilding;
    for (const std::string& name : StringUtils::SplitByComma(list)) {
        const EntityType type = name == "Resource"      ? EntityType_ResourceBuilding
                                : name == "Defense"     ? EntityType_DefensiveBuilding
                                : name == "Wall"        ? EntityType_Wall
                                : name == "AnyBuilding" ? EntityType_AnyBuilding
                                : name == "Unit"        ? EntityType_Unit
                                                        : EntityType_AnyNonWallBuilding;
        last = std::max(last, type);
    }
    return last;
}

// Perks belong to the owner of the given entity, so the attacker's perks raise the damage dealt
// and the target's perks change the damage taken. An entity without perks, or with neither
// template, keeps the amount as it is.
float WithClanPerk(const TileEntity& entity, float damage, ClanPerkType forTroops, ClanPerkType forBuildings) {
    const UserPerks* perks = entity.GetOwnerPerks();
    if (perks && entity.AsTroopTemplate()) return damage * perks->GetPerkValue(forTroops, 1.0f);
    if (perks && entity.AsBuildingTemplate()) return damage * perks->GetPerkValue(forBuildings, 1.0f);
    return damage;
}

}  // namespace

// ---- Attacks ----

void TileEntity::DoDamageToEntity(TileEntity* target) {
    const EntityParameters& own = *Parameters;
    // One roll covers the whole attack: with splash, either every target hit is offered the buff
    // or none is.
    const bool buffApplies = ShouldApplyBuff(own.buffApplyChance());
    PerformDamageToEntity(target, own.damagePerHit(), own.splashDamageTiles(),
                          buffApplies ? own.buffAppliedOnAttack() : noBuff, buffApplies ? own.buffApplyTime() : 0.0f,
                          false, AttackType::PrimaryAttack, own.damageType());

    // The amount is tested first, so an attacker without secondary damage draws no random number.
    // Secondary hits carry no buff.
    if (IsNonZero(own.secondaryDamage()) &&
        BattleRandomGenerator::GetInstance().Range(0.0f, 1.0f) < own.secondaryChance()) {
        PerformDamageToEntity(target, own.secondaryDamage(), own.secondarySplashTiles(), noBuff, 0.0f, false,
                              AttackType::SecondaryAttack, own.damageType());
    }

    if (const TroopEntityParameters* troop = TroopParameters()) {
        if (std::optional<ConeDamageSettings> cone = troop->CreateConeDamageSettings()) {
            cone->StartPosition = GetFullTilePositionForCentre();
            cone->FacingDirection = CalculateFacing().Normalized();
            PerformDamageInCone(*cone);
        }
    }
    PerformExtraElementalDamage(target);
}

// Amounts, splash and buff come from the projectile, not from the entity's parameters, and only
// the damage type is the shooter's. The buff is passed on without a roll, and no cone or extra
// elemental damage follows.
void TileEntity::DoDamageToEntityWithProjectile(TileEntity* target, const ProjectileEntityComponent* projectile) {
    const std::string& damageType = Parameters->damageType();
    PerformDamageToEntity(target, projectile->attackDamage, projectile->splashDamage, projectile->buffId,
                          projectile->buffTime, false, AttackType::PrimaryAttack, damageType);

    if (IsNonZero(projectile->secondaryDamage) &&
        BattleRandomGenerator::GetInstance().Range(0.0f, 100.0f) / 100.0f < projectile->secondaryChance) {
        PerformDamageToEntity(target, projectile->secondaryDamage, projectile->secondarySplashTiles, noBuff, 0.0f,
                              false, AttackType::SecondaryAttack, damageType);
    }
}

void TileEntity::DoDamageToEntity(TileEntity* target, float damage, float splashRangeInTiles,
                                  const std::optional<std::string>& damageType) {
    // Passing true for ignoreSelf means this hit causes no recoil and puts no buff on the
    // attacker.
    PerformDamageToEntity(target, damage, splashRangeInTiles, noBuff, 0.0f, true, AttackType::PrimaryAttack,
                          damageType ? *damageType : Parameters->damageType());
}

// A chance of 1 or more succeeds without using up a random number. Below that, whole rolls are
// compared in hundredths: at 0.25, a roll of 24 applies the buff and 25 does not.
bool TileEntity::ShouldApplyBuff(float buffApplyChance) {
    if (buffApplyChance >= 1.0f) return true;
    return static_cast<float>(BattleRandomGenerator::GetInstance().Range(0, 100)) / 100.0f < buffApplyChance;
}

// Splash damage needs a map to find opponents, so without one nobody is hit. With no target, the
// splash is centred on the attacker itself. Recoil and the self buff come once per call, after the
// hits, however many targets were struck.
void TileEntity::PerformDamageToEntity(TileEntity* target, float baseDamage, float splashRange,
                                       const std::string& buffId, float buffTime, bool ignoreSelf,
                                       AttackType attackType, const std::string& damageType) {
    if (splashRange <= 0.0f) {
        HitDirectly(target, baseDamage, buffId, buffTime, attackType, damageType);
    } else if (parentTileMap) {
        // The target itself is hit only if the splash reaches it.
        const TileEntity& impact = target ? *target : *this;
        for (TileEntity* opponent : parentTileMap->GetAllOpponentsForEntityWithinExactRange(
                 this, splashRange, impact.tilePos, impact.GetFullTilePositionForCentre())) {
            HitDirectly(opponent, baseDamage, buffId, buffTime, attackType, damageType);
        }
    }
    if (ignoreSelf) return;

    // Recoil is based on the raw damage, before falloff, perks and bonuses: a base of 50 with a
    // multiplier of 2 costs the attacker 100, less its own armour.
    const float recoil = static_cast<float>(_config->attackDamageSelfMultiplier()) * baseDamage;
    if (recoil > 0.0f) TakeDamage(recoil, this);
    if (!buffId.empty() && _config->HasTag(EntityTemplateTags::buffSelf)) ApplyBuff(buffId, buffTime, false, this);
}

// Scales the damage in a fixed order: falloff, attacker's perks, target bonus, then resistance.
// Resistance comes last, so it also reduces the minimum that the ice bonus guarantees.
void TileEntity::HitDirectly(TileEntity* target, float baseDamage, const std::string& buffId, float buffTime,
                             AttackType attackType, const std::string& damageType) {
    const bool allowed = ShouldDoDamageToTarget(target);
    // Worked out before the filter, so that a falloff with no range is reported for every target it meets.
    float damage = baseDamage;
    if (_config->HasTag(EntityTemplateTags::damageFalloff)) {
        damage *= CalculateDamageFalloffScalar(target, Parameters->attackRangeTiles());
    }
    damage = CalculateDamageAfterPerks(damage);
    if (!target || !allowed) return;
    damage = ApplyTargetBonus(target, damage);
    damage *= target->Parameters->GetDamageResistanceAgainst(damageType);

    // Raised before the damage lands, so listeners still see the target's health from before this
    // hit.
    DispatchAttackToTargetEvent(target, attackType);
    DoFinalDamageToTarget(target, damage);
    // The buff follows the damage, so a target killed by this hit refuses it. With the buffSelf
    // tag the buff goes to the attacker instead, in PerformDamageToEntity.
    if (!buffId.empty() && !_config->HasTag(EntityTemplateTags::buffSelf)) {
        target->ApplyBuff(buffId, buffTime, false, this);
    }
}

// Bonuses do not stack: the first that holds is the only one.
float TileEntity::ApplyTargetBonus(const TileEntity* target, float damage) const {
    // A preferred-target multiplier of exactly 1 still takes this branch, and so rules out the ice
    // and hunt bonuses below.
    if (ShouldDoPreferedTargetDamage(target)) return damage * static_cast<float>(_config->prefTargetDmgMult());
    if (_config->type == "chainLight" && !FeatureEnabled(FeatureFlags::BRM6168DisableChainLighteningBonusVsMagic) &&
        target->weakToLightning()) {
        return damage * chainLightningBonus;
    }
    if (ShouldApplyIceSuperEffectiveMultiplier(target)) {
        // The second setting is a floor, not an addition: if 10 damage is doubled to 20 and the
        // floor is 35, the hit deals 35.
        return std::max(damage * Settings().iceSuperEffectiveMultiplier, Settings().extraIceSuperEffectiveDamage);
    }
    if (IsHuntedTarget(target)) return damage * Parameters->HuntTargetDamageMultiplier();
    return damage;
}

// Kills are counted from TakeDamage's result, which is true only for the blow that ends a life, so
// hitting a dead target adds no second kill. The damage total uses the amount sent, before the
// target's armour and including any excess over its remaining health.
void TileEntity::DoFinalDamageToTarget(TileEntity* target, float damage) {
    const bool killed = target->TakeDamage(damage, this);
    if (!stats) return;
    if (killed && target->entityType <= EntityType_AnyNonWallBuilding) {
        stats->stats[EntityStat::buildingsDestroyed] += 1.0f;
    }
    if (killed && target->entityType == EntityType_Unit) stats->stats[EntityStat::troopsKilled] += 1.0f;
    stats->stats[EntityStat::damageDone] += damage;
}

void TileEntity::DispatchAttackToTargetEvent(TileEntity* target, AttackType attackType) {
    OnDoAttackToEntity.Raise(this, target, attackType);
}

void TileEntity::PerformDamageInCone(const ConeDamageSettings& settings) {
    OnConeDamage.Raise(this, nullptr, AttackType::PrimaryAttack, settings);
    // Each cone replaces the results of the one before it, so they describe the latest cone only.
    coneDamageResults = std::make_unique<ConeDamageDebugResults>(settings);
    if (!parentTileMap) return;

    const float near = settings.NearDistanceInTiles;
    const float far = settings.FarDistanceInTiles;
    const Vector3 origin = GetRenderPosition();
    const Vector3 axis{settings.FacingDirection.x, 0.0f, settings.FacingDirection.y};
    const float factor = GetConeDamagePowerScalingFactor(settings);

    for (TileEntity* candidate :
         parentTileMap->GetAllOpponentsForEntityWithinExactRange(this, far, tilePos, GetFullTilePositionForCentre())) {
        const Vector3 toCandidate = candidate->GetRenderPosition() - origin;
        const float squaredDistance = toCandidate.SqrMagnitude();
        // Both limits are exclusive, and comparing squares avoids a square root for candidates
        // that are dropped here.
        if (squaredDistance <= near * near || squaredDistance >= far * far) continue;
        coneDamageResults->RecordTestedEntity(candidate);

        // The cosine is not clamped: just above 1 the angle is not a number, and the candidate is spared.
        const float angle = Trig::Acos(Vector3::Dot(toCandidate.Normalized(), axis));
        if (CONE_DAMAGE_LOGGING) {
            Logger::Debug(
                fmt::format("Cone tested {} at an angle of {}", candidate->ToString(), NumberFormat::General(angle)));
        }
        // The arc is the full width, so 90 degrees reaches 45 to either side of the axis. The
        // condition is written as a negation because every comparison with not-a-number is false,
        // and a plain greater-than test would let such a candidate be hit.
        if (!(angle <= settings.ArcInRadians * 0.5f)) continue;
        coneDamageResults->RecordDamagedEntity(candidate);

        const float along =
            std::max(0.0f, toCandidate.Magnitude() - Parameters->splashDamageTiles()) / std::max(1.0f, far - near);
        // Blends the two ends linearly and uses them as plain factors, where 1 means full damage:
        // with along at 0.25, near at 1.0 and far at 0.5, the share is 0.75 + 0.125 = 0.875.
        const float share = (1.0f - along) * settings.DamageNearInPercent + along * settings.DamageFarInPercent;
        // Splash is 0 because the loop already visits each target in the cone, and ignoreSelf
        // keeps recoil from being charged once per candidate.
        PerformDamageToEntity(candidate, factor * (share * settings.Damage), 0.0f, settings.BuffId,
                              settings.BuffApplyTimeInSeconds, true, AttackType::PrimaryAttack,
                              Parameters->damageType());
    }
}

// The comparison is strict: with a threshold of 0.5, a power of 0.4 is weakened and 0.5 is not. A
// threshold of 0 turns the scaling off, as do parameters of another type.
float TileEntity::GetConeDamagePowerScalingFactor(const ConeDamageSettings& settings) const {
    const auto* scaling = dynamic_cast<const TroopPowerScalingParameters*>(Parameters.get());
    const float threshold = settings.DamageScaleBellowPowerThreshold;
    const bool weakened = scaling && threshold > 0.0f && scaling->PowerPercent < threshold;
    return weakened ? settings.DamageScaleBellowPowerFactor : 1.0f;
}

void TileEntity::PerformExtraElementalDamage(TileEntity* target) {
    if (!target) return;
    for (const ExtraElementalDamageInfo& extra : Parameters->ExtraElementalDamage()) {
        // Only the main target is tested here. Once an element passes, its splash also reaches
        // neighbours that have no entry for that damage type.
        if (!target->Parameters->HasDamageResistanceAgainst(extra.damageType)) continue;
        PerformDamageToEntity(target, extra.extraDamage, extra.extraDamageSplash, noBuff, 0.0f, false,
                              AttackType::PrimaryAttack, extra.damageType);
    }
}

// ---- What decides the amount ----

bool TileEntity::ShouldDoDamageToTarget(const TileEntity* target) const {
    if (_config->onlyDamageTargetTypes().empty()) return true;
    if (!lastDamageableType) lastDamageableType = LastTypeNamedIn(_config->onlyDamageTargetTypes());
    return target && target->entityType <= *lastDamageableType;
}

bool TileEntity::ShouldDoPreferedTargetDamage(const TileEntity* target) const {
    return target && _config->prefTargetDmgMult() >= 1 && target->entityType == targetType;
}

bool TileEntity::ShouldApplyIceSuperEffectiveMultiplier(const TileEntity* target) const {
    return target && target->weakToIce() && DealsIceDamage();
}

bool TileEntity::IsHuntedTarget(const TileEntity* target) const {
    return target && HaveCommonValue(Parameters->HuntTargetsWithHuntTags(), target->Parameters->HuntTags());
}

// A variation, where present, decides alone: the tag on the base config is then ignored.
bool TileEntity::DealsIceDamage() const {
    constexpr auto tag = EntityTemplateTags::dealsIceDamage;
    return Variation() ? Variation()->HasTag(tag) : _config->HasTag(tag);
}

bool TileEntity::weakToIce() const { return _config->HasTag(EntityTemplateTags::weakToIce); }

// The feature flag swaps a fixed list of three types for a lookup in the config's resistances.
bool TileEntity::weakToLightning() const {
    if (FeatureEnabled(FeatureFlags::BRM6168DisableChainLighteningBonusVsMagic)) {
        return _config->HasDamageResistanceAgainst("chainLightening");
    }
    return _config->type == "healer" || _config->type == "commander" || _config->type == "oni";
}

// Damage falls with the square of the distance: at range 4, a target 2 tiles away takes 1 - 4 / 16
// = 0.75 of it, and one at 4 tiles or beyond takes none.
float TileEntity::CalculateDamageFalloffScalar(const TileEntity* target, float attackRangeInTiles) const {
    if (!target) return 1.0f;
    float squaredRange = attackRangeInTiles * attackRangeInTiles;
    if (squaredRange <= 0.0f) {
        Logger::Warn("Attack Range was invalid for an entity with the tag 'damageFalloff'. Using 1 instead.");
        squaredRange = 1.0f;
    }
    const Vector2 between = target->GetFullTilePositionForCentre() - GetFullTilePositionForCentre();
    return 1.0f - Clamp01(between.SqrMagnitude() / squaredRange);
}

float TileEntity::CalculateDamageAfterPerks(float damage) const {
    return WithClanPerk(*this, damage, ClanPerkType::AttackDamageMultiplier, ClanPerkType::DefenceDamageMultiplier);
}

// Letter case is ignored, and an empty list on either side gives false.
bool TileEntity::HaveCommonValue(const std::vector<std::string>& left, const std::vector<std::string>& right) {
    return std::find_first_of(left.begin(), left.end(), right.begin(), right.end(),
                              [](const std::string& a, const std::string& b) { return EqualsIgnoreCase(a, b); }) !=
           left.end();
}

// ---- Health ----

bool TileEntity::TakeDamage(float baseDamage, TileEntity* attacker, bool ignoresNegation) {
    if (!IsAlive()) return false;
    DamageFlags flags = DamageFlags::None;
    const float damage = GetDamageTakenAfterPerks(_canBeAttacked ? baseDamage : baseDamage * TAKE_NO_DAMAGE_MODIFIER,
                                                  flags, ignoresNegation);

    CheckForInhibitHealthBarOnAttack(attacker);
    hasTakenDamage = true;
    const float healthBefore = health;
    health -= damage;
    // Reports no more than the health that was left: 50 damage against 30 health is announced as
    // 30. Health is already reduced at this point and may be below zero while listeners run.
    onDamage.Raise(this, health < 0.0f ? healthBefore : damage, flags, attacker);

    if (health <= 0.0f) {
        GetKilledByEntity(attacker);
        return true;
    }
    const float fullHealth = Parameters->HP();
    health = std::min(health, fullHealth);
    if (attacker != this && damage > 0.0f) GetKnockedbackByEntity(attacker);
    return false;
}

// Negation subtracts a flat amount after armour and stops at zero: with 12 negated, 30 becomes 18
// and 10 becomes 0. Healing passes through unreduced, since subtracting would make it stronger.
// The flag says that the entity has negation, not that this hit was reduced.
float TileEntity::GetDamageTakenAfterPerks(float baseDamage, DamageFlags& flags, bool ignoresNegation) const {
    const float damage = WithClanPerk(*this, baseDamage, ClanPerkType::AttackArmour, ClanPerkType::DefenceArmour);
    flags = DamageFlags::None;
    if (ignoresNegation) return damage;

    const float negated = _config->negatedDamage();
    if (negated > 0.0f) flags = DamageFlags::DamageNegated;
    return damage > 0.0f ? std::max(0.0f, damage - negated) : damage;
}

// Health can drop below zero on a killing blow, so the ratio is held at 0 from there down.
float TileEntity::HealthRatio() const { return health <= 0.0f ? 0.0f : health / Parameters->HP(); }

void TileEntity::SetHealthRatio(float ratio) { health = Parameters->HP() * ratio; }

// Repairs at a steady rate that fills the whole bar in reconstructionTime: with 200 health and 10
// seconds, a step of 0.5 restores 10. Returns false once nothing is left to repair.
bool TileEntity::HealUp(float timeDelta) {
    const float fullHealth = Parameters->HP();
    if (!buildingTemplate || fullHealth <= health) return false;
    const float seconds = buildingTemplate->reconstructionTime();
    // A reconstruction time of 0 means instant repair, and the test also avoids dividing by it.
    health = seconds > 0.0f ? std::min(health + fullHealth / seconds * timeDelta, fullHealth) : fullHealth;
    hasTakenDamage = true;
    return true;
}

void TileEntity::SetToCanvasDestroyed() {
    if (!buildingTemplate || buildingTemplate->reconstructionTime() <= 0.0f) return;
    // TakeDamage treats zero as a kill, so one point is left for HealUp to rebuild from.
    health = 1.0f;
    hasTakenDamage = true;
}

float TileEntity::GetScoreValue() const { return _config->scoreValue(); }

// Reading clears the flag, so one change is reported to one caller only. Healing sets it as well
// as damage.
bool TileEntity::ShouldUpdateHealthBar() { return std::exchange(hasTakenDamage, false); }

void TileEntity::CheckForInhibitHealthBarOnAttack(const TileEntity* attacker) {
    if (entityType == EntityType_Wall && attacker &&
        attacker->_config->HasTag(EntityTemplateTags::inhibitHealthBarOnWalls)) {
        // Every such hit stores a fresh behaviour, so the duration starts again with each one.
        inhibitHealthBar = InhibitHealthBarBehavior{Settings().inhibitHealthBarDurationSeconds};
    }
}

void TileEntity::PrintDebugLog() const { Console::Log(debugLog); }

}  // namespace bramble
