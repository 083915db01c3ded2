/*
 * Computes an entity's effective stats on demand from its template, variation, perks and boost. A
 * factory picks the subclass from the template's type, and the stat reads then share a few
 * helpers: WithPerks for the perk step, WithBoost for the boost step and two macros for values
 * that a variation replaces. A read that involves perks first finds the owner's profile, refreshes
 * the perk list if its version moved, and then uses a cached field for that property. Because of
 * this, const reads may change the cached state and raise onChanged.
 */
#include "world/parameters/EntityParameters.h"

#include <fmt/format.h>

#include <cmath>
#include <limits>

#include "army/perks/PerkApplicator.h"
#include "army/perks/PerkField.h"
#include "army/perks/PersonalPerkUtils.h"
#include "config/BuildingTemplate.h"
#include "config/EntityVariationTemplateWrapper.h"
#include "config/FeatureFlags.h"
#include "config/Lang.h"
#include "config/TroopTemplate.h"
#include "foundation/Logger.h"
#include "profile/UserProfile.h"
#include "world/GameWorld.h"
#include "world/parameters/BuildingEntityParameters.h"
#include "world/parameters/TroopPowerScalingParameters.h"

namespace bramble {
namespace {

// Only zero itself and the smallest denormal of either sign pass, so a tiny but ordinary value
// still counts as a real stat.
bool IsZero(float value) { return std::abs(value) <= std::numeric_limits<float>::denorm_min(); }

}  // namespace

// ---- Making them ----

std::unique_ptr<EntityParameters> EntityParameters::Create(const EntityTemplate* entityTemplate, OwnerType owner,
                                                           const EntityVariationTemplateWrapper* variation) {
    if (!entityTemplate) Logger::Error(ErrorCode::ENTITY_ERROR, "Cannot create EntityParameters without a template!");
    std::unique_ptr<EntityParameters> parameters = DoCreate(entityTemplate);
    // Variation and owner are set after construction, so the constructors still see no variation
    // and the default owner. Parameters made through DoCreate directly keep those defaults.
    parameters->variation = variation;
    parameters->ownerType = owner;
    return parameters;
}

std::unique_ptr<EntityParameters> EntityParameters::DoCreate(const EntityTemplate* entityTemplate) {
    // Casting a null template gives null both times, so it falls through to the plain parameters
    // at the end.
    if (const auto* troop = dynamic_cast<const TroopTemplate*>(entityTemplate)) {
        // The tag has to be checked before the general troop case, which would otherwise take
        // every troop.
        if (troop->HasTag(EntityTemplateTags::powerScalingParameters)) {
            return std::make_unique<TroopPowerScalingParameters>(troop);
        }
        return std::make_unique<TroopEntityParameters>(troop);
    }
    if (const auto* building = dynamic_cast<const BuildingTemplate*>(entityTemplate)) {
        return std::make_unique<BuildingEntityParameters>(building);
    }
    return std::make_unique<EntityParameters>(entityTemplate);
}

EntityParameters::EntityParameters(const EntityTemplate* entityTemplate) { SetTemplate(entityTemplate); }

EntityParameters::~EntityParameters() = default;

void EntityParameters::SetTemplate(const EntityTemplate* entityTemplate) {
    // The null is stored as well; the backup keeps the last real template, and the next Template()
    // call recovers it.
    _template = entityTemplate;
    if (entityTemplate) {
        _backupTemplate = entityTemplate;
    } else {
        Logger::Error(ErrorCode::ENTITY_PARAM_TEMPLATE, "Detected setting template to null!");
    }
}

const EntityTemplate* EntityParameters::RecoverTemplate() const {
    Logger::Error(ErrorCode::ENTITY_PARAM_TEMPLATE, "Detected returning null template!");
    if (_backupTemplate) {
        // Writing the backup into the mutable member makes the recovery happen once per null, not
        // on every read. Without a backup the result stays null.
        _template = _backupTemplate;
        Logger::Error(ErrorCode::ENTITY_PARAM_TEMPLATE, "Backup template was not null so using that");
    }
    return _template;
}

const std::string& EntityParameters::Type() const { return Template()->type; }

const std::string& EntityParameters::Id() const { return Template()->id; }

// For example, template "a" with variation "b" gives "a:b", and without a variation just "a".
std::string EntityParameters::RefId() const { return variation ? Id() + ":" + variation->id() : Id(); }

// ---- Perks and boosts ----

// An entity asks its own world: a replay or a recovered battle, filled while another world is on screen, would fight
// with the perks of whoever is shown there.
PerkApplicator* EntityParameters::PerkApplicator() const {
    // The profile is looked for in three places: the entity's world decides whenever there is one,
    // even if it answers null; otherwise the remembered profile is kept; only when that is missing
    // is the owner type asked.
    UserProfile* profile = perkProfile.Get();
    if (const GameWorld* world = entity ? entity->World() : nullptr) {
        profile = world->ProfileOf(ownerType);
    } else if (!profile) {
        profile = PersonalPerkUtils::GetUserProfileForOwnerType(ownerType);
    }
    // The second condition covers a remembered profile that has gone: both sides are then null and
    // compare equal, yet perkApplicator still points into the old profile and must be dropped.
    if (profile != perkProfile.Get() || (!profile && perkApplicator)) TakePerksFrom(profile);
    return perkApplicator;
}

void EntityParameters::TakePerksFrom(UserProfile* profile) const {
    perkProfile = profile;
    perkApplicator = profile ? &profile->PerkApplicator() : nullptr;
    // Resetting the version makes the next Perks() call apply the new owner's perks, even if both
    // applicators happen to carry the same version number. The fields go too, since they were
    // built for the old owner.
    perksVersion = -1;
    perkFields.clear();
    const bool hadPerks = !std::exchange(perks, {}).empty();
    // Listeners are told here only when perks vanish for good. With a new profile, the pending
    // refresh in Perks() is what brings the change.
    if (hadPerks && !profile) onChanged.Raise();
}

const PersonalPerkRepository* EntityParameters::PerkRepository() const {
    const bramble::PerkApplicator* applicator = PerkApplicator();
    return applicator ? &applicator->Repository() : nullptr;
}

const EntityParameters::PerkList& EntityParameters::Perks() const {
    const bramble::PerkApplicator* applicator = PerkApplicator();
    if (!applicator || applicator->Version() == perksVersion) return perks;

    // The new version is stored before the perks are applied, so that a listener reading a stat
    // during the update finds it current and does not start the update again.
    const int oldVersion = std::exchange(perksVersion, applicator->Version());
    applicator->ApplyPerksToParameters(const_cast<EntityParameters&>(*this));
    // The first application, from version -1, is not logged.
    if (oldVersion >= 0) {
        Logger::DebugCh("PersonalPerk",
                        fmt::format("Re-applying perks for '{}'. Version = {}->{}", RefId(), oldVersion, perksVersion));
    }
    return perks;
}

void EntityParameters::SetPerks(PerkList newPerks) {
    perks = std::move(newPerks);
    onChanged.Raise();
}

// What is neither troop nor building belongs to no group: its own perk fields take the perks that name no group.
PerkApplicatorInfo EntityParameters::CreatePerkApplicatorInfo() const { return {RefId(), std::string(), Type(), Id()}; }

PerkField* EntityParameters::PerkFieldFor(PerkProperty property) const {
    // This call must come first: it may switch profile and clear perkFields, which the code below
    // indexes. Without perks no field is built at all.
    if (Perks().empty()) return nullptr;
    // The entity's map remembers the flag for the length of a tick.
    const bool required =
        entity ? entity->FeatureEnabled(FeatureFlags::ApplyPerkEffects) : PersonalPerkUtils::IsPerkFieldRequired(perks);
    if (!required) return nullptr;

    const auto index = static_cast<std::size_t>(property);
    if (index >= perkFields.size() || !perkFields[index]) {
        auto field = std::make_unique<PerkField>(perks, property, PerkRepository(), CreatePerkApplicatorInfo());
        // The vector grows only as far as needed and leaves gaps null: asking for index 5 first
        // makes six slots, of which 0 to 4 stay empty until they are read. The returned pointer is
        // owned here and lasts until the profile changes.
        perkFields.resize(std::max(perkFields.size(), index + 1));
        perkFields[index] = std::move(field);
    }
    return perkFields[index].get();
}

float EntityParameters::WithPerks(float value, PerkProperty property) const {
    // No field means that no perk applies, and the value passes through untouched.
    PerkField* field = PerkFieldFor(property);
    return field ? field->Calculate(value) : value;
}

int EntityParameters::WithPerks(int value, PerkProperty property) const {
    PerkField* field = PerkFieldFor(property);
    return field ? field->Calculate(value) : value;
}

// Gives the template's boost whether or not it is switched on; the stat reads go through
// ActiveBoost, which checks that.
const BuildingBoostTemplate* EntityParameters::GetBoost() const { return Template()->BoostTemplate(); }

// The member pointer names the factor to use, so a boost factor of 1.5 turns 200 into 300, and a
// factor of 1 changes nothing.
float EntityParameters::WithBoost(float value, float BuildingBoostTemplate::*factor) const {
    const BuildingBoostTemplate* boost = ActiveBoost();
    return boost ? value * boost->*factor : value;
}

// ---- Stats that a variation adjusts ----

float EntityParameters::HP() const {
    // With 200 HP, a variation multiplier of 1.5 and a boost of 2, the base is 300 and the result
    // 600, perks aside.
    const float base = (variation ? variation->HPMultiplier() : 1.0f) * static_cast<float>(Template()->HP());
    return WithBoost(WithPerks(base, PerkProperty::hp), &BuildingBoostTemplate::HP);
}

float EntityParameters::damagePerHit() const {
    float base = Template()->damagePerHit();
    // The addition comes after the variation's multiplier, so it is not scaled by it, though perks
    // and boost do scale the sum: 100 with multiplier 1.5 and addition 10 gives 160, not 165.
    if (variation) base = base * variation->damageMultiplier() + variation->damageAddition();
    return WithBoost(WithPerks(base, PerkProperty::damagePerHit), &BuildingBoostTemplate::damagePerHit);
}

float EntityParameters::splashDamageTiles() const {
    const float base = Template()->splashDamageTiles() * (variation ? variation->splashDamageTilesMultiplier() : 1.0f);
    return WithBoost(WithPerks(base, PerkProperty::splashDamageTiles), &BuildingBoostTemplate::splashDamageTiles);
}

// Boosts leave movement alone.
float EntityParameters::moveTilePerSec() const {
    const float base = Template()->moveTilePerSec() * (variation ? variation->walkSpeedMultiplier() : 1.0f);
    return WithPerks(base, PerkProperty::moveTilePerSec);
}

float EntityParameters::attackRangeTiles() const {
    // The variation's extra range is added first, so perks and boost work on the sum.
    const float base = Template()->attackRangeTiles() + (variation ? variation->additionalAttackRange() : 0.0f);
    return WithBoost(WithPerks(base, PerkProperty::attackRangeTiles), &BuildingBoostTemplate::attackRangeTiles);
}

// Neither variation nor perks touch the minimum, so a perk that changes the attack range leaves it
// where it was.
float EntityParameters::minAttackRangeTiles() const {
    return WithBoost(Template()->minAttackRangeTiles(), &BuildingBoostTemplate::minAttackRangeTiles);
}

float EntityParameters::knockbackForce() const {
    const float base = Template()->knockbackForce() + (variation ? variation->additionalKnockbackForce() : 0.0f);
    return WithBoost(base, &BuildingBoostTemplate::knockbackForce);
}

// Unlike the force, the time is not boosted.
float EntityParameters::knockbackTime() const {
    return Template()->knockbackTime() + (variation ? variation->additionalKnockbackTime() : 0.0f);
}

int EntityParameters::passiveBuffCap() const {
    return Template()->passiveBuffCap() + (variation ? variation->passiveBuffCapModifier() : 0);
}

float EntityParameters::passiveBuffHealthThreshold() const { return Template()->passiveBuffHealthThreshold(); }

// The base comes from the caller, not from the template; only the perks of this entity's owner are
// added to it.
float EntityParameters::HealthOnApply(float baseHealthOnApply) const {
    return WithPerks(baseHealthOnApply, PerkProperty::healthOnApply);
}

// Built on the virtual damage and interval reads, so subclass overrides, perks and boost are
// already included. A hit of 60 every 1.5 seconds gives 40.
float EntityParameters::GetDPS() const {
    const float damage = damagePerHit();
    const float seconds = secondsPerAttack();
    // Guards the division below, and also comes before the charging case: a charger without an
    // attack interval is rated 0.
    if (IsZero(damage) || IsZero(seconds)) return 0.0f;
    // A troop that charges in a straight line is rated by one blow on its favourite target.
    const auto* troop = dynamic_cast<const TroopTemplate*>(Template());
    // With 60 damage and a multiplier of 5, the rating is 300, whatever the interval.
    if (troop && troop->prefersStraightLines() == 1) return damage * static_cast<float>(troop->prefTargetDmgMult());
    return damage / seconds;
}

// ---- Stats that a variation replaces when it has a value of its own ----

float EntityParameters::secondsPerAttack() const {
    // Zero or less means that the variation has no interval of its own. Perks and boost still work
    // on whichever was chosen: template 2 with a boost factor of 0.5 attacks every second.
    const bool replaced = variation && variation->secondsPerAttack() > 0.0f;
    const float base = replaced ? variation->secondsPerAttack() : Template()->secondsPerAttack();
    return WithBoost(WithPerks(base, PerkProperty::secondsPerAttack), &BuildingBoostTemplate::secondsPerAttack);
}

float EntityParameters::buffApplyTime() const {
    const bool replaced = variation && variation->buffApplyTime() > 0.0f;
    return WithPerks(replaced ? variation->buffApplyTime() : Template()->buffApplyTime(), PerkProperty::buffApplyTime);
}

// An empty text counts as not set. Both accessors must return references to strings that outlive
// the call, because the getters below pass the result on by reference.
#define VARIATION_TEXT_OR_TEMPLATE(name) \
    (variation && !variation->name().empty() ? variation->name() : Template()->name())

const std::string& EntityParameters::buffAppliedOnAttack() const {
    return VARIATION_TEXT_OR_TEMPLATE(buffAppliedOnAttack);
}

const std::string& EntityParameters::baseSprite() const { return VARIATION_TEXT_OR_TEMPLATE(baseSprite); }

const std::string& EntityParameters::groundEffectViewAsset() const {
    return VARIATION_TEXT_OR_TEMPLATE(groundEffectViewAsset);
}

const std::string& EntityParameters::TransportedTroopVariationId() const {
    return VARIATION_TEXT_OR_TEMPLATE(transportedTroopVariationId);
}

const std::string& EntityParameters::TransportedTroopId() const {
    const BuildingBoostTemplate* boost = ActiveBoost();
    // An active boost goes before the variation here and replaces the id outright.
    if (boost && !boost->transportedTroopId.empty()) return boost->transportedTroopId;
    return VARIATION_TEXT_OR_TEMPLATE(transportedTroopId);
}

#undef VARIATION_TEXT_OR_TEMPLATE

// ---- Stats that any variation replaces, even with zero or nothing ----

#define VARIATION_OR_TEMPLATE(call) (variation ? variation->call : Template()->call)

// A variation's zero counts here: template 0.25 with variation 0 gives 0. Neither perks nor boost
// are applied to this group.
float EntityParameters::secondaryChance() const { return VARIATION_OR_TEMPLATE(secondaryChance()); }
float EntityParameters::secondaryDamage() const { return VARIATION_OR_TEMPLATE(secondaryDamage()); }
float EntityParameters::secondarySplashTiles() const { return VARIATION_OR_TEMPLATE(secondarySplashTiles()); }
const std::string& EntityParameters::passiveBuffId() const { return VARIATION_OR_TEMPLATE(passiveBuffId()); }
float EntityParameters::passiveBuffRange() const { return VARIATION_OR_TEMPLATE(passiveBuffRange()); }
float EntityParameters::passiveBuffTime() const { return VARIATION_OR_TEMPLATE(passiveBuffTime()); }
float EntityParameters::passiveBuffDelay() const { return VARIATION_OR_TEMPLATE(passiveBuffDelay()); }
float EntityParameters::passiveBuffCooldown() const { return VARIATION_OR_TEMPLATE(passiveBuffCooldown()); }
float EntityParameters::passiveBuffCastStopTime() const { return VARIATION_OR_TEMPLATE(passiveBuffCastStopTime()); }
const std::vector<std::string>& EntityParameters::HuntTags() const { return VARIATION_OR_TEMPLATE(huntTags()); }

const std::string& EntityParameters::passiveBuffTargetType() const {
    return VARIATION_OR_TEMPLATE(passiveBuffTargetType());
}

float EntityParameters::HuntTargetDamageMultiplier() const {
    return VARIATION_OR_TEMPLATE(huntTargetDamageMultiplier());
}

const std::vector<std::string>& EntityParameters::HuntTargetsWithHuntTags() const {
    return VARIATION_OR_TEMPLATE(huntTargetsWithHuntTags());
}

// The list is taken whole from one side and never merged. The two lookups below choose the same
// side, so they agree with it.
const std::vector<StringAndFloat>& EntityParameters::GetDamageResistances() const {
    return VARIATION_OR_TEMPLATE(GetDamageResistances());
}

bool EntityParameters::HasDamageResistanceAgainst(const std::string& type) const {
    return VARIATION_OR_TEMPLATE(HasDamageResistanceAgainst(type));
}

// If the template has 0.5 against a type and the variation has no entry for it, the result is 1,
// not 0.5.
float EntityParameters::GetDamageResistanceAgainst(const std::string& type) const {
    return VARIATION_OR_TEMPLATE(GetDamageResistanceAgainst(type));
}

int EntityParameters::TransportedTroopQuantity() const {
    const BuildingBoostTemplate* boost = ActiveBoost();
    // A boost quantity below 1 means that the boost does not change it, while a variation's zero
    // is taken as it is.
    if (boost && boost->transportedTroopQuantity >= 1) return boost->transportedTroopQuantity;
    return VARIATION_OR_TEMPLATE(transportedTroopQuantity());
}

// A variation cannot give a damage type to a template that has none.
const std::string& EntityParameters::damageType() const {
    // Once the template has a type, the variation's answer is used even if it is empty.
    return Template()->damageType().empty() ? Template()->damageType() : VARIATION_OR_TEMPLATE(damageType());
}

#undef VARIATION_OR_TEMPLATE

// Without a variation the chance is 1, so the template has no say in it.
float EntityParameters::buffApplyChance() const { return variation ? variation->buffApplyChance() : 1.0f; }

const ExtraElementalDamageTable& EntityParameters::ExtraElementalDamage() const {
    return variation ? variation->ExtraElementalDamageSplashes() : Template()->ExtraElementalDamage();
}

// ---- Names and looks ----

bool EntityParameters::VariationOverridesName() const { return variation && variation->HasTag("overrideName"); }

std::string EntityParameters::GetLocalName() const {
    // An overriding variation's name serves as the language key, and the description adds "_desc"
    // to the same key.
    return Lang::GetString(VariationOverridesName() ? variation->name() : Template()->GetNameKey());
}

std::string EntityParameters::GetLocalDesc() const {
    return Lang::GetString(VariationOverridesName() ? variation->name() + "_desc" : Template()->GetDescKey());
}

std::string EntityParameters::GetLocalNameWithLevel() const {
    // Levels below 1 are not shown. The name comes from the virtual GetLocalName, so a subclass
    // that renames itself is respected here too.
    if (Template()->level() < 1) return GetLocalName();
    return fmt::format("{} {} {}", GetLocalName(), Lang::GetString("Text_Level"), Template()->level());
}

std::vector<std::string> EntityParameters::GetOverlaySprites() const {
    std::vector<std::string> sprites = StringUtils::SplitByComma(Template()->overlaySprite());
    if (!variation) return sprites;
    // The variation's overlays are appended after the template's and replace none of them.
    for (std::string& added : StringUtils::SplitByComma(variation->addedOverlay())) sprites.push_back(std::move(added));
    return sprites;
}

std::string EntityParameters::GetViewObjectViewAsset() const { return Template()->GetViewObjectViewAsset(variation); }

}  // namespace bramble
