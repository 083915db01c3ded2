/*
 * Gives read access to one variation record, which it points to but does not own. Simple getters
 * pass fields through unchanged, without clamping or combining them with the base template. Fields
 * that pack several values into one text also have parsed forms, kept in the mutable members at
 * the bottom. The content document must therefore outlive the wrapper, and a record should not be
 * edited once its parsed forms have been read.
 */
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "behaviours/buffs/BuffImmunities.h"
#include "config/DamageResistances.h"
#include "config/EntityTemplateTags.h"
#include "proto/content/Variations.pb.h"
#include "world/parameters/ExtraElementalDamageInfo.h"

namespace bramble {

/// One level of an alternative form of a building or troop. `EntityParameters` applies it on top of the template.
class EntityVariationTemplateWrapper {
public:
    /// Without a record this logs an error and answers as an empty variation.
    explicit EntityVariationTemplateWrapper(const EntityVariationTemplate* variation);

    /// The record, inside the content document.
    const EntityVariationTemplate* record;

    // The text getters return references into the record, not into the wrapper. They stay valid
    // after the wrapper is gone, for as long as the content document lives.
    const std::string& id() const { return record->id; }
    const std::string& type() const { return record->type; }
    const std::string& name() const { return record->name; }
    const std::string& image() const { return record->image; }
    const std::string& icon() const { return record->icon; }
    const std::string& specialAbility() const { return record->specialAbility; }
    const std::string& replacementProjectile() const { return record->replacementProjectile; }
    const std::string& damageType() const { return record->damageType; }
    const std::string& addedOverlay() const { return record->addedOverlay; }
    const std::string& buffAppliedOnAttack() const { return record->buffAppliedOnAttack; }
    const std::string& baseSprite() const { return record->baseSprite; }
    const std::string& transportedTroopId() const { return record->transportedTroopId; }
    const std::string& transportedTroopVariationId() const { return record->transportedTroopVariationId; }
    const std::string& passiveBuffId() const { return record->passiveBuffId; }
    const std::string& passiveBuffTargetType() const { return record->passiveBuffTargetType; }
    const std::string& groundEffectViewAsset() const { return record->groundEffectViewAsset; }
    const std::string& replacementViewAsset() const { return record->replacementViewAsset; }
    const std::string& allyBuffType() const { return record->allyBuffType; }
    // The raw text. Use damageResistanceByType or the resistance getters below for the parsed
    // values.
    const std::string& damageResistance() const { return record->damageResistance; }
    const std::string& effects() const { return record->effects; }
    const std::string& explosiveDeathProperties() const { return record->explosiveDeathProperties; }
    // Only the raw damage half. ExtraElementalDamageSplashes parses it together with the splash
    // text.
    const std::string& extraElementalDamages() const { return record->extraElementalDamages; }
    const std::string& projectileId() const { return record->projectileId; }
    const std::string& upgradeResource() const { return record->upgradeResource; }
    const std::string& tokenRequired() const { return record->tokenRequired; }
    const std::string& resurrectTroopId() const { return record->resurrectTroopId; }

    int level() const { return record->level; }
    int transportedTroopQuantity() const { return record->transportedTroopQuantity; }
    int passiveBuffCapModifier() const { return record->passiveBuffCapModifier; }
    int allyBuffCapModifier() const { return record->allyBuffCapModifier; }
    // A number in the record and passed on as such, not turned into a bool. The same goes for
    // hideInShop.
    int allyBuffIncludeSelf() const { return record->allyBuffIncludeSelf; }
    int hideInShop() const { return record->hideInShop; }
    int requiredCastleLevel() const { return record->requiredCastleLevel; }
    int requiredOwnerLevel() const { return record->requiredOwnerLevel; }
    int upgradePrice() const { return record->upgradePrice; }
    int upgradeTimeSec() const { return record->upgradeTimeSec; }
    int resurrectTroopCap() const { return record->resurrectTroopCap; }

