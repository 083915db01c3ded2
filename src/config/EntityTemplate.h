/*
 * Gives access to one entity record and holds the values that are costly to derive from it. A
 * subclass binds the record through CopyEntityFrom(); before that `to` is null, and the accessors
 * that read it must not be called. Const methods fill the mutable caches on first use, and the
 * public questions about tags and resistances go through them. Subclasses adapt the name with
 * level, the scale, the view asset and the boost template by overriding virtual methods, which
 * shared code such as GetScaleFactor() then calls.
 */
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "config/DamageResistances.h"
#include "config/EntityTemplateTags.h"
#include "economy/Cost.h"
#include "proto/content/Entities.pb.h"
#include "world/parameters/ExtraElementalDamageInfo.h"

namespace bramble {

class EntityVariationTemplateWrapper;
class GameConfig;
struct BuildingBoostTemplate;

/// What buildings, troops and projectiles share: one entity record and the values derived from it.
///
/// Plain values are read from the record each time, so they follow timed content diffs. Whatever has to be parsed is
/// parsed once, because the simulation asks at every hit. These are the template's own values; a placed entity's
/// effective ones (variation, boost, perks) are in its `EntityParameters`.
class EntityTemplate {
public:
    // A copy would point at the same record but carry its own caches, and the two could then give
    // different costs. Templates are therefore passed by pointer or reference.
    EntityTemplate(const EntityTemplate&) = delete;
    EntityTemplate& operator=(const EntityTemplate&) = delete;
    virtual ~EntityTemplate() = default;

    /// The record, inside the content document.
    EntityTemplateTo* to = nullptr;
    // Empty until the record is bound. BuildingTemplate uses it as the text key when the record
    // has no name key.
    std::string id;
    /// The family that all levels of one building or troop share.
    std::string type;

    /// The content this template belongs to, which need not be the installed one any more.
    const GameConfig& Content() const { return *content; }

    // The accessors from here on read through `to` without a check and return references into the
    // record, so the record must outlive the reference.
    const std::string& nameKey() const { return to->nameKey; }
    const std::string& descKey() const { return to->descKey; }
    const std::string& viewAsset() const { return to->viewAsset; }
    const std::string& baseSprite() const { return to->baseSprite; }
    const std::string& groundSprite() const { return to->groundSprite; }
    const std::string& shadowSprite() const { return to->shadowSprite; }
    const std::string& destroySprite() const { return to->destroySprite; }
    const std::string& sheet() const { return to->sheet; }
    const std::string& groundSheet() const { return to->groundSheet; }
    const std::string& overlaySprite() const { return to->overlaySprite; }
    const std::string& variantName() const { return to->variantName; }
    const std::string& variantImage() const { return to->variantImage; }
    const std::string& variantIcon() const { return to->variantIcon; }
    const std::string& soundPrefix() const { return to->soundPrefix; }
    const std::string& upgradeResource() const { return to->upgradeResource; }
    const std::string& unlockTokenRequired() const { return to->unlockTokenRequired; }
    const std::string& damageType() const { return to->damageType; }
    const std::string& buffAppliedOnAttack() const { return to->buffAppliedOnAttack; }
    // The raw text. For a single damage type ask GetDamageResistanceAgainst(), which reads the
    // parsed list.
    const std::string& damageResistance() const { return to->damageResistance; }
    // The raw comma list. HasTag() is the way to test for one tag, since it uses the parsed set.
    const std::string& tags() const { return to->tags; }
    const std::string& onlyDamageTargetTypes() const { return to->onlyDamageTargetTypes; }
    const std::string& transportedTroopId() const { return to->transportedTroopId; }
    const std::string& transportedTroopVariationId() const { return to->transportedTroopVariationId; }
    const std::string& passiveBuffId() const { return to->passiveBuffId; }
    const std::string& passiveBuffTargetType() const { return to->passiveBuffTargetType; }
    const std::string& groundEffectViewAsset() const { return to->groundEffectViewAsset; }

