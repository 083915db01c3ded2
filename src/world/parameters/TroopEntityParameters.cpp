/*
 * Works out a troop's stats from its template, an optional variation and, for some stats, perks.
 * How these combine differs from stat to stat: a variation may replace the template's value, add
 * to it, or have no say at all. The getters read the variation and template anew on each call, and
 * only the parsed cone is kept. A getter that falls back to the template needs it to be non-null.
 */
#include "world/parameters/TroopEntityParameters.h"

#include "army/perks/PerkApplicator.h"
#include "army/perks/PerkField.h"
#include "config/EntityVariationTemplateWrapper.h"
#include "config/TroopTemplate.h"

namespace bramble {

TroopEntityParameters::TroopEntityParameters(const TroopTemplate* troopTemplate)
    : EntityParameters(troopTemplate), _troopTemplate(troopTemplate) {}

const std::string& TroopEntityParameters::type() const { return variation ? variation->type() : _troopTemplate->type; }

std::string TroopEntityParameters::ToString() const {
    std::string text = "Troop params";
    if (variation) text += " variation: " + variation->ToString();
    if (_troopTemplate) text += " template: " + _troopTemplate->ToString();
    return text;
}

PerkApplicatorInfo TroopEntityParameters::CreatePerkApplicatorInfo() const {
    PerkApplicatorInfo info = EntityParameters::CreatePerkApplicatorInfo();
    // The base class fills in the rest first; setting the group before that call would lose it.
    info.Group = PerkGroupName(PerkGroup::troop);
    return info;
}

// Any variation replaces these, even with zero or nothing.
#define VARIATION_OR_TEMPLATE(name) (variation ? variation->name() : _troopTemplate->name())

const std::string& TroopEntityParameters::allyBuffType() const { return VARIATION_OR_TEMPLATE(allyBuffType); }
float TroopEntityParameters::allyBuffCooldown() const { return VARIATION_OR_TEMPLATE(allyBuffCooldown); }
float TroopEntityParameters::allyBuffDelay() const { return VARIATION_OR_TEMPLATE(allyBuffDelay); }
float TroopEntityParameters::allyBuffRange() const { return VARIATION_OR_TEMPLATE(allyBuffRange); }
float TroopEntityParameters::allyBuffTime() const { return VARIATION_OR_TEMPLATE(allyBuffTime); }
float TroopEntityParameters::allyBuffCastStopTime() const { return VARIATION_OR_TEMPLATE(allyBuffCastStopTime); }
int TroopEntityParameters::resurrectTroopCap() const { return VARIATION_OR_TEMPLATE(resurrectTroopCap); }
float TroopEntityParameters::resurrectTroopTileRange() const { return VARIATION_OR_TEMPLATE(resurrectTroopTileRange); }
const std::string& TroopEntityParameters::resurrectTroopId() const { return VARIATION_OR_TEMPLATE(resurrectTroopId); }

const std::string& TroopEntityParameters::explosiveDeathProperties() const {
    return VARIATION_OR_TEMPLATE(explosiveDeathProperties);
}

#undef VARIATION_OR_TEMPLATE

int TroopEntityParameters::allyBuffCap() const {
    // The variation shifts this cap instead of replacing it, and perks come last: a template cap
    // of 5 and a modifier of 2 hand 7 to the perks.
    const int base = _troopTemplate->allyBuffCap() + (variation ? variation->allyBuffCapModifier() : 0);
    return WithPerks(base, PerkProperty::allyBuffCap);
}

// Only a variation can turn this on, and only with exactly 1; without a variation the answer is
// false.
bool TroopEntityParameters::allyBuffIncludeSelf() const { return variation && variation->allyBuffIncludeSelf() == 1; }

bool TroopEntityParameters::IsImmuneToBuff(const std::string& buffId) const {
    return (variation && variation->IsImmuneToBuff(buffId)) || _troopTemplate->IsImmuneToBuff(buffId);
}

// Neither the variation nor perks touch this value here, but a subclass may override it.
float TroopEntityParameters::delayBetweenAttacks() const { return _troopTemplate->delayBetweenAttacks(); }

float TroopEntityParameters::salvoCooldown() const { return _troopTemplate->salvoCooldown(); }

float TroopEntityParameters::salvoAttacksCount() const {
    return static_cast<float>(_troopTemplate->salvoAttacksCount());
}

int TroopEntityParameters::numberOfProjectiles() const { return _troopTemplate->numberOfProjectiles(); }

float TroopEntityParameters::spellEffectDuration() const {
    return WithPerks(_troopTemplate->spellEffectDuration(), PerkProperty::spellEffectDuration);
}

const std::string& TroopEntityParameters::projectileUsed() const {
    // An empty replacement keeps the template's projectile, unlike the stats above, where even an
    // empty text from the variation wins.
    const bool replaced = variation && !variation->replacementProjectile().empty();
    return replaced ? variation->replacementProjectile() : _troopTemplate->projectileUsed();
}

std::optional<ConeDamageSettings> TroopEntityParameters::CreateConeDamageSettings() const {
    const std::string& properties = _troopTemplate->ConeDamageProperties();
    if (properties.empty()) return std::nullopt;
    // The text is parsed on the first call that needs it; later calls copy the kept result.
    if (!coneDamageSettingsTemplate) {
        coneDamageSettingsTemplate = ConeDamageSettings::CreateFromCommaColonSeperatedString(properties);
    }
    ConeDamageSettings cone = coneDamageSettingsTemplate->CreateDeepCopy();
    // Perks go on the copy; applied to the kept cone, they would build up with each call.
    cone.Damage = WithPerks(cone.Damage, PerkProperty::coneDamage);
    return cone;
}

}  // namespace bramble