    // Multipliers, additions and chances come back exactly as stored. Applying them to the base
    // values is left to the caller.
    float damageMultiplier() const { return record->damageMultiplier; }
    float walkSpeedMultiplier() const { return record->walkSpeedMultiplier; }
    float HPMultiplier() const { return record->HPMultiplier; }
    float secondaryChance() const { return record->secondaryChance; }
    float secondaryDamage() const { return record->secondaryDamage; }
    float secondarySplashTiles() const { return record->secondarySplashTiles; }
    float buffApplyChance() const { return record->buffApplyChance; }
    float buffApplyTime() const { return record->buffApplyTime; }
    float damageAddition() const { return record->damageAddition; }
    float secondsPerAttack() const { return record->secondsPerAttack; }
    float splashDamageTilesMultiplier() const { return record->splashDamageTilesMultiplier; }
    float additionalAttackRange() const { return record->additionalAttackRange; }
    float additionalKnockbackForce() const { return record->additionalKnockbackForce; }
    float additionalKnockbackTime() const { return record->additionalKnockbackTime; }
    float huntTargetDamageMultiplier() const { return record->huntTargetDamageMultiplier; }
    float passiveBuffRange() const { return record->passiveBuffRange; }
    float passiveBuffTime() const { return record->passiveBuffTime; }
    float passiveBuffDelay() const { return record->passiveBuffDelay; }
    float passiveBuffCooldown() const { return record->passiveBuffCooldown; }
    float passiveBuffCastStopTime() const { return record->passiveBuffCastStopTime; }
    float allyBuffCastStopTime() const { return record->allyBuffCastStopTime; }
    float allyBuffCooldown() const { return record->allyBuffCooldown; }
    float allyBuffDelay() const { return record->allyBuffDelay; }
    float allyBuffRange() const { return record->allyBuffRange; }
    float allyBuffTime() const { return record->allyBuffTime; }
    float radialRange() const { return record->radialRange; }
    float resurrectTroopTileRange() const { return record->resurrectTroopTileRange; }

    const std::vector<std::string>& ownerTypes() const { return record->ownerTypes; }

    // Plain texts, unlike the bitset that ParseEnumSetFromCommaSeperatedList makes.
    const std::vector<std::string>& tags() const { return record->tags; }
    bool HasTag(std::string_view tagName) const;
    // Compares by name, so HasTag(EntityTemplateTags::noZoom) looks for the text "noZoom". A tag
    // written as a number in the variation's list would not match.
    bool HasTag(EntityTemplateTags tag) const { return HasTag(TagName(tag)); }
    // Looks for the type in ownerTypes. An empty list belongs to no owner.
    bool BelongsTo(const std::string& ownerType) const;

    // The hunt lists are split from comma texts and live in this wrapper. Their references end
    // with it, so do not keep one taken from a temporary wrapper.
    const std::vector<std::string>& huntTargetsWithHuntTags() const;
    const std::vector<std::string>& huntTags() const;
    // Holds more than the name says: the table is built from the extra damages and their splashes
    // together, as the two texts are parsed in one call.
    const ExtraElementalDamageTable& ExtraElementalDamageSplashes() const;

    // The three getters below all go through this one, so whichever is called first triggers the
    // parse and the others reuse it.
    const DamageResistances& damageResistanceByType() const;
    const std::vector<StringAndFloat>& GetDamageResistances() const { return damageResistanceByType().Entries(); }
    bool HasDamageResistanceAgainst(const std::string& kind) const { return damageResistanceByType().Has(kind); }
    float GetDamageResistanceAgainst(const std::string& kind) const { return damageResistanceByType().Against(kind); }

    // Looks only at this variation's own additional immunities. What the base template grants has
    // to be asked there.
    bool IsImmuneToBuff(const std::string& buffId) const;

    std::string ToString() const { return "Variation id: " + id(); }

private:
    // Empty until the matching getter is first called. They are mutable because those getters are
    // const, and optional so that a parsed but empty result differs from one not yet parsed.
    mutable std::optional<DamageResistances> resistances;
    mutable std::optional<ExtraElementalDamageTable> elementalDamage;
    mutable std::optional<std::vector<std::string>> huntedTags;
    mutable std::optional<std::vector<std::string>> ownHuntTags;
    // Made from the record's additionalBuffImmunity text, which has no getter of its own.
    mutable std::optional<BuffImmunities> immunities;
};

}  // namespace bramble