    int level() const { return to->level; }
    int tileWidth() const { return to->tileWidth; }
    int tileHeight() const { return to->tileHeight; }
    int sortOrder() const { return to->sortOrder; }
    int HP() const { return to->HP; }
    int upgradePrice() const { return to->upgradePrice; }
    int prefTargetDmgMult() const { return to->prefTargetDmgMult; }
    int attackDamageSelfMultiplier() const { return to->attackDamageSelfMultiplier; }
    int hideInShop() const { return to->hideInShop; }
    int honourRequiredToBuy() const { return to->honourRequiredToBuy; }
    int transportedTroopQuantity() const { return to->transportedTroopQuantity; }
    int passiveBuffCap() const { return to->passiveBuffCap; }

    // Gives the same number as GetScoreValue(), so a change to one has to be made in both.
    float scoreValue() const { return to->scoreValue; }
    float spriteScale() const { return to->spriteScale; }
    float projectileHeight() const { return to->projectileHeight; }
    float spawnedObjectRadius() const { return to->spawnedObjectRadius; }
    float negatedDamage() const { return to->negatedDamage; }
    float damagePerHit() const { return to->damagePerHit; }
    float secondsPerAttack() const { return to->secondsPerAttack; }
    float attackRangeTiles() const { return to->attackRangeTiles; }
    float minAttackRangeTiles() const { return to->minAttackRangeTiles; }
    float splashDamageTiles() const { return to->splashDamageTiles; }
    float secondaryChance() const { return to->secondaryChance; }
    float secondaryDamage() const { return to->secondaryDamage; }
    float secondarySplashTiles() const { return to->secondarySplashTiles; }
    float buffApplyTime() const { return to->buffApplyTime; }
    float moveTilePerSec() const { return to->moveTilePerSec; }
    float knockbackForce() const { return to->knockbackForce; }
    float knockbackTime() const { return to->knockbackTime; }
    float huntTargetDamageMultiplier() const { return to->huntTargetDamageMultiplier; }
    float passiveBuffRange() const { return to->passiveBuffRange; }
    float passiveBuffTime() const { return to->passiveBuffTime; }
    float passiveBuffDelay() const { return to->passiveBuffDelay; }
    float passiveBuffCooldown() const { return to->passiveBuffCooldown; }
    float passiveBuffCastStopTime() const { return to->passiveBuffCastStopTime; }
    float passiveBuffHealthThreshold() const { return to->passiveBuffHealthThreshold; }

    float GetScoreValue() const { return to->scoreValue; }

    // Returned by value, so changing the result does not touch the cache. The cost is rebuilt when
    // the record's price differs from the cached amount.
    Cost purchaseCost() const;
    Cost upgradeCost() const;
    /// A stored cost lasts only while its amount is the record's price.
    void SetPurchaseCost(Cost cost) { cachedPurchaseCost = cost; }
    // Holds only while the amount equals upgradePrice(): with a price of 100, a stored cost of 80
    // is dropped at the next upgradeCost(), while a stored 100 in another resource stays.
    void SetUpgradeCost(Cost cost) { cachedUpgradeCost = cost; }

    // An entity without a name key is translated under its id, so the id doubles as a language
    // key.
    const std::string& GetNameKey() const { return nameKey().empty() ? id : nameKey(); }
    // Has no such fallback: an empty key is passed on to the caller as it is.
    const std::string& GetDescKey() const { return descKey(); }
    // Looked up at each call and not cached, so the text comes from whatever Lang returns at that
    // moment.
    std::string GetLocalName() const;
    std::string GetLocalDesc() const;
    static std::string GetLevelText();
    virtual std::string GetLocalNameWithLevel() const;

