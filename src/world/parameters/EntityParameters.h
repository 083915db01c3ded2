#pragma once

#include <memory>
#include <string>
#include <vector>

#include "foundation/Event.h"
#include "foundation/Ref.h"
#include "foundation/StringUtils.h"
#include "world/WorldFwd.h"
#include "world/WorldTypes.h"
#include "world/parameters/ExtraElementalDamageInfo.h"

namespace bramble {

class EntityTemplate;
class EntityVariationTemplateWrapper;
class PerkApplicator;
class PerkField;
class PersonalPerkRepository;
class UserProfile;
enum class PerkProperty;
struct BuildingBoostTemplate;
struct PerkApplicatorInfo;
struct PersonalPerkDiffTemplate;

/// The effective stats of an entity, or of a template shown in a panel. Nothing is stored: each read starts from the
/// template and applies the variation, then the owner's personal perks, then the building's boost. Battles replay from
/// their inputs, so that order must never change.
class EntityParameters {
public:
    using EntityParamaterChanged = Event<>;
    using PerkList = std::vector<const PersonalPerkDiffTemplate*>;

    /// Troop, building or plain parameters, whichever suits the template.
    static std::unique_ptr<EntityParameters> Create(const EntityTemplate* entityTemplate, OwnerType owner,
                                                    const EntityVariationTemplateWrapper* variation = nullptr);
    static std::unique_ptr<EntityParameters> DoCreate(const EntityTemplate* entityTemplate);

    explicit EntityParameters(const EntityTemplate* entityTemplate);
    virtual ~EntityParameters();
    EntityParameters(const EntityParameters&) = delete;
    EntityParameters& operator=(const EntityParameters&) = delete;

    const EntityTemplate* Template() const { return _template ? _template : RecoverTemplate(); }
    void SetTemplate(const EntityTemplate* entityTemplate);
    const std::string& Type() const;
    const std::string& Id() const;
    /// The template's id, and the variation's after a colon.
    std::string RefId() const;
    virtual std::string ToString() const { return RefId(); }

    void SetBoost(bool boost) { boosted = boost; }
    bool IsBoosted() const { return boosted; }
    const BuildingBoostTemplate* GetBoost() const;

    /// That of the entity's own world; of the active world for stats that belong to no entity on a map.
    bramble::PerkApplicator* PerkApplicator() const;
    const PersonalPerkRepository* PerkRepository() const;
    /// Brought up to date first, which raises `onChanged` when they were not.
    const PerkList& Perks() const;
    void SetPerks(PerkList newPerks);
    virtual PerkApplicatorInfo CreatePerkApplicatorInfo() const;

    float HP() const;
    virtual float GetDPS() const;
    virtual float damagePerHit() const;
    virtual float secondsPerAttack() const;
    virtual float secondaryChance() const;
    virtual float secondaryDamage() const;
    virtual float secondarySplashTiles() const;
    virtual float splashDamageTiles() const;
    virtual float moveTilePerSec() const;
    virtual float attackRangeTiles() const;
    virtual float HealthOnApply(float baseHealthOnApply) const;
    float minAttackRangeTiles() const;
    float knockbackForce() const;
    float knockbackTime() const;

    const std::string& buffAppliedOnAttack() const;
    float buffApplyTime() const;
    float buffApplyChance() const;
    const std::string& passiveBuffId() const;
    const std::string& passiveBuffTargetType() const;
    float passiveBuffRange() const;
    float passiveBuffTime() const;
    float passiveBuffDelay() const;
    float passiveBuffCooldown() const;
    float passiveBuffCastStopTime() const;
    float passiveBuffHealthThreshold() const;
    int passiveBuffCap() const;

    const std::string& damageType() const;
    float HuntTargetDamageMultiplier() const;
    const std::vector<std::string>& HuntTargetsWithHuntTags() const;
    const std::vector<std::string>& HuntTags() const;
    const ExtraElementalDamageTable& ExtraElementalDamage() const;
    const std::vector<StringAndFloat>& GetDamageResistances() const;
    bool HasDamageResistanceAgainst(const std::string& type) const;
    /// The factor on damage of that type; 1 without an entry.
    float GetDamageResistanceAgainst(const std::string& type) const;

    const std::string& TransportedTroopId() const;
    const std::string& TransportedTroopVariationId() const;
    int TransportedTroopQuantity() const;

    virtual std::string GetLocalName() const;
    virtual std::string GetLocalDesc() const;
    virtual std::string GetLocalNameWithLevel() const;
    virtual std::vector<std::string> GetOverlaySprites() const;
    const std::string& baseSprite() const;
    const std::string& groundEffectViewAsset() const;
    std::string GetViewObjectViewAsset() const;

    const EntityVariationTemplateWrapper* variation = nullptr;
    OwnerType ownerType = Owner_Defence;
    const TileEntity* entity = nullptr;  ///< Whose stats these are; null in a panel.
    EntityParamaterChanged onChanged;

protected:
    float WithPerks(float value, PerkProperty property) const;
    /// Computed in floats, then truncated.
    int WithPerks(int value, PerkProperty property) const;

private:
    const EntityTemplate* RecoverTemplate() const;
    const BuildingBoostTemplate* ActiveBoost() const { return boosted ? GetBoost() : nullptr; }
    float WithBoost(float value, float BuildingBoostTemplate::*factor) const;
    PerkField* PerkFieldFor(PerkProperty property) const;
    void TakePerksFrom(UserProfile* profile) const;
    bool VariationOverridesName() const;

    mutable const EntityTemplate* _template = nullptr;
    const EntityTemplate* _backupTemplate = nullptr;
    bool boosted = false;

    // Filled by whichever read first needs them.
    mutable Ref<UserProfile> perkProfile;
    mutable bramble::PerkApplicator* perkApplicator = nullptr;
    mutable int perksVersion = -1;
    mutable PerkList perks;
    mutable std::vector<std::unique_ptr<PerkField>> perkFields;  ///< By `PerkProperty`.
};

}  // namespace bramble