    // The set is parsed on the first call and never reset, so a later change to the tags text goes
    // unnoticed, and the returned reference stays valid as long as the template does.
    const EntityTemplateTagSet& Tags() const {
        if (!tagSet) tagSet = ParseEnumSetFromCommaSeperatedList(tags());
        return *tagSet;
    }
    bool HasTag(EntityTemplateTags tag) const { return Tags().Contains(tag); }
    bool IsZoomEffectDisabled() const { return HasTag(EntityTemplateTags::noZoom); }
    bool IsAdditiveVarient() const { return HasTag(EntityTemplateTags::additiveVari); }

    // Both hunt tag lists are split on first use and handed out by reference to the cached list.
    const std::vector<std::string>& huntTargetsWithHuntTags() const;
    const std::vector<std::string>& huntTags() const;
    const ExtraElementalDamageTable& ExtraElementalDamage() const;

    static DamageResistances ParseDamageResistanceFromString(const std::string& text);
    // Keeps the order of the content's text, with one entry for each damage type.
    const std::vector<StringAndFloat>& GetDamageResistances() const { return Resistances().Entries(); }
    bool HasDamageResistanceAgainst(const std::string& kind) const { return Resistances().Has(kind); }
    // Gives 1 for a type that is not listed, so the result can be multiplied in without calling
    // HasDamageResistanceAgainst() first.
    float GetDamageResistanceAgainst(const std::string& kind) const { return Resistances().Against(kind); }

    // Splits the text at each call, unlike the cached lists, so it follows changes to the record
    // but should be kept by callers that need it often.
    std::vector<std::string> GetOverlaySprites() const;
    // Without a prefix of its own an entity uses its type, so all levels of one family share their
    // sounds by default.
    const std::string& GetSoundPrefix() const { return soundPrefix().empty() ? type : soundPrefix(); }
    // The record's scale times the scale of the kind: a spriteScale() of 1.5 and a kind scale of
    // 0.5 give 0.75.
    float GetScaleFactor() const { return spriteScale() * GetScaleForThisEntityType(); }
    // The neutral factor. BuildingTemplate overrides it with the building scale from the global
    // settings of its content.
    virtual float GetScaleForThisEntityType() const { return 1; }

    /// The resource path of the view asset that the template or the variation names, if there is one and it exists.
    std::optional<std::string> GetTemplateViewAsset(const EntityVariationTemplateWrapper* variation = nullptr) const;
    /// The resource path to draw the entity with: its own view asset, else the default of its kind.
    virtual std::string GetViewObjectViewAsset(const EntityVariationTemplateWrapper* variation = nullptr) const;

    // Null means that there is no boost, which is the answer for kinds that do not override this.
    // Callers have to test for it.
    virtual const BuildingBoostTemplate* BoostTemplate() const { return nullptr; }

    std::string ToString() const { return "Entity template with id: " + id; }

protected:
    // Keeps the address of the content and does not own it, so the content must outlive the
    // template.
    explicit EntityTemplate(const GameConfig& content) : content(&content) {}

    // Meant for the subclass's own binding step. It does not clear the caches, so binding a second
    // record after values were read would leave the parsed ones of the first in place.
    void CopyEntityFrom(EntityTemplateTo& record);

private:
    const DamageResistances& Resistances() const;

    const GameConfig* content;
    // These two are checked against the record's price at each read, while the caches below keep
    // what they first parsed.
    mutable std::optional<Cost> cachedPurchaseCost;
    mutable std::optional<Cost> cachedUpgradeCost;
    // An engaged optional that holds an empty set or list means parsed and found empty, which is
    // why emptiness of the content is not used as the sign to parse.
    mutable std::optional<EntityTemplateTagSet> tagSet;
    mutable std::optional<DamageResistances> resistances;
    mutable std::optional<std::vector<std::string>> huntedTags;
    mutable std::optional<std::vector<std::string>> ownHuntTags;
    mutable std::optional<ExtraElementalDamageTable> elementalDamage;
};

}  // namespace bramble
